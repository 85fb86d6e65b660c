// The built-in table: lookup, the rules every row keeps, call-text and
// argument splitting, family registration and the messages.
#include <gtest/gtest.h>
#include <set>
#include "builtins/builtin_messages.h"
#include "builtins/dispatch.h"
#include "builtins/families.h"

namespace vorn::builtins {
namespace {

// An id of -1 means the name must not be found.
struct LookupCase {
  const char* name;
  int32_t id;
};

class BuiltinLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(BuiltinLookup, FindsByFoldedNameAfterGlobal) {
  EXPECT_EQ(findBuiltinForCall(fromUtf8(GetParam().name)), GetParam().id) << GetParam().name;
}

// Lookup folds case and accepts a single GLOBAL. prefix. A doubled or other prefix, extra or
// missing letters, an empty name, a leading space and a full-width letter all fail.
INSTANTIATE_TEST_SUITE_P(Names, BuiltinLookup,
                         ::testing::Values(LookupCase{"INT", 0}, LookupCase{"ARCTAN", 91},
                                           LookupCase{"IEGETFRAME", 134}, LookupCase{"trim", 51},
                                           LookupCase{"Trim", 51}, LookupCase{"GLOBAL.TRIM", 51},
                                           LookupCase{"global.Trim", 51}, LookupCase{"GLOBAL.", -1},
                                           LookupCase{"GLOBAL.GLOBAL.TRIM", -1}, LookupCase{"M.TRIM", -1},
                                           LookupCase{"TRIMX", -1}, LookupCase{"TRI", -1}, LookupCase{"", -1},
                                           LookupCase{" TRIM", -1}, LookupCase{"ＴRIM", -1},
                                           LookupCase{"SET8087CW", 122}));

TEST(BuiltinTable, EveryNameFindsItsOwnRow) {
  // Each row's name must lead back to its own index, so no earlier row may carry the same name.
  for (size_t id = 0; id < kBuiltinCount; ++id) EXPECT_EQ(findBuiltin(kBuiltinRows[id].name), int32_t(id));
}

// rowProblem returns null for a table that keeps its rules, and a non-null description otherwise.
TEST(BuiltinTable, TheProgramTableKeepsItsRules) { EXPECT_EQ(rowProblem(kBuiltinRows), nullptr); }

TEST(BuiltinTable, ExcelFamilyIsTheSixXlFunctions) {
  // Collects the indices whose family is Excel. The table must have exactly these six.
  std::set<size_t> excel;
  for (size_t id = 0; id < kBuiltinCount; ++id)
    if (kBuiltinRows[id].family == Family::Excel) excel.insert(id);
  EXPECT_EQ(excel, (std::set<size_t>{103, 104, 105, 106, 107, 108}));
}

// A broken row is caught by the same check the program's table passes at
// compile time.
struct BadRow {
  const char* what;
  // The first row is always kGood, so each failure comes from the second row alone or from its
  // clash with the first, as in "duplicate".
  BuiltinRow rows[2];
};

// The one shape known to pass; RowCheckCatchesBrokenRows checks it alone before the broken cases.
constexpr BuiltinRow kGood{u"GOOD", Family::Strings, Group::General, 1, rows::at(1), {}, rows::at(1), {}, 0};

TEST(BuiltinTable, RowCheckCatchesBrokenRows) {
  using namespace rows;
  // Each case breaks one rule, named by its label, and must be reported. The labels describe the
  // cases only and are not compared with the text rowProblem returns.
  const BadRow cases[] = {
      {"duplicate", {kGood, {u"GOOD", Family::Math, Group::General, 0, {}, {}, {}, {}, 0}}},
      {"lower case", {kGood, {u"Bad", Family::Math, Group::General, 0, {}, {}, {}, {}, 0}}},
      {"empty name", {kGood, {u"", Family::Math, Group::General, 0, {}, {}, {}, {}, 0}}},
      {"minimum 37", {kGood, {u"BAD", Family::Math, Group::General, 37, {}, {}, {}, {}, 0}}},
      {"position 37", {kGood, {u"BAD", Family::Math, Group::General, 0, at(37), {}, {}, {}, 0}}},
      {"position 0", {kGood, {u"BAD", Family::Math, Group::General, 0, at(0), {}, {}, {}, 0}}},
      {"numeric name", {kGood, {u"BAD", Family::Math, Group::General, 1, {}, {}, at(1), {}, 0}}},
      {"list not name", {kGood, {u"BAD", Family::Math, Group::General, 1, at(1), {}, {}, at(1), 0}}},
      {"text and empty", {kGood, {u"BAD", Family::Math, Group::General, 1, at(2), at(2), {}, {}, 0}}},
      {"numeric group text", {kGood, {u"BAD", Family::Math, Group::Numeric, 1, at(1), {}, {}, {}, 0}}},
  };
  EXPECT_EQ(rowProblem(std::span(&kGood, 1)), nullptr);
  for (const BadRow& c : cases) EXPECT_NE(rowProblem(c.rows), nullptr) << c.what;
}

TEST(BuiltinTable, FromCoversEveryLaterPositionUpToTheLimit) {
  // from(4) covers 4 through kMaxArguments inclusive: nothing below 4 and nothing past the limit.
  Positions p = rows::from(4);
  EXPECT_FALSE(p.has(3));
  EXPECT_TRUE(p.has(4));
  EXPECT_TRUE(p.has(kMaxArguments));
  EXPECT_FALSE(p.has(kMaxArguments + 1));
}

// A marker body; the tests compare its address, and its result text is never read.
Status testBody(BuiltinCall&, Value& result) {
  result = Value::text(u"test");
  return Status::ok();
}

TEST(BuiltinFamilies, AFamilyRowReplacesTheNotAvailableBody) {
  // Identifiers no family claims get notAvailable, while kExcelFamily's identifiers get
  // notSupported. That gives three distinct outcomes: TRIM, COPY and XLOPEN.
  const FamilyEntry rows[] = {{BuiltinId::Trim, testBody}};
  const FamilyDescriptor families[] = {{rows}, kExcelFamily};
  DispatchTable table;
  Text problem;
  ASSERT_TRUE(DispatchTable::build(families, table, problem));
  EXPECT_EQ(table.at(BuiltinId::Trim), testBody);
  EXPECT_EQ(table.at(BuiltinId::Copy), notAvailable);
  EXPECT_EQ(table.at(BuiltinId::Xlopen), notSupported);
}

TEST(BuiltinFamilies, TwoRowsForOneIdentifierAreRefused) {
  const FamilyEntry first[] = {{BuiltinId::Trim, testBody}};
  // TRIM appears in two families, so build fails and the problem text names TRIM. A row with a
  // null body is refused as well.
  const FamilyEntry second[] = {{BuiltinId::Copy, testBody}, {BuiltinId::Trim, notAvailable}};
  const FamilyDescriptor families[] = {{first}, {second}};
  DispatchTable table;
  Text problem;
  EXPECT_FALSE(DispatchTable::build(families, table, problem));
  EXPECT_NE(problem.find(u"TRIM"), Text::npos);
  const FamilyEntry missing[] = {{BuiltinId::Trim, nullptr}};
  const FamilyDescriptor withMissing[] = {{missing}};
  EXPECT_FALSE(DispatchTable::build(withMissing, table, problem));
}

TEST(BuiltinFamilies, TheProgramTableBuilds) {
  // The real table gives Excel functions notSupported, leaves SENSOR without a body, and gives
  // GETID and INT real bodies.
  EXPECT_EQ(programDispatch().at(BuiltinId::Xlclose), notSupported);
  EXPECT_EQ(programDispatch().at(BuiltinId::Sensor), notAvailable);
  EXPECT_NE(programDispatch().at(BuiltinId::Getid), notAvailable);
  EXPECT_NE(programDispatch().at(BuiltinId::Int), notAvailable);
}

struct MessageCase {
  BuiltinMessage id;
  const char* detail;
  const char* english;
  const char* japanese;
};

class BuiltinMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(BuiltinMessages, BothLanguages) {
  const MessageCase& c = GetParam();
  // false selects English and true Japanese. The detail goes after the English text but, for some
  // messages, before the Japanese one, and an empty detail still keeps its separator.
  EXPECT_EQ(toUtf8(builtinMessage(c.id, false, fromUtf8(c.detail))), c.english);
  EXPECT_EQ(toUtf8(builtinMessage(c.id, true, fromUtf8(c.detail))), c.japanese);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BuiltinMessages,
    ::testing::Values(
        MessageCase{BuiltinMessage::DefinitionWrong, "CLOSE", "Definition is wrong: CLOSE", "CLOSE: 定義が間違っています"},
        MessageCase{BuiltinMessage::DefinitionWrong, "", "Definition is wrong: ", ": 定義が間違っています"},
        MessageCase{BuiltinMessage::TooManyArguments, "", "Error: There are too many arguments to the Function",
                    "Error: 関数への引数が多すぎます"},
        MessageCase{BuiltinMessage::NonNumeric, "x", "Is non-numeric: x", "x: 数値以外である"},
        MessageCase{BuiltinMessage::ArgumentLacking, "COPY", "Argument is lacking:COPY", "COPY：引数が足りません"},
        MessageCase{BuiltinMessage::ConstantNotAllowed, "C", "Constant cannot be used:C", "C:定数は使えません"},
        MessageCase{BuiltinMessage::NotAvailable, "TRIM", "Not available yet: TRIM", "未実装の関数です: TRIM"},
        MessageCase{BuiltinMessage::NotSupported, "XLOPEN", "Error: This function is not supported in this build: XLOPEN",
                    "Error: この版では使えない関数です: XLOPEN"}));

}  // namespace
}  // namespace vorn::builtins
