// List arguments (JOIN, SLCTBOX, POPUPMENU) and the result arrays built-ins
// fill in the calling frame.
#include <gtest/gtest.h>
#include "builtins_fixture.h"
#include "values/declare.h"
#include "values/messages.h"

namespace vorn::testing {
namespace {

using builtins::BuiltinId;

// Holds the items of the latest listBody run as UTF-8. It is cleared in SetUp and again at the
// start of each listBody, so a call that fails before its list is read leaves it empty rather than
// holding an earlier call's items.
std::vector<std::string> lastList;

// Expands the list run that starts at the first list position of the row.
Status listBody(builtins::BuiltinCall& call, Value& result) {
  // `first` is zero-based and the row's positions are one-based, so the loop stops one short of
  // the first list position. For SLCTBOX(1, 0, "msg", A, "z") the expected items start at "msg",
  // so it stops at first = 2. Bodies registered here must belong to rows that mark some list
  // position.
  size_t first = 0;
  while (!call.row().lists.has(first + 1)) ++first;
  std::vector<Text> items;
  lastList.clear();
  // A failed expansion returns its status unchanged. In that case result is never set and lastList
  // stays empty.
  if (Status s = call.list(first, items); s.failed()) return s;
  for (const Text& item : items) lastList.push_back(toUtf8(item));
  // The call's value is the item count, so JOIN(A) over three items gives 3.
  result = Value::number(double(items.size()));
  return Status::ok();
}

// Stands in for GETALLWIN: it resets the ALL_WIN_ID result array and appends each argument as a
// number, then returns the argument count.
Status fillWindowsBody(builtins::BuiltinCall& call, Value& result) {
  // The reset must come before the appends. Without it, GETALLWIN(44) after GETALLWIN(11, 22, 33)
  // would leave four elements instead of one.
  call.startResultArray(builtins::ResultArray::AllWinId);
  for (size_t i = 0; i < call.count(); ++i)
    // A callback reaches the array through the frame alone.
    if (Status s = builtins::appendToResultArray(call.frame(), Value::number(call.number(i))); s.failed()) return s;
  result = Value::number(double(call.count()));
  return Status::ok();
}

class BuiltinLists : public BuiltinsTest {
 protected:
  void SetUp() override {
    // listBody serves the four list built-ins alike, so each test reads the expanded run from
    // lastList whichever built-in it calls.
    registerBody({BuiltinId::Join, BuiltinId::Slctbox, BuiltinId::Popupmenu, BuiltinId::Dropfile}, listBody);
    registerBody({BuiltinId::Getallwin}, fillWindowsBody);
    lastList.clear();
  }

  // The bounds are upper indices, so {2} gives three elements and {1, 2} gives 2 × 3 = 6. Values
  // fill the elements in flat order; any elements beyond the given values keep their default.
  void declare(TextView name, std::initializer_list<int64_t> bounds, std::vector<Value> values) {
    int32_t slot = -1;
    ASSERT_TRUE(declareVariable(frame, intern(name), std::span<const int64_t>(bounds.begin(), bounds.size()), &slot)
                    .isOk());
    ArrayData& array = frame.variable(slot).arrayForWrite();
    for (size_t i = 0; i < values.size(); ++i) array.at(i) = values[i];
  }

  // slotOrAdd reuses an existing slot or adds one. The value is held by a plain variable, not a
  // declared array, which exercises the held-value path of the expansion.
  void scalar(TextView name, Value value) { frame.variable(frame.slotOrAdd(intern(name))).value = std::move(value); }

  // A failed run is recorded through EXPECT rather than ASSERT, so the list is still returned and
  // compared.
  std::vector<std::string> list(const std::string& call) {
    run(call);
    EXPECT_TRUE(ok) << call << ": " << lastReport();
    return lastList;
  }

