// Argument preparation of built-in calls, through the real evaluator:
// numeric positions, names, conversions, limits and errors.
#include <gtest/gtest.h>
#include <limits>
#include "builtins_fixture.h"
#include "builtins/evaluator_host.h"
#include "values/declare.h"

namespace vorn::testing {
namespace {

using builtins::BuiltinId;

// Fixture that sends most built-ins to captureBody instead of their real bodies, so each test
// reads captured() to see the prepared arguments; TRIM goes to echoBody so nested calls leave a
// visible trace.
class BuiltinArguments : public BuiltinsTest {
 protected:
  void SetUp() override {
    // registerBody appends to the shared rows and rebuilds the whole table, so the second call at
    // 274 adds TRIM without dropping these ids.
    registerBody({BuiltinId::Ctrlwin, BuiltinId::Getid, BuiltinId::Copy, BuiltinId::Clkitem, BuiltinId::Balloon,
                  BuiltinId::Sckey, BuiltinId::Length, BuiltinId::Vartype, BuiltinId::Xlclose, BuiltinId::Sqrt,
                  BuiltinId::Power, BuiltinId::Int, BuiltinId::Token},
                 captureBody);
    // echoBody appends "!" to its first argument, so each nesting level adds one mark:
    // TRIM(TRIM("(")) gives "(!!".
    registerBody({BuiltinId::Trim}, echoBody);
    // ID holds 5, so every CTRLWIN(ID, ...) or GETID(ID) call below sees 5 as its first integer.
    setVariable(u"ID", Value::number(5));
  }

  void setVariable(TextView name, Value value) {
    // slotOrAdd reuses the frame slot for an interned name or creates one; the value is stored
    // directly, with no evaluation.
    int32_t slot = frame.slotOrAdd(intern(name));
    frame.variable(slot).value = std::move(value);
  }

