// The evaluator reading predefined constants, system variables and frame
// names through the store's constant seam.
#include <gtest/gtest.h>
#include "platform/language.h"
#include "values/convert.h"
#include "values/evaluator.h"
#include "values/expression_parser.h"
#include "values/predefined_seam.h"
#include "values/store_seams.h"

namespace vorn {
namespace {

class NoReports : public ErrorReporter {
 public:
  void report(TextView message) override { messages.push_back(toUtf8(message)); }
  std::vector<std::string> messages;
};

std::string evaluateWithPredefined(const char16_t* text, Frame& frame, GlobalStore& globals) {
  FrameEvalView view(frame);
  StoreVariables variables(frame, globals);
  PredefinedNames predefined(frame, defaultRunState());
  StoreConstants constants(frame, globals, &predefined);
  NoCalls calls;
  NoMembers members;
  NoReports reports;
  EvalContext context{view, variables, constants, calls, members, reports, {}};
  Value out;
  bool ok = evaluate(*parseExpression(text), context, false, out);
  if (!reports.messages.empty()) return "report: " + reports.messages.front();
  if (!ok) return "failed";
  Text t;
  return toText(out, t) ? toUtf8(t) : "?";
}

TEST(ExpressionPredefined, NamesResolveInLookupOrder) {
  setUiLanguage(Language::English);
  Frame frame;
  GlobalStore globals;
  struct Case { const char16_t* text; const char* expected; } cases[] = {
      {u"VK_A", "65"},
      {u"vk_a + 1", "66"},               // names fold ASCII case
      {u"ERR_VALUE", "-999999"},
      {u"G_IMG_X", "-999999"},           // a frame name: no image search yet
      {u"TRY_ERRMSG", ""},
      {u"NOT_PREDEFINED", "report: It isn't defined: NOT_PREDEFINED"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(evaluateWithPredefined(c.text, frame, globals), c.expected) << toUtf8(c.text);
}

TEST(ExpressionPredefined, LocalVariableHidesNothingPredefined) {
  Frame frame;
  GlobalStore globals;
  // A script cannot declare VK_A (reserved), so a predefined name always
  // reads the table even when locals exist.
  EXPECT_EQ(evaluateWithPredefined(u"VK_A * 2", frame, globals), "130");
}

}  // namespace
}  // namespace vorn
