// The evaluator reading through the real variable store: locals, globals,
// arrays, hash tables, CONST and TEXTBLOCK, with the store's own messages.
#include <gtest/gtest.h>
#include <deque>
#include "platform/language.h"
#include "values/convert.h"
#include "values/declare.h"
#include "values/evaluator.h"
#include "values/expression_parser.h"
#include "values/messages.h"
#include "values/store_seams.h"

namespace vorn {
namespace {

// Keeps every message the evaluator or the store reports, as UTF-8, so the tests can compare both
// the exact wording and how many messages there were.
class Reports : public ErrorReporter {
 public:
  void report(TextView message) override { messages.push_back(toUtf8(message)); }
  std::vector<std::string> messages;
};

// Each test gets one frame and global store with these values: local X = 5; ARR holding 0, 10 and
// 20 at indices 0 to 2; hash table H mapping "k" to "v"; global G = "global"; constant C = 7; and
// text block TB = "block".
class ExpressionStore : public ::testing::Test {
 protected:
  ExpressionStore() {
    // English is set before anything is stored, so tests that never switch language see the
    // English messages.
    setUiLanguage(Language::English);
    assign(u"X", Value::number(5));
    int64_t bound = 2;
    // A bound of 2 gives ARR indices 0 to 2, which the loop below fills. Index 3 is past the end,
    // and the failure cases rely on that.
    EXPECT_TRUE(declareVariable(frame, intern(u"ARR"), std::span<const int64_t>(&bound, 1)).isOk());
    for (int i = 0; i < 3; ++i) {
      Value index = Value::number(i);
      // Element i gets 10 * i, so ARR[1] + ARR[X - 3] is 10 + 20 = 30.
      EXPECT_TRUE(assignVariable(frame, globals, site(u"ARR"), u"ARR", u"ARR[i]", std::span<const Value>(&index, 1),
                                 Value::number(10 * i), {true})
                      .isOk());
    }
    frame.addHashTable(u"H", false, false);
    Value key = Value::text(u"k");
    EXPECT_TRUE(assignVariable(frame, globals, site(u"H"), u"H", u"H[\"k\"]", std::span<const Value>(&key, 1),
                               Value::text(u"v"), {true})
                    .isOk());
    {
      // G is written straight into the global frame through a lock. slotOrAdd creates the slot if
      // it is missing, and the lock's lifetime ends at the closing brace.
      auto locked = globals.lock();
      int32_t slot = locked.frame().slotOrAdd(intern(u"G"));
      locked.frame().variable(slot).value = Value::text(u"global");
    }
    // The name and its value are added one after the other, so C pairs with 7 and TB pairs with
    // "block".
    globals.constantNames().add(u"C");
    globals.constantValues().push_back(Value::number(7));
    globals.textBlockNames().add(u"TB");
    globals.textBlocks().push_back(u"block");
  }

  // A deque keeps earlier elements at fixed addresses when new ones are added, so a NameSite
  // handed to the store by reference stays valid for the whole test.
  NameSite& site(const char16_t* name) { return sites.emplace_back(name); }

  // Plain write with no indices. The ASSERT only leaves this helper, not the test.
  void assign(const char16_t* name, Value v) {
    ASSERT_TRUE(assignVariable(frame, globals, site(name), name, name, {}, v).isOk());
  }

  // Builds fresh seams over the shared frame and globals and parses the text again on every call.
  // It stores success in ok and returns the result as text, or "?" when the value has no text
  // form.
  std::string eval(const char16_t* text) {
    FrameEvalView view(frame);
    StoreVariables variables(frame, globals);
    StoreConstants constants(frame, globals);
    EvalContext context{view, variables, constants, calls, members, reports, {}};
    Value out;
    ok = evaluate(*parseExpression(text), context, false, out);
    Text t;
    return toText(out, t) ? toUtf8(t) : "?";
  }

