// The static check of built-in calls.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "builtins/call_check.h"
#include "builtins/dispatch.h"
#include "source/script_scanner.h"

namespace vorn::builtins {
namespace {

// Host for the static check: records each text sent to checkExpression, so checked lists exactly
// the arguments treated as expressions; only MYCONST is a constant.
class Checker : public BuiltinCheckHost {
 public:
  void checkExpression(TextView text) override { checked.push_back(toUtf8(text)); }
  bool isConstantOrTextBlock(TextView name) const override { return name == u"MYCONST"; }
  Text reservedWordMessage(TextView name) const override {
    // An empty Text for any other name; TRUE and RESULT get a reserved-word message.
    return name == u"TRUE" || name == u"RESULT" ? u"Is a reserved word: " + Text(name) : Text();
  }
  std::vector<std::string> checked;
};

struct CheckCase {
  const char* call;
  const char* problem;  // empty: none
  std::vector<std::string> checked;
};

class BuiltinCheck : public ::testing::TestWithParam<CheckCase> {};

// Splits the call as the scanner does, then compares both the status message and the list of
// checked expressions.
TEST_P(BuiltinCheck, CountsTokenAndKeyRules) {
  const CheckCase& c = GetParam();
  Text call = fromUtf8(c.call);
  CallText parts = splitCallText(call);
  std::vector<Text> arguments = splitArguments(parts.arguments);
  Checker checker;
  Status status = checkBuiltinCall(BuiltinId(findBuiltin(parts.name)), arguments, checker);
  EXPECT_EQ(toUtf8(status.message()), c.problem) << c.call;
  EXPECT_EQ(status.isOk(), std::string(c.problem).empty());
  EXPECT_EQ(checker.checked, c.checked) << c.call;
}

// SLCTBOX checks only its first two arguments; SCKEY's A is checked as "VK_A" while quoted "C"
// stays as it is; TOKEN's second position is a name, so MYCONST and TRUE are refused there, while
// a TRUE in third position is only checked as an expression.
INSTANTIATE_TEST_SUITE_P(
    Calls, BuiltinCheck,
    ::testing::Values(CheckCase{"COPY(\"abc\")", "Argument is lacking:COPY", {"\"abc\""}},
                      CheckCase{"COPY(\"abc\", 2)", "", {"\"abc\"", "2"}},
                      CheckCase{"SLEEP()", "", {}},
                      CheckCase{"CHGMOJ(A, B)", "Argument is lacking:CHGMOJ", {"A", "B"}},
                      CheckCase{"CTRLWIN(ID, \"CLOSE\")", "", {"ID", "\"CLOSE\""}},  // numeric positions at run time
                      CheckCase{"LENGTH(ARR)", "", {}},                              // names are not expressions
                      CheckCase{"SLCTBOX(1, 0, \"m\", X, Y)", "", {"1", "0"}},
                      CheckCase{"SCKEY(ID, A, VK_B, \"C\")", "", {"ID", "VK_A", "VK_B", "\"C\""}},
                      CheckCase{"TOKEN(\",\", MYCONST)", "Constant cannot be used:MYCONST", {"\",\""}},
                      CheckCase{"TOKEN(\",\", TRUE)", "Is a reserved word: TRUE", {"\",\""}},
                      CheckCase{"TOKEN(\",\", RESULT)", "", {"\",\""}},
                      CheckCase{"TOKEN(\",\", S, TRUE)", "", {"\",\"", "TRUE"}}));

}  // namespace
}  // namespace vorn::builtins

#include "builtins/input_clock.h"

namespace vorn::builtins {
namespace {

struct ClockCase {
  uint64_t mark;
  uint64_t now;
  int32_t credit;
};

class InputCredit : public ::testing::TestWithParam<ClockCase> {};

// The credit is now minus mark, clamped to 0..999: 1250 - 1000 gives 250, 2000 - 1000 gives 999,
// and a mark after now gives 0.
TEST_P(InputCredit, ClampedToUnderASecond) {
  InputClock clock;
  clock.mark(GetParam().mark);
  clock.startCall(GetParam().now);
  EXPECT_EQ(clock.credit(), GetParam().credit);
}

INSTANTIATE_TEST_SUITE_P(Times, InputCredit,
                         ::testing::Values(ClockCase{1000, 1000, 0}, ClockCase{1000, 1250, 250},
                                           ClockCase{1000, 1999, 999}, ClockCase{1000, 2000, 999},
                                           ClockCase{1000, 900000, 999}, ClockCase{5000, 4000, 0}));

}  // namespace
}  // namespace vorn::builtins
