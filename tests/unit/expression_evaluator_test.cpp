// The evaluator against its seams: the order in which reads, calls and
// reports happen, short-circuiting, names, members, calls, malformed texts
// and nesting.
#include <algorithm>
#include "platform/language.h"
#include "expression_fixture.h"
#include "values/expression_cache.h"
#include "values/expression_messages.h"
#include "values/operators.h"

namespace vorn::testing {
namespace {

using Log = std::vector<std::string>;
// The log entry a failed evaluation leaves behind. The fixture's report prefixes "report " to each
// message, so this string matches entries in log, not entries in reports.
const std::string kFailed = "report a type isn't correct. or overflow.";

// Every test starts with these names. F and G return nonzero and H returns 0, while A is 1, Z is 0
// and B is 5. The short-circuit cases rely on those truth values.
class Evaluator : public ExpressionTest {
 protected:
  void SetUp() override {
    function("F", returns(Value::number(1)));
    function("G", returns(Value::number(2)));
    function("H", returns(Value::number(0)));
    variable("A", Value::number(1));
    variable("Z", Value::number(0));
    variable("B", Value::number(5));
  }
};

// Each text with the log it leaves: reads, calls and reports in order.
TEST_F(Evaluator, SideEffectsComeInScanOrder) {
  // Each case holds a text and its full log, and the failure message sits where the evaluator
  // gives up. In "F() + 1E3 + G()" both calls are made before the malformed literal is reported.
  // In "A + NOPE + F()" the unknown name is reported and F is still called, with no failure entry.
  // In "UNKNOWN() + F()" the call seam's refusal is reported, F is still called, and only then
  // does the evaluation fail.
  struct Case { const char* text; Log log; } cases[] = {
      {"F() + G() * H()", {"call F", "call G", "call H"}},
      {"F() G()", {"call F", kFailed}},
      {"F() + ", {"call F", kFailed}},
      {"F() + (G() ", {"call F", "call G", kFailed}},
      {"F() + 1E3 + G()", {"call F", "call G", kFailed}},
      {"7 MOD 0 + F()", {"call F", kFailed}},
      {"F() + \"open", {"call F", kFailed}},
      {"F() + G(1", {"call F", kFailed}},
      {"A + NOPE + F()", {"read A", "read NOPE", "report It isn't defined: NOPE", "call F"}},
      {"F(G(), H())", {"call F", "call G", "call H"}},
      {"UNKNOWN() + F()", {"call UNKNOWN", "report SyntaxError-25", "call F", kFailed}},
      {"F() ) + G()", {"call F", kFailed}},
      {"1, F()", {kFailed}},
  };
  for (const auto& c : cases) {
    // The log lives on the fixture and eval never clears it, so leftovers from the previous case
    // would come before the expected entries.
    log.clear();
    eval(c.text);
    // Streaming the text names the failing case in the test output.
    EXPECT_EQ(log, c.log) << c.text;
  }
}

// With this flag set, the fixture's report advances frame.position, which statementPosition
// returns. The expected log shows that after the first report, neither F nor A is reached.
TEST_F(Evaluator, TryHandlerMovingOnAbandonsTheRest) {
  // A report that TRY handles moves the running statement: nothing more is
  // read or called, and the evaluation fails without a message of its own.
  tryHandlerMovesStatement = true;
  Value v = eval("NOPE + F() + A");
  EXPECT_FALSE(ok);
  // A failed evaluation leaves the value shown as "kind 17:0", as every failure in these tests
  // does.
  EXPECT_EQ(show(v), "kind 17:0");
  EXPECT_EQ(log, (Log{"read NOPE", "report It isn't defined: NOPE"}));
}

TEST_F(Evaluator, FailedReadSetsTheFrameFlag) {
  // The fixture's read returns NotFound for NOPE without touching the frame, so the flag checked
  // next is set by the evaluator's own handling of NotFound.
  eval("NOPE");
  EXPECT_TRUE(frame.readFailed);
  EXPECT_TRUE(ok);  // the reader reported; the evaluator's own steps did not fail
}

// Results follow the operators once everything is evaluated: "A = 1 AND F()" is True AND 1, which
// shows as "1". A skipped AND gives bool:False and a skipped OR gives bool:True. Only "call"
// entries are compared, so reads of A, Z and B do not matter.
TEST_F(Evaluator, ShortCircuit) {
  struct Case { const char* text; const char* result; Log calls; } cases[] = {
      {"A = 0 AND F()", "bool:False", {}},
      {"A = 1 AND F()", "1", {"call F"}},
      {"A = 0 AND F() OR B", "5", {"call F"}},   // an OR anywhere: AND never skips
      {"A OR F()", "bool:True", {}},
      {"Z OR F()", "1", {"call F"}},
      {"A OR F() XOR 1", "0", {}},                 // only the deciding operand is skipped
      {"A OR F() AND G()", "bool:True", {}},
      {"Z AND F() + G()", "bool:False", {}},
      {"(A OR F())", "1", {"call F"}},            // not inside parentheses
      {"F() OR G()", "bool:True", {"call F"}},
      {"H() AND G() AND F()", "bool:False", {"call H"}},
      {"A OR (F() + 1E3)", "kind 17:0", {}},       // a skipped operand still fails on its syntax
      {"A OR (F() + 7 MOD 0)", "bool:True", {}},   // but not on what evaluating it would do
  };
  // Short-circuiting needs both this option and the request flag passed to eval, as the next test
  // checks.
  options.shortCircuit = true;
  for (const auto& c : cases) {
    log.clear();
    Value v = eval(c.text, true);
    Log calls;
    // Keep only the call entries; read and report entries are dropped.
    std::copy_if(log.begin(), log.end(), std::back_inserter(calls), [](const std::string& s) {
      return s.starts_with("call");
    });
    EXPECT_EQ(show(v), c.result) << c.text;
    EXPECT_EQ(calls, c.calls) << c.text;
  }
}

// Each half turns off one of the two switches and checks that F is still called exactly once.
TEST_F(Evaluator, ShortCircuitNeedsOptionAndRequest) {
  options.shortCircuit = false;
  eval("A = 0 AND F()", true);
  EXPECT_EQ(std::count(log.begin(), log.end(), "call F"), 1);
  options.shortCircuit = true;
  log.clear();
  eval("A = 0 AND F()", false);
  EXPECT_EQ(std::count(log.begin(), log.end(), "call F"), 1);
}

TEST_F(Evaluator, IndexedNames) {
  // ARR indexes from 0, so "ARR[A]" with A = 1 gives "y".
  variable("ARR", makeList({Value::text(u"x"), Value::text(u"y")}));
  // Each dimension here holds two elements, which the flat positions bear out. GRID[1][1] flattens
  // to 1*2+1 = 3, where 42 is stored.
  Value grid = makeArray({{0, 2}, {0, 2}});
  grid.arrayForWrite().at(3) = Value::number(42);
  variable("GRID", grid);
  EXPECT_EQ(show(eval("ARR[A]")), "text:y");
  EXPECT_EQ(show(eval("ARR[A - 1] + ARR[1]")), "text:xy");
  EXPECT_EQ(show(eval("GRID[1][1]")), "42");
  // Comma-separated indices and chained brackets reach the same element.
  EXPECT_EQ(show(eval("GRID[1, 1]")), "42");
  // An empty bracket pair yields the first element, as the expected "text:x" shows.
  EXPECT_EQ(show(eval("ARR[]")), "text:x");
  Value five = makeArray({{0, 2}, {0, 2}, {0, 2}, {0, 2}, {0, 2}});
  five.arrayForWrite().at(31) = Value::number(5);
  variable("FIVE", five);
  // Five indices of 1 flatten to 1+2+4+8+16 = 31, the last element of the 2x2x2x2x2 array.
  EXPECT_EQ(show(eval("FIVE[1][1][1][1][A]")), "5");

  log.clear();
  eval("ARR[5]");
  // flatIndex rejects 5, so the fixture reports ExceededArray and returns Failed. The evaluator
  // adds no failure message of its own.
  EXPECT_EQ(log, (Log{"read ARR[5]", "report It exceeded array: ARR"}));

  // An index that fails reports once and fails the read; the store is not asked.
  log.clear();
  // Reset first, so the assertion below proves that this evaluation set the flag.
  frame.readFailed = false;
  // The MOD fault inside the index is reported before the variable seam is asked, so the log holds
  // no "read" entry.
  Value v = eval("ARR[7 MOD 0]");
  EXPECT_EQ(log, (Log{kFailed}));
  EXPECT_EQ(show(v), "kind 17:0");
  EXPECT_TRUE(frame.readFailed);
}

TEST_F(Evaluator, IndexSuffixOnAWholeResult) {
  // SPLIT ignores its arguments and always returns the two-element list.
  function("SPLIT", [](std::vector<Value>& args, Value& r) {
    r = makeList({Value::text(u"a"), Value::text(u"b")});
    return true;
  });
  EXPECT_EQ(show(eval("SPLIT(\"a,b\", \",\")[1]")), "text:b");
  EXPECT_TRUE(ok);
  // The suffix is accepted only when it ends the text. When an operator follows it, the evaluation
  // fails, and so do an out-of-range index and indexing a number.
  eval("SPLIT(\"a,b\", \",\")[1] + \"x\"");
  EXPECT_FALSE(ok);
  eval("SPLIT(\"a,b\", \",\")[2]");
  EXPECT_FALSE(ok);
  eval("F()[0]");  // not an array
  EXPECT_FALSE(ok);
}

TEST_F(Evaluator, MembersAndModules) {
  // OBJ is not a registered module, so OBJ.NAME goes to the member seam.
  members[u"OBJ.NAME"] = Value::text(u"n");
  // Only the presence of a key in modules matters; isModuleName ignores the mapped int.
  modules[u"M"] = 1;
  variable("M.X", Value::number(3));
  EXPECT_EQ(show(eval("OBJ.NAME")), "text:n");
  // Because M is a module, M.X goes to the variable seam under its full dotted reference.
  EXPECT_EQ(show(eval("M.X + 1")), "4");
  EXPECT_EQ(log.back(), "read M.X");

  // .X goes to the module when WITH names one, else to the object.
  log.clear();
  // frame.with is what withTarget returns to the evaluator.
  frame.with = Value::text(u"M");
  eval(".X");
  EXPECT_EQ(log.front(), "read .X");
  log.clear();
  frame.with = Value::text(u"OBJ");
  eval(".X");
  EXPECT_EQ(log.front(), "member .X");

  // THIS. inside module code is a module member; two periods never are.
  log.clear();
  // With frame.module set, THIS.X is read through the variable seam. M.X.Y still goes to the
  // member seam even though M is a module.
  frame.module = u"M";
  eval("THIS.X");
  EXPECT_EQ(log.front(), "read THIS.X");
  log.clear();
  eval("M.X.Y");
  EXPECT_EQ(log.front(), "member M.X.Y");
}

TEST_F(Evaluator, FailedComReadGivesErrValue) {
  log.clear();
  // The member seam fails with "Unknown name". The evaluator reports it with the COM_Error:
  // prefix, calls noteError and carries on with an error value. That value is -999999, as the
  // second half shows, plus 1 gives -999998.
  Value v = eval("OBJ.MISSING + 1");
  EXPECT_TRUE(ok);
  EXPECT_EQ(show(v), "-999998");
  EXPECT_TRUE(comErrorFlag);
  EXPECT_EQ(log, (Log{"member OBJ.MISSING", "report COM_Error:Unknown name"}));

  // When errorsIgnored returns true, the failed read yields the same value without a report.
  comErrorsIgnored = true;
  log.clear();
  EXPECT_EQ(show(eval("OBJ.MISSING")), "kind 3:-999999");
  EXPECT_EQ(log, (Log{"member OBJ.MISSING"}));
}

TEST_F(Evaluator, CallSitesCarryArguments) {
  const CallSite* seen = nullptr;
  auto parsed = parseExpression(u"F(1, \"a,b\", G(2, 3), ARR[1, 2])");
  // Recorder replaces only the call seam and never evaluates the arguments, so G is not called and
  // only the site is captured.
  struct Recorder : NoCalls {
    const CallSite** seen;
    bool call(const CallSite& site, EvalContext&, Value&) override {
      *seen = &site;
      return true;
    }
  } recorder;
  recorder.seen = &seen;
  // The slots are frame, then the variable, constant, call, member and reporter seams, then
  // options; the fourth is the call seam.
  EvalContext c{frame, *this, *this, recorder, *this, *this, options};
  Value out;
  ASSERT_TRUE(evaluate(*parsed, c, false, out));
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->name, u"F");
  // Argument texts are split only at top-level commas. The commas inside the quoted "a,b", inside
  // G(2, 3) and inside ARR[1, 2] stay within their arguments.
  EXPECT_EQ(seen->argumentTexts, (std::vector<Text>{u"1", u"\"a,b\"", u"G(2, 3)", u"ARR[1, 2]"}));
  EXPECT_EQ(seen->arguments.size(), 4u);
  // An empty argument list still parses as a Call node.
  EXPECT_EQ(parseExpression(u"F()")->root->kind, NodeKind::Call);
}

TEST_F(Evaluator, StandInsReportClearly) {
  NoCalls calls;
  NoMembers com;
  EvalContext c{frame, *this, *this, calls, com, *this, options};
  Value out;
  EXPECT_FALSE(evaluate(*parseExpression(u"F(1)"), c, false, out));
  EXPECT_EQ(reports.front(), "Function calls are not available here: F(1)");
  reports.clear();
  EXPECT_TRUE(evaluate(*parseExpression(u"OBJ.P"), c, false, out));
  EXPECT_EQ(reports.front(), "COM_Error:COM objects are not available here: OBJ.P");
  EXPECT_TRUE(com.errorFlag());
}

TEST_F(Evaluator, OutOfMemoryIsAnError) {
  // The bad_alloc thrown from inside a function call is caught and turned into a reported failure.
  // English is selected so the message text is predictable.
  function("HUGE", [](std::vector<Value>&, Value&) -> bool { throw std::bad_alloc(); });
  setUiLanguage(Language::English);
  Value v = eval("1 + HUGE()");
  EXPECT_FALSE(ok);
  EXPECT_EQ(show(v), "kind 17:0");
  EXPECT_EQ(reports, std::vector<std::string>{"Out of memory"});
}

TEST_F(Evaluator, EmptyAndBlankTexts) {
  // An empty or all-blank text succeeds and yields an empty value.
  for (const char* text : {"", "   "}) {
    Value v = eval(text);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(v.isEmpty());
  }
}

TEST_F(Evaluator, MalformedTextsFailCleanly) {
  for (const char* text : {"(", ")", "+", "-", "*", "1 +", "( 1 + 2", "1 2", "!", "!!X", "F(", "\"",
                           "1 = = 2", "AND", "1 <> > 2", "$", "$$", "1E", ",", "A]", "[1]", "A[1]X]", "A[\"x]", "<>", "-(", "(()",
                           "\xE3\x81\x82 +", "1 MOD", "MOD 1"}) {
    // Cleared per text, so the check below cannot be satisfied by an earlier case's report.
    reports.clear();
    Value v = eval(text);
    EXPECT_FALSE(ok) << text;
    EXPECT_FALSE(reports.empty()) << text;
  }
  // Broken brackets leave a name nobody knows.
  for (const char* text : {"A[1", "A[1]X"}) {
    log.clear();
    eval(text);
    EXPECT_EQ(log.back(), "report It isn't defined: " + std::string(text)) << text;
  }
}

TEST_F(Evaluator, DeepNestingIsBounded) {
  // The depths tested are one below the limit, one above it and far beyond it. Texts below the
  // limit evaluate to 1, and the others fail with exactly one report.
  for (int depth : {kMaxExpressionNesting - 1, kMaxExpressionNesting + 1, 10000}) {
    std::string text = std::string(depth, '(') + "1" + std::string(depth, ')');
    reports.clear();
    Value v = eval(text);
    if (depth < kMaxExpressionNesting) {
      EXPECT_TRUE(ok) << depth;
      EXPECT_EQ(show(v), "1");
    } else {
      EXPECT_FALSE(ok) << depth;
      EXPECT_EQ(reports, std::vector<std::string>{"The expression is nested too deeply"});
    }
  }
  // Calls and indices count too; a long flat sum does not.
  std::string calls;
  // 10000 nested calls fail as well.
  for (int i = 0; i < 10000; ++i) calls += "F(";
  eval(calls + "1" + std::string(10000, ')'));
  EXPECT_FALSE(ok);
  std::string mixed;
  // 60 repetitions open 120 levels, one per parenthesis and one per call.
  for (int i = 0; i < 60; ++i) mixed += "(F(";
  eval(mixed + "1" + std::string(120, ')'));
  EXPECT_FALSE(ok);
  EXPECT_EQ(reports.back(), "The expression is nested too deeply");
  std::string sum = "1";
  // A flat chain of additions does not nest: 100000 additions of 1 to the leading 1 give 100001.
  for (int i = 0; i < 100000; ++i) sum += " + 1";
  EXPECT_EQ(show(eval(sum)), "100001");
  std::string indices = "A";
  // 5000 nested index brackets also exceed the limit.
  for (int i = 0; i < 5000; ++i) indices += "[A";
  eval(indices + std::string(5000, ']'));
  EXPECT_FALSE(ok);
}

TEST_F(Evaluator, CheckMode) {
  struct Checker : StaticCheckSeam {
    Log seen;
    void checkName(const NameReference& site, EvalContext&) override { seen.push_back("name " + toUtf8(site.reference)); }
    void checkMember(TextView reference, EvalContext&) override { seen.push_back("member " + toUtf8(reference)); }
    void checkCall(const CallSite& site, EvalContext&) override { seen.push_back("call " + toUtf8(site.text)); }
  } checker;
  EvalContext c = context();
  // With check set, evaluate hands names, calls and members to the checker in scan order instead
  // of reading or calling, which is why log stays empty.
  c.check = &checker;
  Value out;
  EXPECT_TRUE(evaluate(*parseExpression(u"NOPE MOD Z + F(1) + OBJ.P"), c, false, out));
  EXPECT_EQ(checker.seen, (Log{"name NOPE", "name Z", "call F(1)", "member OBJ.P"}));
  EXPECT_TRUE(log.empty());
  // A syntax failure in check mode reports the check message, which differs from kFailed.
  EXPECT_FALSE(evaluate(*parseExpression(u"1 +"), c, false, out));
  EXPECT_EQ(reports, std::vector<std::string>{"expression is wrong. or a type isn't correct."});
}

TEST_F(Evaluator, MessagesInBothLanguages) {
  // With the second argument true the message comes in Japanese, and false gives English; ComError
  // puts the detail after "COM_Error:".
  EXPECT_EQ(expressionMessage(ExpressionMessage::EvaluationFailed, true, {}), u"型が合っていない or オーバーフロー");
  EXPECT_EQ(expressionMessage(ExpressionMessage::CheckFailed, true, {}), u"式がおかしい or 型が合っていない");
  EXPECT_EQ(expressionMessage(ExpressionMessage::ComError, false, u"x"), u"COM_Error:x");
}

TEST_F(Evaluator, CacheParsesOnce) {
  ExpressionCache cache;
  // The cache is keyed by the exact text, so the same text returns the same Expression object and
  // a different text parses anew.
  const Expression& first = cache.get(u"A + 1");
  EXPECT_EQ(&cache.get(u"A + 1"), &first);
  EXPECT_NE(&cache.get(u"A + 2"), &first);
  EvalContext c = context();
  Value out;
  ASSERT_TRUE(evaluate(first, c, false, out));
  // A parsed expression keeps no values: changing A to 10 makes the cached "A + 1" give 11.
  variables[u"A"] = Value::number(10);
  ASSERT_TRUE(evaluate(cache.get(u"A + 1"), c, false, out));
  EXPECT_EQ(show(out), "11");
  c.cache = &cache;
  // With c.cache set, evaluateText parses through the cache, which adds the third entry.
  ASSERT_TRUE(evaluateText(u"A * 3", c, false, out));
  EXPECT_EQ(show(out), "30");
  EXPECT_EQ(cache.size(), 3u);
}

TEST_F(Evaluator, AppendingTextReusesTheBuffer) {
  Value left = Value::text(u"abc");
  // The reserve gives room for the appended character, so an unchanged data pointer shows that Add
  // appended in place rather than building a new text.
  left.textForWrite().reserve(64);
  const char16_t* before = left.textPayload().data();
  OperatorOptions o;
  ASSERT_TRUE(applyArithmetic(BinaryOp::Add, left, Value::text(u"d"), o));
  EXPECT_EQ(left.textPayload(), u"abcd");
  EXPECT_EQ(left.textPayload().data(), before);
}

}  // namespace
}  // namespace vorn::testing