  using Items = std::vector<std::string>;
};

Value t(const char16_t* s) { return Value::text(s); }

TEST_F(BuiltinLists, DeclaredArrayWholeOrByLeadingIndices) {
  // Bound {2} means indices 0 to 2. The default Value() in the last element still yields an empty
  // item.
  declare(u"A", {2}, {t(u"x"), t(u"a<#CR>b"), Value()});
  EXPECT_EQ(list("JOIN(A)"), (Items{"x", "a\r\nb", ""})) << "special tokens expanded, empty kept";
  declare(u"M", {1, 2}, {t(u"a"), t(u"b"), t(u"c"), t(u"d"), t(u"e"), t(u"f")});
  EXPECT_EQ(list("JOIN(M)"), (Items{"a", "b", "c", "d", "e", "f"}));
  // M[1] is the second row of the 2 × 3 array, flat elements 3 to 5. M[0][2] is flat element 2,
  // which is "c".
  EXPECT_EQ(list("JOIN(M[1])"), (Items{"d", "e", "f"}));
  EXPECT_EQ(list("JOIN(M[0][2])"), (Items{"c"}));
}

TEST_F(BuiltinLists, PlainTokensStayWithSpecialChar) {
  // With keepPlain set, the expected result keeps <#CR> as written while <#_TAB> still becomes a
  // tab.
  keepPlain = true;
  declare(u"A", {0}, {t(u"a<#CR>b<#_TAB>")});
  EXPECT_EQ(list("JOIN(A)"), (Items{"a<#CR>b\t"}));
}

TEST_F(BuiltinLists, DeclaredArrayIndexOutOfRange) {
  stopOnReport = false;
  // A has indices 0 to 2. A[3] is past the end, and A[1][1] gives two indices to a one-dimensional
  // array; each failure has its own message.
  declare(u"A", {2}, {});
  run("JOIN(A[3])");
  EXPECT_FALSE(ok);
  EXPECT_EQ(lastReport(), toUtf8(messageText(Message::ExceededArray, u"A")));
  run("JOIN(A[1][1])");
  EXPECT_EQ(lastReport(), toUtf8(messageText(Message::DimensionMismatch, u"A")));
}

TEST_F(BuiltinLists, HashTablesGiveTheirValuesInKeyOrder) {
  // The values are put in reverse key order, but the expected list follows the key order "a", "b".
  int32_t local = frame.addHashTable(u"H", false, true);
  frame.hashTable(local).put(u"b", t(u"2"));
  frame.hashTable(local).put(u"a", t(u"1"));
  EXPECT_EQ(list("JOIN(H)"), (Items{"1", "2"}));
  {
    // The lock is held only inside the block, so it is released before list() runs the call.
    auto locked = globals_.lock();
    int32_t global = locked.frame().addHashTable(u"G", false, false);
    locked.frame().hashTable(global).put(u"k", Value::number(3));
    locked.frame().hashTable(global).put(u"j", Value::null());
  }
  // A null value is listed as the text "NULL".
  EXPECT_EQ(list("JOIN(G)"), (Items{"3", "NULL"}));
}

TEST_F(BuiltinLists, GlobalDeclaredArrayIsExpandedToo) {
  {
    auto locked = globals_.lock();
    int32_t slot = -1;
    const int64_t bounds[] = {1};
    // Bound {1} gives indices 0 and 1. Only index 1 is set, so index 0 yields an empty item.
    ASSERT_TRUE(declareVariable(locked.frame(), intern(u"PUB"), bounds, &slot).isOk());
    locked.frame().variable(slot).arrayForWrite().at(1) = t(u"y");
  }
  EXPECT_EQ(list("JOIN(PUB)"), (Items{"", "y"}));
}

TEST_F(BuiltinLists, HeldArraysAndValues) {
  // A held list expands like an array. Value::nothing() is listed as "NOTHING".
  scalar(u"S", makeList({t(u"p"), Value::number(2), Value::nothing()}));
  EXPECT_EQ(list("JOIN(S)"), (Items{"p", "2", "NOTHING"}));
  // The four elements are filled with 0 to 3 in flat order, and G2[1] is expected to give the
  // second half, "2" and "3".
  Value grid = makeArray({{0, 2}, {0, 2}});
  for (size_t i = 0; i < 4; ++i) grid.arrayForWrite().at(i) = Value::number(double(i));
  scalar(u"G2", grid);
  EXPECT_EQ(list("JOIN(G2)"), (Items{"0", "1", "2", "3"}));
  EXPECT_EQ(list("JOIN(G2[1])"), (Items{"2", "3"}));
  scalar(u"V", Value::number(1.5));
  EXPECT_EQ(list("JOIN(V)"), (Items{"1.5"}));
  // A literal text containing a comma stays a single item and is not split. An expression argument
  // becomes one item holding its result.
  EXPECT_EQ(list("JOIN(\"a,b\")"), (Items{"a,b"}));
  EXPECT_EQ(list("JOIN(\"a\" + V)"), (Items{"a1.5"}));
  EXPECT_EQ(list("JOIN(NULL)"), (Items{"NULL"}));
}

TEST_F(BuiltinLists, RunsCoverTheirPositionsOnly) {
  declare(u"A", {1}, {t(u"x"), t(u"y")});
  // Each run starts at the row's first list position and stops where the list positions end.
  // SLCTBOX takes everything from "msg" onward, JOIN leaves out its separator, and DROPFILE keeps
  // an empty text as an item.
  EXPECT_EQ(list("SLCTBOX(1, 0, \"msg\", A, \"z\")"), (Items{"msg", "x", "y", "z"}));
  EXPECT_EQ(list("JOIN(A, \",\")"), (Items{"x", "y"})) << "the separator is no list item";
  EXPECT_EQ(list("DROPFILE(1, A, \"\", \"w\")"), (Items{"x", "y", "", "w"}));
}

TEST_F(BuiltinLists, PopupmenuDropsEmptyItems) {
  // Unlike JOIN, which keeps empty elements, POPUPMENU drops them.
  declare(u"A", {2}, {t(u"x"), Value(), t(u"y")});
  EXPECT_EQ(list("POPUPMENU(A)"), (Items{"x", "y"}));
}

TEST_F(BuiltinLists, FailedItemEndsTheCall) {
  // An item that cannot be evaluated stops the whole call and leaves a report.
  run("JOIN(NOT_DEFINED + 1)");
  EXPECT_FALSE(ok);
  EXPECT_FALSE(reports.empty());
}

TEST_F(BuiltinLists, ResultArrayIsResetAndFilledInTheCallingFrame) {
  // The array is created in the calling frame under the name returned by resultArrayName. Its
  // elements are the arguments in order, so element 2 is 33.
  run("GETALLWIN(11, 22, 33)");
  ASSERT_TRUE(ok) << lastReport();
  EXPECT_EQ(toUtf8(frame.resultArrayName), "ALL_WIN_ID");
  int32_t slot = frame.findVariable(u"ALL_WIN_ID");
  ASSERT_GE(slot, 0);
  ASSERT_TRUE(frame.variable(slot).isArray);
  const ArrayData& array = frame.variable(slot).array();
  ASSERT_EQ(array.size(), 3u);
  EXPECT_EQ(array.at(2).realPayload(), 33);

  run("GETALLWIN(44)");
  EXPECT_EQ(frame.variable(slot).array().size(), 1u) << "each call starts afresh";
  // With no arguments the array is empty, and its first dimension has upper bound -1.
  run("GETALLWIN()");
  EXPECT_EQ(frame.variable(slot).array().size(), 0u);
  EXPECT_EQ(frame.variable(slot).array().dimension(0).upper(), -1);
}

TEST(BuiltinResultArrays, NamesOfTheSixArrays) {
  using builtins::ResultArray;
  // One pair for each of the six ResultArray members, each with the name its array takes in the
  // frame.
  const std::pair<ResultArray, const char*> names[] = {
      {ResultArray::GetdirFiles, "GETDIR_FILES"}, {ResultArray::AllWinId, "ALL_WIN_ID"},
      {ResultArray::AllItemList, "ALL_ITEM_LIST"}, {ResultArray::AllOleItem, "ALL_OLE_ITEM"},
      {ResultArray::AllImgX, "ALL_IMG_X"},         {ResultArray::AllImgY, "ALL_IMG_Y"}};
  for (auto [which, name] : names) EXPECT_EQ(toUtf8(builtins::resultArrayName(which)), name);
}

}  // namespace
}  // namespace vorn::testing
