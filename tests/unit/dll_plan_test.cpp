// DEF_DLL declarations read into call plans, and where their items go.
#include <gtest/gtest.h>

#include "builtins/dll/dll_call.h"
#include "builtins/dll/dll_plan.h"

namespace vorn::dll {
namespace {

// Copies are joined with commas, so repeated(u"long", 3) is "long,long,long".
Text repeated(TextView item, int count) {
  Text out;
  for (int i = 0; i < count; ++i) out += (i ? u"," : u"") + Text(item);
  return out;
}

TEST(DllPlan, ReadsNamesTypesAndMarkers) {
  struct Case {
    Text declaration;
    const char* exportName;
    const char16_t* dll;
    int returnCode;
    bool packed;
    int arguments;
  } cases[] = {
      {u"MessageBoxW(hwnd, wstring, wstring, uint):int:user32.dll", "MessageBoxW", u"user32.dll", kInt, false, 4},
      {u"Sleep(dword):kernel32", "Sleep", u"kernel32", kVoid, false, 1},
      {u"GetTickCount:dword:kernel32", "GetTickCount", u"kernel32", kDWord, false, 0},
      {u"M.Beep(dword,dword):bool:kernel32", "Beep", u"kernel32", kInt, false, 2},
      {u"F({byte, word}):x.dll PACK", "F", u"x.dll", kVoid, true, 2},
      {u"F({byte, word}):int:x.dll:pack", "F", u"x.dll", kInt, true, 2},
      {u"F(var long[], {long, {long}}):extended:C:\\dlls\\x.dll", "F", u"C:\\dlls\\x.dll", kExtended, false, 3},
      {u"F(long)", "F", u"", kVoid, false, 1},
  };
  for (const Case& c : cases) {
    DllPlan plan = parseDllPlan(c.declaration);
    SCOPED_TRACE(toUtf8(c.declaration));
    EXPECT_FALSE(plan.error);
    EXPECT_EQ(plan.exportName, c.exportName);
    EXPECT_EQ(plan.dllName, c.dll);
    EXPECT_EQ(plan.returnCode, c.returnCode);
    EXPECT_TRUE(plan.returnValid);
    EXPECT_EQ(plan.packed, c.packed);
    EXPECT_EQ(plan.argumentCount, c.arguments);
  }
}

TEST(DllPlan, ReadsForms) {
  // var, in any case, marks an item as passed by reference, and [] marks an array. Each item's
  // argument number is its position.
  DllPlan plan = parseDllPlan(u"F(var dword, double[], VAR word[], pchar):x");
  ASSERT_EQ(plan.items.size(), 4u);
  struct { uint8_t code; bool byReference, array; } expected[] = {
      {kDWord, true, false}, {kDouble, false, true}, {kWord, true, true}, {kPChar, false, false}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(plan.items[i].code, expected[i].code) << i;
    EXPECT_EQ(plan.items[i].byReference, expected[i].byReference) << i;
    EXPECT_EQ(plan.items[i].array, expected[i].array) << i;
    EXPECT_EQ(plan.items[i].argument, int(i)) << i;
  }
}

TEST(DllPlan, FaultsOfTheDeclaration) {
  struct Case {
    Text declaration;
    DllMessage error;
  } cases[] = {
      {u"F({long):x", DllMessage::StructureNotClosed},
      {u"F(long}):x", DllMessage::StructureNotClosed},
      {u"F(var char):x", DllMessage::InvalidType},
      {u"F(var wchar):x", DllMessage::InvalidType},
      {u"F(void):x", DllMessage::InvalidType},
      {u"F(lng):x", DllMessage::InvalidType},
      {u"F(string[]):x", DllMessage::InvalidType},
      {u"F(safearray):x", DllMessage::NotSupported},
      {u"F(var safearray):x", DllMessage::NotSupported},
      {u"F():safearray:x", DllMessage::NotSupported},
      {u"F(" + repeated(u"long", 41) + u"):x", DllMessage::ArgumentType},
      {u"F(" + repeated(u"long[]", 21) + u"):x", DllMessage::ArgumentType},
      {u"F(" + repeated(u"{long}", 9) + u"):x", DllMessage::ArgumentType},
      {u"F({{{{{{{{long}}}}}}}}):x", DllMessage::ArgumentType},
  };
  for (const Case& c : cases) {
    DllPlan plan = parseDllPlan(c.declaration);
    ASSERT_TRUE(plan.error) << toUtf8(c.declaration);
    EXPECT_EQ(*plan.error, c.error) << toUtf8(c.declaration);
  }
  // At the limits nothing is wrong.
  for (Text ok : {u"F(" + repeated(u"long", 40) + u"):x", u"F(" + repeated(u"{long}", 8) + u"):x",
                  Text(u"F({{{{{{{long}}}}}}}):x")})
    EXPECT_FALSE(parseDllPlan(ok).error) << toUtf8(ok);
  // An unknown return type is not an error of the declaration; it only clears returnValid.
  DllPlan badReturn = parseDllPlan(u"F(long):lng:x");
  EXPECT_FALSE(badReturn.error);
  EXPECT_FALSE(badReturn.returnValid);
}

TEST(DllPlan, TellsWhichArgumentsAreArrays) {
  const char16_t* declaration = u"F({long, long[]}, var double[], long):x";
  // The index counts the items inside structures, as argumentCount does, and an index past the
  // last item answers false.
  bool expected[] = {false, true, true, false, false};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(dllArgumentIsArray(declaration, i), expected[i]) << i;
}

TEST(DllPlan, IsCachedByDeclaration) {
  // The same declaration text gives back the same plan object, and a different text gives a
  // different one.
  auto first = dllPlanFor(u"G(long):int:x");
  EXPECT_EQ(dllPlanFor(u"G(long):int:x").get(), first.get());
  EXPECT_NE(dllPlanFor(u"G(dword):int:x").get(), first.get());
}

// Each expected slot is "buffer:offset"; "-" for an opening brace.
TEST(DllLayout, PlacesItems) {
  struct Case {
    const char16_t* declaration;
    uint32_t inlineBytes;
    std::vector<std::string> slots;
  } cases[] = {
      {u"F(byte, word, double, extended, longlong, long):x", 0, {"0:0", "0:4", "0:8", "0:16", "0:28", "0:36"}},
      {u"F(var byte, long[], string):x", 0, {"0:0", "0:4", "0:8"}},
      {u"F({byte, word}):x", 0, {"-", "1:0", "1:2", "0:0"}},
      {u"F({byte, word}):x PACK", 0, {"-", "1:0", "1:1", "0:0"}},
      {u"F({byte, double}):x", 0, {"-", "1:0", "1:8", "0:0"}},
      {u"F({byte, word, double}):x PACK", 0, {"-", "1:0", "1:1", "1:3", "0:0"}},
      {u"F({string, long}):x", 3, {"-", "1:0", "1:4", "0:0"}},
      {u"F({string, byte}):x PACK", 3, {"-", "1:0", "1:3", "0:0"}},
      {u"F({var string, long}):x", 3, {"-", "1:0", "1:4", "0:0"}},
      {u"F({byte, wstring}):x", 4, {"-", "1:0", "1:4", "0:0"}},
      {u"F(long, {long, {word}}, long):x", 0, {"0:0", "-", "1:0", "-", "2:0", "1:4", "0:4", "0:8"}},
      {u"F({byte, {byte}}):x PACK", 0, {"-", "1:0", "-", "2:0", "1:4", "0:0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.declaration));
    DllPlan plan = parseDllPlan(c.declaration);
    ASSERT_FALSE(plan.error);
    DllLayout layout;
    ASSERT_TRUE(layoutDllCall(plan, [&](size_t) { return c.inlineBytes; }, layout));
    ASSERT_EQ(layout.slots.size(), c.slots.size());
    for (size_t i = 0; i < c.slots.size(); ++i) {
      const DllSlot& slot = layout.slots[i];
      // An opening brace has no slot of its own and is shown as "-".
      std::string got = plan.items[i].code == kOpen
                            ? "-"
                            : std::to_string(slot.buffer) + ":" + std::to_string(slot.offset);
      EXPECT_EQ(got, c.slots[i]) << "item " << i;
    }
  }
}

TEST(DllLayout, AStructurePastItsBufferIsFlagged) {
  DllPlan plan = parseDllPlan(u"F(long, {string, long}):x");
  DllLayout layout;
  // A 2044-byte string plus a long ends at 2048 and fits. At 2045 the long is aligned to 2048 and
  // ends at 2052, so the layout fails and flags the structure.
  EXPECT_TRUE(layoutDllCall(plan, [](size_t) { return 2044u; }, layout));
  EXPECT_FALSE(layout.structureTooLarge);
  EXPECT_FALSE(layoutDllCall(plan, [](size_t) { return 2045u; }, layout));
  EXPECT_TRUE(layout.structureTooLarge);
}

}  // namespace
}  // namespace vorn::dll