  // Answers "(missing)" when the body saw fewer arguments, so a short capture fails the comparison
  // instead of reading past the end.
  std::string text(size_t i) const { return i < captured().texts.size() ? captured().texts[i] : "(missing)"; }
};

// The second CTRLWIN position is numeric, and "CLOSE" is not numeric text, so the call fails
// before the body runs; the result changes from run's starting number 0 to empty text.
TEST_F(BuiltinArguments, StringAtNumericPositionIsDefinitionWrong) {
  Value result = run("CTRLWIN(ID, \"CLOSE\")");
  EXPECT_FALSE(ok);
  EXPECT_FALSE(captured().ran);
  EXPECT_EQ(lastReport(), "Definition is wrong: CLOSE");
  EXPECT_TRUE(result.isText() && result.textPayload().empty()) << "the result of a failed general call is empty text";
}

// Unquoted CLOSE is read as the predefined constant, so the numeric position receives that
// constant's number.
TEST_F(BuiltinArguments, ConstantAtNumericPositionPassesItsNumber) {
  run("CTRLWIN(ID, CLOSE)");
  ASSERT_TRUE(ok) << lastReport();
  ASSERT_TRUE(captured().ran);
  EXPECT_EQ(captured().numbers[1], constantValue(*findConstant(u"CLOSE")).realPayload());
  EXPECT_EQ(captured().integers[0], 5);
}

struct PositionCase {
  const char* call;
  // Compared to lastReport(), which is empty when nothing was reported.
  const char* report;  // empty: accepted
};

class NumericPositions : public BuiltinArguments, public ::testing::WithParamInterface<PositionCase> {};

// An accepted call reaches the body and a refused one never does, so ran must equal ok in every
// case.
TEST_P(NumericPositions, TextOnlyWhereTheRowAllowsIt) {
  run(GetParam().call);
  EXPECT_EQ(lastReport(), GetParam().report) << GetParam().call;
  EXPECT_EQ(ok, std::string(GetParam().report).empty());
  EXPECT_EQ(captured().ran, ok);
}

// Numeric text must be strict: "1E5" is refused and "1E+5" accepted; an empty argument and NULL
// are refused with nothing after the colon; GETID takes any text at any position.
INSTANTIATE_TEST_SUITE_P(
    Calls, NumericPositions,
    ::testing::Values(PositionCase{"CTRLWIN(ID, )", "Definition is wrong: "},
                      PositionCase{"CTRLWIN(ID, \"12\")", ""},            // numeric text counts as a number
                      PositionCase{"CTRLWIN(ID, \" 12 \")", ""},          // blanks removed
                      PositionCase{"CTRLWIN(ID, \"1E5\")", "Definition is wrong: 1E5"},  // strict: sign needed
                      PositionCase{"CTRLWIN(ID, \"1E+5\")", ""},
                      PositionCase{"CTRLWIN(ID, 1E+20)", ""},             // a number value is "1E20", still a number
                      PositionCase{"CTRLWIN(ID, TRUE)", ""},              // a Boolean is 1
                      PositionCase{"CTRLWIN(ID, NULL)", "Definition is wrong: "},
                      PositionCase{"CLKITEM(ID, \"OK\", , )", ""},        // empty-only positions
                      PositionCase{"CLKITEM(ID, \"OK\", 1, 2)", ""},
                      PositionCase{"CLKITEM(ID, \"OK\", \"x\")", "Definition is wrong: x"},
                      PositionCase{"CLKITEM(ID, \"OK\", 1, 2, \"y\")", "Definition is wrong: y"},
                      PositionCase{"BALLOON(\"a\", , , \"b\", \"c\")", ""},
                      PositionCase{"BALLOON(\"a\", \"x\")", "Definition is wrong: x"},
                      PositionCase{"GETID(\"any\", \"text\", \"at all\", \"4+\")", ""}));

struct NumberCase {
  const char* argument;
  const char* text;
  bool numeric;
  double number;
  // The expected integer: the number truncated toward zero, clamped to the int64_t range.
  int64_t integer;
};

class ArgumentNumbers : public BuiltinArguments, public ::testing::WithParamInterface<NumberCase> {};

// Each case passes one argument to GETID and checks the text, the numeric flag, the number and the
// integer the body sees.
TEST_P(ArgumentNumbers, TextNumberAndIntegerTruncatedTowardZero) {
  const NumberCase& c = GetParam();
  run(std::string("GETID(") + c.argument + ")");
  ASSERT_TRUE(ok) << lastReport();
  EXPECT_EQ(text(0), c.text);
  EXPECT_EQ(captured().numeric[0], c.numeric);
  EXPECT_EQ(captured().numbers[0], c.number);
  EXPECT_EQ(captured().integers[0], c.integer);
}

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Traced values: -2.7 gives integer -2 and "-0.5" gives 0 (toward zero); " 12 " keeps its blanks
// as text but is the number 12; "$FF" is 255; NOTHING reads "0"; 1E+300 clamps to kMax.
INSTANTIATE_TEST_SUITE_P(
    Values, ArgumentNumbers,
    ::testing::Values(NumberCase{"2.7", "2.7", true, 2.7, 2}, NumberCase{"-2.7", "-2.7", true, -2.7, -2},
                      NumberCase{"\"-0.5\"", "-0.5", true, -0.5, 0}, NumberCase{"\" 12 \"", " 12 ", true, 12, 12},
                      NumberCase{"\"$FF\"", "$FF", true, 255, 255}, NumberCase{"\"1E5\"", "1E5", false, 0, 0},
                      NumberCase{"\"abc\"", "abc", false, 0, 0}, NumberCase{"\"\"", "", false, 0, 0},
                      NumberCase{"TRUE", "1", true, 1, 1}, NumberCase{"FALSE", "0", true, 0, 0},
                      NumberCase{"NULL", "", false, 0, 0}, NumberCase{"EMPTY", "", false, 0, 0},
                      NumberCase{"NOTHING", "0", true, 0, 0}, NumberCase{"1E+300", "1E300", true, 1e300, kMax},
                      NumberCase{"-1E+300", "-1E300", true, -1e300, kMin}));

// A Boolean at COPY's position argument reaches the body as text "1" and integer 1.
TEST_F(BuiltinArguments, BooleanBecomesOneForAPosition) {
  run("COPY(\"abc\", TRUE)");
  ASSERT_TRUE(ok) << lastReport();
  EXPECT_EQ(text(1), "1");
  EXPECT_EQ(captured().integers[1], 1);
}

// values[0] and values[1] keep their Boolean and double kinds rather than text; the third argument
// still counts toward count.
TEST_F(BuiltinArguments, FirstTwoValuesKeepTheirKinds) {
  run("GETID(TRUE, 1.5, \"x\")");
  ASSERT_TRUE(ok) << lastReport();
  EXPECT_TRUE(captured().values[0].is(Kind::Boolean));
  EXPECT_TRUE(captured().values[1].isDouble());
  EXPECT_EQ(captured().count, 3u);
}

// Thirty-six arguments is the limit; a trailing comma adds an empty argument, so "36 items," also
// counts as 37.
TEST_F(BuiltinArguments, ThirtySixArgumentsAreAcceptedAndTheThirtySeventhRefused) {
  std::string arguments = "1";
  for (int i = 2; i <= 36; ++i) arguments += ", " + std::to_string(i);
  run("GETID(" + arguments + ")");
  ASSERT_TRUE(ok) << lastReport();
  EXPECT_EQ(captured().count, 36u);
  EXPECT_EQ(captured().integers[35], 36);

  // Resets the capture so ran from the accepted call cannot make the refused call look as if its
  // body ran.
  captured() = Captured{};
  run("GETID(" + arguments + ", 37)");
  EXPECT_FALSE(ok);
  EXPECT_FALSE(captured().ran);
  EXPECT_EQ(lastReport(), "Error: There are too many arguments to the Function");
  run("GETID(" + arguments + ", )");
  EXPECT_EQ(lastReport(), "Error: There are too many arguments to the Function") << "a trailing comma adds one";
}

// Missing arguments are not padded: count stays at what was written, even when SCKEY gets fewer
// than it needs.
TEST_F(BuiltinArguments, MissingArgumentsReadEmptyAndZero) {
  run("GETID(\"a\")");
  ASSERT_TRUE(ok);
  EXPECT_EQ(captured().count, 1u);
  run("SCKEY(ID)");  // fewer than the minimum is the static check's business
  EXPECT_TRUE(ok);
  EXPECT_EQ(captured().count, 1u);
}

// LENGTH's argument is a name: passed as raw text and never evaluated, so even malformed text
// gives no report and an empty value; TOKEN's second position is likewise a name, but its third is
// evaluated, so TRUE becomes "1".
TEST_F(BuiltinArguments, NamePositionsStayUnevaluated) {
  run("LENGTH(NOT_DEFINED[1 +])");
  ASSERT_TRUE(ok) << lastReport();
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(text(0), "NOT_DEFINED[1 +]");
  EXPECT_TRUE(captured().values[0].isEmpty());
  run("TOKEN(\",\", STR, TRUE)");
  ASSERT_TRUE(ok) << lastReport();
  EXPECT_EQ(text(0), ",");
  EXPECT_EQ(text(1), "STR");
  EXPECT_EQ(text(2), "1");
}

// A one-character letter or digit, quoted or not, becomes its VK_ constant; "!" and "BC" stay
// text; the number 7 maps to VK_7, while 13 stays 13.
TEST_F(BuiltinArguments, SingleCharacterKeyNamesItsVirtualKey) {
  run("SCKEY(ID, A, \"b\", C, \"7\", \"!\", \"BC\", 7, 13)");
  ASSERT_TRUE(ok) << lastReport();
  EXPECT_EQ(captured().numbers[1], constantValue(*findConstant(u"VK_A")).realPayload());
  EXPECT_EQ(captured().numbers[2], constantValue(*findConstant(u"VK_B")).realPayload()) << "a one-letter text too";
  EXPECT_EQ(captured().numbers[3], constantValue(*findConstant(u"VK_C")).realPayload());
  EXPECT_EQ(captured().numbers[4], constantValue(*findConstant(u"VK_7")).realPayload());
  EXPECT_EQ(text(5), "!") << "no key is named after it";
  EXPECT_EQ(text(6), "BC");
  EXPECT_EQ(captured().numbers[7], constantValue(*findConstant(u"VK_7")).realPayload()) << "one digit names its key";
  EXPECT_EQ(captured().numbers[8], 13) << "a longer number is the key code it is";
}

// VARTYPE gets the value with empty text; XLCLOSE keeps the source text "NOTHING" for its first
// argument.
TEST_F(BuiltinArguments, VartypeKeepsOnlyTheValueAndXlcloseTheObjectsSource) {
  run("VARTYPE(12)");
  ASSERT_TRUE(ok) << lastReport();
  EXPECT_EQ(text(0), "");
  EXPECT_TRUE(captured().values[0].isDouble());
  run("XLCLOSE(NOTHING, 1)");
  ASSERT_TRUE(ok) << lastReport();
  EXPECT_EQ(text(0), "NOTHING");
}

// The error in the second argument ends the call, so the third is not reached, exactly one report
// is made and the result is empty text.
TEST_F(BuiltinArguments, EvaluationErrorEndsTheCallBeforeTheBody) {
  Value result = run("GETID(1, NOT_DEFINED, 3)");
  EXPECT_FALSE(ok);
  EXPECT_FALSE(captured().ran);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("NOT_DEFINED"), std::string::npos) << reports[0];
  EXPECT_TRUE(result.isText() && result.textPayload().empty());
}

// Commas and parentheses inside quoted text, and nested calls, do not split the outer arguments:
// count stays 3.
TEST_F(BuiltinArguments, NestedCallsInArguments) {
  run("GETID(TRIM(\"a, b\"), TRIM(TRIM(\"(\")), 3)");
  ASSERT_TRUE(ok) << lastReport();
  EXPECT_EQ(captured().count, 3u);
  EXPECT_EQ(text(0), "a, b!");
  EXPECT_EQ(text(1), "(!!");
}

// With stop set before the call the body never runs, yet ok is true and the result becomes a Byte
// 0 instead of run's number 0.
TEST_F(BuiltinArguments, StoppingRunCallsNothing) {
  stop = true;
  Value result = run("GETID(1)");
  EXPECT_TRUE(ok);
  EXPECT_FALSE(captured().ran);
  EXPECT_TRUE(result.is(Kind::Byte) && result.integerPayload() == 0);
}

// A credit of 999 means the mark stayed at 0 (1500 minus 0 clamped to 999); 0 after GETID means
// the mark moved to at or past 1500, like the 5000/4000 case in the clock test.
TEST_F(BuiltinArguments, GeneralCallsMoveTheInputMarkNumericOnesDoNot) {
  builtins::InputClock inputClock;
  clock = &inputClock;
  inputClock.mark(0);
  run("SQRT(4)");
  inputClock.startCall(1500);
  EXPECT_EQ(inputClock.credit(), 999) << "the mark stayed at 0";
  run("GETID(1)");
  inputClock.startCall(1500);
  EXPECT_EQ(inputClock.credit(), 0) << "the mark is now the tick count after the call";
}

// callBuiltin here gets raw argument text, and the host evaluates "ID + 1" to 6; stopping() turns
// true from either frame.abortFlag or the engine flag alone.
TEST_F(BuiltinArguments, EvaluatorHostEvaluatesAndStopsWithFrameOrEngine) {
  EvalContext evalContext = context();
  std::atomic<bool> engineAbort{false};
  builtins::EvaluatorHost host(evalContext, frame, globals_, engineAbort);
  Value result;
  ASSERT_TRUE(builtins::callBuiltin(BuiltinId::Getid, u"ID + 1, \"a\"", frame, host, result, table));
  EXPECT_EQ(captured().integers[0], 6);
  EXPECT_EQ(text(1), "a");
  EXPECT_FALSE(host.stopping());
  frame.abortFlag = true;
  EXPECT_TRUE(host.stopping());
  frame.abortFlag = false;
  engineAbort = true;
  EXPECT_TRUE(host.stopping());
}

// The body reads its thread slot from the calling frame.
TEST_F(BuiltinArguments, ThreadSlotOfTheCallingFrame) {
  frame.threadSlot = 7;
  run("GETID(1)");
  EXPECT_EQ(captured().threadSlot, 7);
}

// Only the first three arguments are evaluated, so NOT_DEFINED reports nothing; " 2 " gives 2,
// TRUE gives 1 and 2.9 gives integer 2; SQRT() runs with count 0.
TEST_F(BuiltinArguments, NumericGroupConvertsUpToThree) {
  run("POWER(\" 2 \", TRUE, 2.9, NOT_DEFINED, \"junk\")");
  ASSERT_TRUE(ok) << lastReport();
  EXPECT_TRUE(reports.empty()) << "arguments after the third are not evaluated";
  EXPECT_EQ(captured().count, 3u);
  EXPECT_EQ(captured().numbers[0], 2);
  EXPECT_EQ(captured().numbers[1], 1);
  EXPECT_EQ(captured().integers[2], 2);
  run("INT(-2.7)");
  EXPECT_EQ(captured().integers[0], -2);
  run("SQRT()");
  EXPECT_TRUE(ok);
  EXPECT_EQ(captured().count, 0u);
}

// Without this, the first report would make stopping() true and the second run would not reach its
// own report.
TEST_F(BuiltinArguments, NumericGroupRefusesTextThatIsNoNumber) {
  stopOnReport = false;  // a TRY handles each report
  Value result = run("SQRT(\"x\")");
  EXPECT_FALSE(ok);
  EXPECT_FALSE(captured().ran);
  EXPECT_EQ(lastReport(), "Is non-numeric: x");
  EXPECT_TRUE(result.isDouble() && result.realPayload() == 0) << "the numeric group leaves the result as it was";
  run("SQRT(NULL)");
  EXPECT_EQ(lastReport(), "Is non-numeric: ");
}

// With the full program table, arguments are prepared before the "not available" report, so
// CTRLWIN still gives its definition error; XLOPEN, called through GLOBAL., and XLSHEET report
// that this build does not support them.
TEST_F(BuiltinArguments, ProgramTableReportsNotAvailableAfterPreparing) {
  table = builtins::programDispatch();
  stopOnReport = false;
  Value result = run("SPEAK(\" a \")");
  EXPECT_FALSE(ok);
  EXPECT_EQ(lastReport(), "Not available yet: SPEAK");
  run("CTRLWIN(ID, \"CLOSE\")");
  EXPECT_EQ(lastReport(), "Definition is wrong: CLOSE") << "arguments are prepared first";
  run("GLOBAL.XLOPEN()");
  EXPECT_EQ(lastReport(), "Error: This function is not supported in this build: XLOPEN");
  run("XLSHEET(1, 2)");
  EXPECT_EQ(lastReport(), "Error: This function is not supported in this build: XLSHEET");
}

}  // namespace
}  // namespace vorn::testing
