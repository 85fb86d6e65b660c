// The list of buttons and keys a script holds down, which the end of a run
// lets go of.
#include <gtest/gtest.h>
#include "builtins/input/held_input.h"

namespace vorn::testing {
namespace {

using namespace builtins::input;

TEST(HeldInputEntries, TextAndBack) {
  struct Case {
    HeldEntry entry;
    const char16_t* text;
  } cases[] = {
      {{false, Button::Left, 0, 0}, u"LEFTDOWN"},
      {{false, Button::Right, 0, 0}, u"RIGHTDOWN"},
      {{false, Button::Middle, 0, 0}, u"MIDDLEDOWN"},
      {{false, Button::Left, 0, 0x10254}, u"LEFTDOWN,66132"},
      {{true, Button::Left, 65, 0}, u"KBD65"},
      {{true, Button::Left, 0x1F600, 0}, u"KBD128512"},
      {{true, Button::Left, 16, 4294967295u}, u"KBD16,4294967295"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(heldEntryText(c.entry), Text(c.text));
    auto back = parseHeldEntry(c.text);
    ASSERT_TRUE(back.has_value()) << toUtf8(c.text);
    EXPECT_EQ(*back, c.entry) << toUtf8(c.text);
  }
}

TEST(HeldInputEntries, TextThatNamesNothing) {
  for (const char16_t* text : {u"", u"LEFT", u"LEFTDOWN,", u"LEFTDOWN,0", u"LEFTDOWN,x1", u"KBD", u"KBD0", u"KBD-5",
                               u"KBD1114112", u"KBD99999999999999999999999", u"KBD65,", u"leftdown", u"UPDOWN,1"})
    EXPECT_FALSE(parseHeldEntry(text).has_value()) << toUtf8(text);
}

TEST(HeldInputList, APressIsKeptOnceAndAReleaseTakesItOut) {
  HeldInput list;
  const HeldEntry left{false, Button::Left, 0, 0};
  const HeldEntry shift{true, Button::Left, 16, 0};
  const HeldEntry directShift{true, Button::Left, 16, 0x500};
  list.press(left);
  list.press(left);
  list.press(shift);
  list.press(directShift);
  EXPECT_EQ(list.entries(), (std::vector<Text>{u"LEFTDOWN", u"KBD16", u"KBD16,1280"}));
  list.release(left);
  EXPECT_EQ(list.entries(), (std::vector<Text>{u"KBD16", u"KBD16,1280"}));
  list.release(left);  // nothing held: nothing changes
  EXPECT_EQ(list.entries().size(), 2u);
  EXPECT_EQ(list.takeAll(), (std::vector<HeldEntry>{shift, directShift}));
  EXPECT_TRUE(list.entries().empty());
  EXPECT_TRUE(list.takeAll().empty());
}

// Only keys pressed through the system queue are down for the system; a
// direct-mode Shift is the script's own state and the user may still hold
// the real one.
TEST(HeldInputList, HoldsKeyCountsSystemQueueKeysOnly) {
  HeldInput list;
  list.press({true, Button::Left, 16, 0x500});
  EXPECT_FALSE(list.holdsKey(16));
  list.press({true, Button::Left, 17, 0});
  EXPECT_TRUE(list.holdsKey(17));
  EXPECT_FALSE(list.holdsKey(18));
  list.press({false, Button::Left, 0, 0});
  EXPECT_FALSE(list.holdsKey(1));
}

}  // namespace
}  // namespace vorn::testing