  Frame frame;
  GlobalStore globals;
  std::deque<NameSite> sites;
  NoCalls calls;
  NoMembers members;
  Reports reports;
  bool ok = false;
};

TEST_F(ExpressionStore, ReadsThroughTheStore) {
  struct Case { const char16_t* text; const char* result; } cases[] = {
      {u"X * 2", "10"},
      {u"ARR[1] + ARR[X - 3]", "30"},
      {u"H[\"k\"] + G", "vglobal"},
      {u"H[\"K\", -103]", "True"},
      {u"C + 1", "8"},
      {u"TB", "block"},
      {u"TRUE + 1", "2"},
      {u"NULL = NULL", "True"},
  };
  for (const auto& c : cases) {
    // Reports pile up in the fixture between calls, so they are cleared for each case.
    reports.messages.clear();
    std::string r = eval(c.text);
    EXPECT_EQ(r, c.result) << toUtf8(c.text);
    EXPECT_TRUE(reports.messages.empty()) << toUtf8(c.text) << ": " << reports.messages[0];
  }
}

// Each bad read gives exactly one message and sets frame.errorFlag. 1 MOD 0 inside an index gives
// the type-or-overflow message rather than an array message, and seventeen indices fail like none
// at all.
TEST_F(ExpressionStore, StoreFailuresAreReportedOnce) {
  struct Case { const char16_t* text; std::vector<std::string> messages; } cases[] = {
      {u"ARR[3]", {"It exceeded array: ARR"}},
      {u"ARR", {"Does not match the number of dimensions: ARR"}},
      {u"NOPE + 1", {"It isn't defined: NOPE"}},
      {u"ARR[1 MOD 0]", {"a type isn't correct. or overflow."}},
      {u"ARR[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]", {"Does not match the number of dimensions: ARR"}},
  };
  for (const auto& c : cases) {
    reports.messages.clear();
    // The flag stays set after a failure, so it is reset before each case; otherwise the check
    // below would pass for every case after the first.
    frame.errorFlag = false;
    eval(c.text);
    EXPECT_EQ(reports.messages, c.messages) << toUtf8(c.text);
    EXPECT_TRUE(frame.errorFlag) << toUtf8(c.text);
  }
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// Messages are worded in the language that is active when they are made, so both stay Japanese
// after the switch back. Both failures are reported, which shows the evaluation goes on past the
// undefined name.
TEST_F(ExpressionStore, MessagesFollowTheLanguageSwitch) {
  setUiLanguage(Language::Japanese);
  eval(u"NOPE + 1 MOD 0");
  setUiLanguage(Language::English);
  EXPECT_EQ(reports.messages,
            (std::vector<std::string>{"変数: NOPE が定義されていません", "型が合っていない or オーバーフロー"}));
}

// Numbers and local names joined by arithmetic and comparisons take a quick
// path once the names' sites know their slots (from the second evaluation
// of the same tree on). Its results, failures and messages must be those of
// the general walk, which the first evaluation takes.
TEST_F(ExpressionStore, QuickNumericPathAgreesWithTheGeneralWalk) {
  // Fractions test rounding, ZERO tests division, BIG tests overflow (1e308 * 10), and a text and
  // a boolean test how they mix with numbers.
  assign(u"TENTH", Value::number(0.1));
  assign(u"FIFTH", Value::number(0.2));
  assign(u"ZERO", Value::number(0));
  assign(u"BIG", Value::number(1e308));
  assign(u"WORD", Value::text(u"7"));
  assign(u"YES", Value::boolean(true));
  struct Case { const char16_t* text; const char* result; bool ok; } cases[] = {
      {u"X - 1", "4", true},
      {u"X", "5", true},
      {u"(X + 1) * 2", "12", true},
      {u"X < 2", "False", true},
      {u"X >= 5", "True", true},
      {u"1 < X < 3", "True", true},           // (1 < X) is TRUE, TRUE < 3
      {u"TENTH + FIFTH = 0.3", "True", true},  // rounded before comparing
      {u"TENTH + FIFTH", "0.3", true},
      {u"1 / 3 * 3", "1", true},
      {u"X / ZERO", "0", true},
      {u"BIG * 10", "0", false},               // overflow is an error
      {u"WORD + X", "75", true},               // a text joins
      {u"YES + X", "6", true},
      {u"X * -1", "-5", true},
  };
  for (const Case& c : cases) {
    // The tree is parsed once and evaluated twice. The slots recorded on pass 0 live in this same
    // tree's sites, which is what lets pass 1 take the quick path.
    auto parsed = parseExpression(c.text);
    FrameEvalView view(frame);
    StoreVariables variables(frame, globals);
    StoreConstants constants(frame, globals);
    EvalContext context{view, variables, constants, calls, members, reports, {}};
    for (int pass = 0; pass < 2; ++pass) {
      // The count is checked per pass: no message on success and exactly one on failure.
      reports.messages.clear();
      Value out;
      bool passed = evaluate(*parsed, context, false, out);
      Text t;
      std::string shown = toText(out, t) ? toUtf8(t) : "?";
      EXPECT_EQ(shown, c.result) << toUtf8(c.text) << " pass " << pass;
      EXPECT_EQ(passed, c.ok) << toUtf8(c.text) << " pass " << pass;
      EXPECT_EQ(reports.messages.size(), c.ok ? 0u : 1u) << toUtf8(c.text) << " pass " << pass;
    }
  }
}

}  // namespace
}  // namespace vorn
