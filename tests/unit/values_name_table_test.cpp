// Name tables, symbols and frame slots.
#include <gtest/gtest.h>
#include "values/frame.h"
#include "values/name_table.h"

namespace vorn {
namespace {

// Both tables get the same two names at indices 0 and 1, so the folded and exact columns differ
// only in case sensitivity; any miss, the empty name included, gives -1.
TEST(NameTable, FoldedAndExactLookups) {
  NameTable folded(NameCase::Folded), exact(NameCase::Exact);
  for (NameTable* table : {&folded, &exact}) {
    EXPECT_EQ(table->add(u"Alpha"), 0);
    EXPECT_EQ(table->add(u"beta"), 1);
  }
  struct Case { const char16_t* name; int32_t folded; int32_t exact; } cases[] = {
      {u"Alpha", 0, 0}, {u"ALPHA", 0, -1}, {u"alpha", 0, -1}, {u"BETA", 1, -1},
      {u"beta", 1, 1}, {u"gamma", -1, -1}, {u"", -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(folded.find(c.name), c.folded) << toUtf8(c.name);
    EXPECT_EQ(exact.find(c.name), c.exact) << toUtf8(c.name);
  }
  // A folded table keeps the first spelling added, and adding another case of it returns the
  // existing index instead of making a second entry.
  EXPECT_EQ(folded.nameAt(0), u"Alpha");  // spelling of the first addition
  EXPECT_EQ(folded.add(u"ALPHA"), 0);     // no second entry
  EXPECT_EQ(folded.size(), 2);
  // After clear, lookups miss and indices start again at 0.
  folded.clear();
  EXPECT_EQ(folded.find(u"Alpha"), -1);
  EXPECT_EQ(folded.add(u"x"), 0);
}

// Folding changes only ASCII letters, so the lowercase t matches T while é and É are compared
// unchanged.
TEST(NameTable, FoldingIsAsciiOnly) {
  NameTable table;
  table.add(u"\u00e9T\u00c9");
  EXPECT_EQ(table.find(u"\u00e9t\u00c9"), 0);
  EXPECT_EQ(table.find(u"\u00c9T\u00c9"), -1);  // é and É stay distinct
}

// intern folds case in the same way, so every spelling gives one Symbol, and symbolName returns
// the spelling that was interned first.
TEST(Symbols, InternOncePerFoldedName) {
  Symbol a = intern(u"SymbolsTestName");
  EXPECT_EQ(intern(u"SYMBOLSTESTNAME"), a);
  EXPECT_EQ(SymbolTable::instance().find(u"symbolstestname"), a);
  EXPECT_EQ(SymbolTable::instance().find(u"SymbolsTestNameNever"), kNoSymbol);
  EXPECT_EQ(symbolName(a), u"SymbolsTestName");
}

// Each new variable takes the next slot, and after each addition every earlier symbol must still
// find its own slot, so the slot numbers do not change as the frame grows to forty names.
TEST(Frame, SlotsStayPutAcrossTheLinearAndHashedLookups) {
  Frame frame;
  std::vector<Symbol> symbols;
  for (int i = 0; i < 40; ++i) {
    symbols.push_back(intern(u"FRAME_VAR_" + fromUtf8(std::to_string(i))));
    EXPECT_EQ(frame.addVariable(symbols.back()), i);
    for (int j = 0; j <= i; ++j) ASSERT_EQ(frame.findSlot(symbols[j]), j) << i << " " << j;
  }
  EXPECT_EQ(frame.findSlot(intern(u"FRAME_VAR_NONE")), -1);
  EXPECT_EQ(frame.findVariable(u"frame_var_7"), 7);
  EXPECT_EQ(frame.variableName(3), u"FRAME_VAR_3");
}

// The hint is an in/out slot guess: findSlot checks the hinted slot against the symbol and
// searches when it does not match, then writes the slot it found back; a miss returns -1 and
// leaves the hint unchanged.
TEST(Frame, HintIsCheckedBeforeItIsTrusted) {
  Frame a, b;
  Symbol x = intern(u"HINT_X"), y = intern(u"HINT_Y");
  a.addVariable(x);
  a.addVariable(y);
  b.addVariable(y);
  b.addVariable(x);
  int32_t hint = -1;
  EXPECT_EQ(a.findSlot(y, hint), 1);
  EXPECT_EQ(hint, 1);
  EXPECT_EQ(b.findSlot(y, hint), 0);  // other frame, other layout: the hint is wrong
  EXPECT_EQ(hint, 0);
  EXPECT_EQ(b.findSlot(intern(u"HINT_Z"), hint), -1);
  EXPECT_EQ(hint, 0);
}

// hashTableNames stays null until the first table is added; tables are numbered in the order they
// were added, and clearStore removes them, so their names no longer resolve.
TEST(Frame, HashTablesByName) {
  Frame frame;
  EXPECT_EQ(frame.hashTableNames(), nullptr);
  EXPECT_EQ(frame.findHashTable(u"H"), -1);
  EXPECT_EQ(frame.addHashTable(u"H", false, false), 0);
  EXPECT_EQ(frame.addHashTable(u"G", true, true), 1);
  EXPECT_EQ(frame.findHashTable(u"G"), 1);
  EXPECT_TRUE(frame.hashTable(1).caseCare());
  frame.clearStore();
  EXPECT_EQ(frame.findHashTable(u"G"), -1);
}

TEST(Frame, StartsWithTheSpecifiedState) {
  Frame frame;
  EXPECT_EQ(frame.families.imageX, -999999);
  EXPECT_EQ(frame.families.imageY, -999999);
  EXPECT_TRUE(frame.withTarget.isEmpty());
  EXPECT_FALSE(frame.errorFlag);
  EXPECT_EQ(frame.variableCount(), 0);
}

// A pooled frame taken for another call keeps nothing of the last one's
// activation: no abort, no error, no WITH, no image hit or time stamp.
TEST(Frame, ReuseStartsTheActivationAfresh) {
  Frame frame;
  frame.abortFlag = frame.errorFlag = frame.caughtFlag = frame.collectingForIn = true;
  frame.currentStatement = frame.statementBase = frame.tryDepth = frame.threadSlot = 7;
  frame.families = {1, 2, 3.5};
  frame.errorMessage = frame.errorLocation = frame.moduleName = frame.resultArrayName = u"x";
  frame.withTarget = Value::text(u"OBJ");
  // Calling reuse with only the case option must clear every activation field set above, from
  // flags and counters to texts and the WITH target.
  frame.reuse(NameCase::Exact);
  EXPECT_FALSE(frame.abortFlag || frame.errorFlag || frame.caughtFlag || frame.collectingForIn);
  EXPECT_EQ(frame.currentStatement + frame.statementBase + frame.tryDepth + frame.threadSlot, 0);
  EXPECT_EQ(frame.families.imageX, kNoImagePosition);
  EXPECT_EQ(frame.families.timeStamp, 0);
  EXPECT_TRUE(frame.errorMessage.empty() && frame.errorLocation.empty() && frame.moduleName.empty() &&
              frame.resultArrayName.empty());
  EXPECT_TRUE(frame.withTarget.isEmpty());
}

}  // namespace
}  // namespace vorn
