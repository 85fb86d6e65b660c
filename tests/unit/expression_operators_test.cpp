// Operators, precedence, conversions and literals, each case one expression
// with its expected result ("ERR": the evaluation fails and reports).
#include <algorithm>
#include <cmath>
#include "expression_fixture.h"

namespace vorn::testing {
namespace {

struct Case {
  const char* text;
  const char* expected;
};

// Compared by content through std::string, never by pointer.
const char* kFailed = "ERR";
// The bare message as stored in reports, without the "report " prefix that log entries carry.
const char* kFailedMessage = "a type isn't correct. or overflow.";

class Operators : public ExpressionTest {
 protected:
  // A failure must yield the "kind 17:0" value and exactly one report of kFailedMessage. A success
  // must leave reports empty.
  void expectTable(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      reports.clear();
      Value v = eval(c.text);
      if (std::string(c.expected) == kFailed) {
        EXPECT_FALSE(ok) << c.text << " gave " << show(v);
        EXPECT_EQ(show(v), "kind 17:0") << c.text;
        EXPECT_EQ(reports, std::vector<std::string>{kFailedMessage}) << c.text;
      } else {
        EXPECT_TRUE(ok) << c.text;
        EXPECT_EQ(show(v), c.expected) << c.text;
        EXPECT_TRUE(reports.empty()) << c.text << ": " << (reports.empty() ? "" : reports[0]);
      }
    }
  }
};

TEST_F(Operators, ArithmeticAndPrecedence) {
  // Division by zero gives 0 instead of failing. Results show 15 significant digits, so 1/3 shows
  // fifteen 3s and 0.1 + 0.2 shows 0.3. An exponent needs its sign: "1E3" fails while "1E+3" gives
  // 1000. A 64-bit hex literal wraps, so sixteen F digits give -1. Overflow past the double range
  // fails, and underflow gives 0.
  expectTable({
      {"1 + 2 * 3", "7"},
      {"(1 + 2) * 3", "9"},
      {"10 - 4 - 3", "3"},
      {"2 * 3 MOD 4", "2"},
      {"7 / 2", "3.5"},
      {"7 / 0", "0"},
      {"0 / 0", "0"},
      {"-7 / 0", "0"},
      {"1 / 3 * 3", "1"},
      {"1 / 3", "0.333333333333333"},
      {"0.1 + 0.2", "0.3"},
      {"1E+3", "1000"},
      {"1.5E-3", "0.0015"},
      {"$FF", "255"},
      {"$FFFFFFFFFFFFFFFF", "-1"},
      {"1E3", kFailed},
      {"12AB", kFailed},
      {"1.", kFailed},
      {"1E+400", kFailed},
      {"1E+308 * 10", kFailed},
      {"1E+308 + 1E+308", kFailed},
      {"-1E+308 - 1E+308", kFailed},
      {"1E+308 / 1E-10", kFailed},
      {"1E-320 * 1E-10", "0"},
      {"2 * -3", "-6"},
      {"1 - -5", "6"},
      {"--5", kFailed},
      {"+5", "5"},
  });
}

TEST_F(Operators, Modulo) {
  // Operands are rounded to integers first, with halves going to even: 2.5 becomes 2 and 3.5
  // becomes 4. The result takes the dividend's sign. A divisor that rounds to 0 fails, and an
  // operand beyond 64-bit range fails too.
  expectTable({
      {"7 MOD 2", "1"},
      {"-7 MOD 2", "-1"},
      {"7 MOD -2", "1"},
      {"2.5 MOD 10", "2"},
      {"3.5 MOD 10", "4"},
      {"7 MOD 0", kFailed},
      {"7 MOD 0.4", kFailed},  // 0.4 rounds to 0
      {"\"7\" MOD 4", "3"},
      {"-9223372036854775808 MOD -1", "0"},
      {"1E+19 MOD 3", kFailed},
      {"\"x\" MOD 3", kFailed},
  });
}

TEST_F(Operators, ModuloFollowsTheRoundingBits) {
  // Each row ORs one rounding mode into the default word. Only the upward mode turns 2.5 into 3,
  // so the result changes from 2 to 3.
  struct Row { uint16_t word; const char* expected; } rows[] = {
      {kDefaultControlWord, "2"},                 // 2.5 to even
      {uint16_t(kDefaultControlWord | 0x0400), "2"},  // down
      {uint16_t(kDefaultControlWord | 0x0800), "3"},  // up
      {uint16_t(kDefaultControlWord | 0x0C00), "2"},  // toward zero
  };
  for (const auto& row : rows) {
    options.controlWord = row.word;
    EXPECT_EQ(show(eval("2.5 MOD 10")), row.expected) << row.word;
  }
}

TEST_F(Operators, MaskedFaultsGiveSpecialValues) {
  // With overflow and invalid faults masked, overflow yields INF and the evaluation succeeds.
  options.controlWord = kDefaultControlWord | kOverflowMask | kInvalidMask;
  EXPECT_EQ(show(eval("1E+308 * 10")), "INF");
  EXPECT_TRUE(ok);
  variable("BIG", Value::number(INFINITY));
  // Restored to the default word, so the BIG - BIG case below meets an unmasked invalid fault.
  options.controlWord = kDefaultControlWord;
  // An infinity already there is no new fault; infinity minus itself is.
  EXPECT_EQ(show(eval("BIG + 1")), "INF");
  eval("BIG - BIG");
  EXPECT_FALSE(ok);
}

TEST_F(Operators, Addition) {
  variable("E", Value());
  variable("N", Value::null());
  variable("B1", Value::bytes("1"));
  variable("B2", Value::bytes("2"));
  variable("BX", Value::bytes("x"));
  variable("COMTRUE", Value::booleanWord(-1));
  variable("I", Value::integer(3));
  variable("ERRV", Value::errorCode(5));
  // + concatenates when either side is text, so "1" + 2 gives "12". TRUE adds as 1, but COMTRUE
  // adds as -1, giving -1 + 1 = 0. Empty acts as 0 beside numbers and as empty text beside texts.
  // Null turns + into concatenation even with numbers, yet fails with -. Byte strings add as
  // numbers when both are numeric and otherwise concatenate, keeping their kind.
  expectTable({
      {"\"1\" + \"2\"", "text:12"},
      {"\"1\" + 2", "text:12"},
      {"1 + \"2\"", "text:12"},
      {"1 + TRUE", "2"},
      {"TRUE + TRUE", "2"},
      {"COMTRUE + 1", "0"},
      {"I + I", "6"},
      {"E + 1", "1"},
      {"E + \"a\"", "text:a"},
      {"E + E", "text:"},
      {"N + \"a\"", "text:a"},
      {"N + 1", "text:1"},
      {"ERRV + \"x\"", "text:ERRORx"},
      {"TRUE + \"x\"", "text:Truex"},
      {"1.5 + \"x\"", "text:1.5x"},
      {"B1 + B2", "3"},
      {"B1 + BX", "kind 256:1x"},
      {"B1 + 2", "3"},
      {"\"3\" - 1", "2"},
      {"\"a\" - 1", kFailed},
      {"E - 1", "-1"},
      {"N - 1", kFailed},
      {"\"2\" * \"3\"", "6"},
  });
}

TEST_F(Operators, StringOperationsGiveStrings) {
  variable("OLE", Value::text(u"o", Kind::OleStr));
  // Every string operation here yields UStr, even from an OleStr operand.
  for (const char* text : {"OLE + \"x\"", "OLE + 1", "1 + OLE"}) {
    EXPECT_EQ(eval(text).code(), code(Kind::UStr)) << text;
  }
  EXPECT_EQ(eval("OLE").code(), code(Kind::OleStr));  // a plain read keeps its kind
}

TEST_F(Operators, ByteStringFlagKeepsByteStringsText) {
  variable("B1", Value::bytes("1"));
  variable("B2", Value::bytes("2"));
  // MARKB leaves frame.byteStrings set, so the next evaluation giving 3 proves that the evaluator
  // clears the flag at its start.
  function("MARKB", [this](std::vector<Value>&, Value& r) {
    frame.byteStrings = true;
    r = Value::bytes("1");
    return true;
  });
  EXPECT_EQ(show(eval("MARKB() + B2")), "kind 256:12");
  EXPECT_EQ(show(eval("B1 + B2")), "3");  // the flag is cleared per evaluation
}

TEST_F(Operators, UnaryMinus) {
  variable("X", Value::number(5));
  variable("S", Value::text(u"4"));
  variable("T", Value::text(u"abc"));
  function("ABS", returns(Value::number(5)));
  // A sign works only directly before a name or literal. Before parentheses or a call the
  // evaluation fails.
  expectTable({
      {"-X", "-5"},
      {"-S", "-4"},
      {"- X", "-5"},
      {"-T", kFailed},
      {"-(X)", kFailed},
      {"-ABS(X)", kFailed},
      {"-\"7\"", "-7"},
      {"-TRUE", "-1"},
  });
  // The call behind a sign is taken as text, never made.
  EXPECT_EQ(std::count(log.begin(), log.end(), "call ABS"), 0);
}

TEST_F(Operators, NotAndLogic) {
  variable("E", Value());
  // "!" takes truthiness and accepts the numeric text "0". It binds tighter than =, and doubling
  // it fails.
  expectTable({
      {"!0", "bool:True"},
      {"!1", "bool:False"},
      {"!E", "bool:True"},
      {"!FALSE", "bool:True"},
      {"!\"0\"", "bool:True"},
      {"!\"abc\"", kFailed},
      {"!!1", kFailed},
      {"!1 = FALSE", "bool:True"},
      {"TRUE AND TRUE", "1"},
      {"3 AND 5", "1"},
      {"5 XOR 3", "6"},
      {"4 OR 1", "5"},
      {"1 = 1 AND 2 = 2", "1"},
      {"1 OR 0 AND 0", "1"},
      {"-1 AND 255", "255"},
      {"1.9 AND 1", "1"},
      {"-1.9 AND -1", "-1"},
      {"1E+19 AND 1", kFailed},
      {"\"x\" OR 1", kFailed},
  });
}

TEST_F(Operators, Comparison) {
  variable("X", Value());
  variable("Y", Value());
  variable("COMTRUE", Value::booleanWord(-1));
  variable("N", Value::null());
  variable("I3", Value::integer(3));
  variable("ARR", makeList({Value::number(1)}));
  expectTable({
      {"2 < 10", "bool:True"},
      {"2 < \"10\"", "bool:False"},
      {"10 = \"10\"", "bool:True"},
      {"\"abc\" = \"ABC\"", "bool:True"},
      {"\"a\" < \"b\"", "bool:True"},
      {"\"\" < \"a\"", "bool:True"},
      {"0.1 + 0.2 = 0.3", "bool:True"},
      {"1 / 3 * 3 = 1", "bool:True"},
      {"0.5 < 1", "bool:True"},
      {"999999999999999 < 1E+15", "bool:True"},
      {"1E+15 + 1 > 1E+15", "bool:False"},  // 15 digits first
      {"-1E+15 - 1 < -1E+15", "bool:False"},
      {"I3 = 3", "bool:True"},
      {"I3 < 2.5", "bool:False"},
      {"TRUE < 2", "bool:True"},
      {"X = 0", "bool:True"},
      {"X = \"\"", "bool:True"},
      {"X = EMPTY", "bool:True"},
      {"X = Y", "bool:True"},
      {"\"\" = EMPTY", "bool:False"},
      {"0 = EMPTY", "bool:False"},
      {"N = NULL", "bool:True"},
      {"N = 0", "bool:False"},
      {"NOTHING = NOTHING", "bool:True"},
      {"COMTRUE = TRUE", "bool:True"},
      {"TRUE = 1", "bool:True"},
      {"COMTRUE = 1", "bool:True"},
      {"COMTRUE = -1", "bool:False"},
      {"FALSE < TRUE", "bool:True"},
      {"TRUE = \"True\"", "bool:True"},
      {"1 < 2 < 3", "bool:True"},
      {"3 > 2 > 1", "bool:False"},
      {"1 <> 2", "bool:True"},
      {"1 >= 1", "bool:True"},
      {"1 <= 0", "bool:False"},
      {"ARR = 1", "bool:False"},
      {"ARR = ARR", kFailed},
      {"\"<#_DBL>\" = \"<#DBL>\"", "bool:True"},
  });
}

// NOTHING, NULL and the word EMPTY compare as values of their own: a text
// spelled like anything they stand for internally is still a text.
TEST_F(Operators, SpecialValuesNeverEqualText) {
  // Each of these variables holds a text, so whatever its spelling, it compares as a text against
  // NOTHING, NULL and EMPTY. The specials also keep an order among themselves: EMPTY, then
  // NOTHING, then NULL. NOTHING sorts below every text, including "".
  variable("X", Value());
  variable("N", Value::null());
  variable("NOTHINGTEXT", Value::text(u"\u0001__NOTHING__"));
  variable("NOTHINGLOWER", Value::text(u"\u0001__nothing__"));
  variable("NULLTEXT", Value::text(u"\u0001__NULL__"));
  variable("EMPTYTEXT", Value::text(u"\u0001__EMPTY__"));
  expectTable({
      {"NOTHINGTEXT = NOTHING", "bool:False"},
      {"NOTHING = NOTHINGTEXT", "bool:False"},
      {"NOTHINGTEXT <> NOTHING", "bool:True"},
      {"NOTHINGLOWER = NOTHING", "bool:False"},
      {"NULLTEXT = NULL", "bool:False"},
      {"NULLTEXT = N", "bool:False"},
      {"EMPTYTEXT = EMPTY", "bool:False"},
      {"EMPTYTEXT = X", "bool:False"},
      {"NOTHINGTEXT = NOTHINGTEXT", "bool:True"},
      // Among themselves and against texts they keep their order.
      {"NOTHING = NOTHING", "bool:True"},
      {"NULL = NULL", "bool:True"},
      {"X = EMPTY", "bool:True"},
      {"NOTHING = NULL", "bool:False"},
      {"EMPTY < NOTHING", "bool:True"},
      {"NOTHING < NULL", "bool:True"},
      {"NOTHING < \"A\"", "bool:True"},
      {"NOTHING > \"\"", "bool:True"},
      {"NULL <> \"\"", "bool:True"},
      {"N < 5", "bool:True"},
      {"NOTHING = 0", "bool:False"},
  });
}

TEST_F(Operators, ComparisonOptions) {
  // sameStr makes text comparison case-sensitive.
  options.sameStr = true;
  EXPECT_EQ(show(eval("\"abc\" = \"ABC\"")), "bool:False");
  options.sameStr = false;
  // By default an arithmetic result is stored rounded, so 0.1 + 0.2 holds exactly 0.3. With
  // roundValue the raw double is kept and = sees the difference.
  options.roundValue = true;
  EXPECT_EQ(show(eval("0.1 + 0.2 = 0.3")), "bool:False");
  EXPECT_EQ(show(eval("0.1 + 0.2")), "0.3");  // written with 15 digits anyway
  EXPECT_EQ(eval("0.1 + 0.2").realPayload(), 0.1 + 0.2);
  options.roundValue = false;
  EXPECT_EQ(eval("0.1 + 0.2").realPayload(), 0.3);
}

TEST_F(Operators, LargeIntegersFromComCompareExactly) {
  // 2^53 + 1 has no double, so these int64 values must be compared without converting them to
  // double.
  variable("P", Value::int64((int64_t(1) << 53) + 1));
  variable("Q", Value::int64(int64_t(1) << 53));
  EXPECT_EQ(show(eval("P > Q")), "bool:True");
  EXPECT_EQ(show(eval("P = Q")), "bool:False");
}

TEST_F(Operators, HugeNumbers) {
  // Long literals show 15 significant digits. Up to 32 digits without a period are accepted, and
  // 33 fail. 1E-400 underflows to 0. The largest int64 becomes 2^63 as a double, which is out of
  // range for AND.
  expectTable({
      {"1E+308", "1E308"},
      {"123456789012345678", "1.23456789012346E17"},
      {"99999999999999999999999999999999", "1E32"},
      {"999999999999999999999999999999999", kFailed},  // past 32 digits without a period
      {"1E-400", "0"},
      {"9223372036854775807 AND 1", kFailed},          // 2^63 after rounding to double
      {"$7FFFFFFFFFFFFFFF", "9.22337203685478E18"},
  });
}

TEST_F(Operators, SpecialCharacters) {
  variable("FROMFILE", Value::text(u"a<#CR>b<#TAB>c<#DBL>"));
  // A stored text's <#...> sequences are converted when read. In literals the underscored form is
  // converted.
  EXPECT_EQ(eval("FROMFILE").textPayload(), u"a\r\nb\tc\"");
  EXPECT_EQ(eval("\"x<#_CR>y\"").textPayload(), u"x\r\ny");
  // specialChar leaves stored texts untouched, but underscored forms in literals still convert,
  // and a lowercase spelling is never recognized.
  options.specialChar = true;
  EXPECT_EQ(eval("FROMFILE").textPayload(), u"a<#CR>b<#TAB>c<#DBL>");
  EXPECT_EQ(eval("\"x<#_TAB>y<#_DBL>\"").textPayload(), u"x\ty\"");
  EXPECT_EQ(eval("\"<#cr>\"").textPayload(), u"<#cr>");
}

TEST_F(Operators, StringLiterals) {
  // The doubled quote stays as two quote characters.
  EXPECT_EQ(eval("\"ab\"\"\"").textPayload(), u"ab\"\"");
  EXPECT_EQ(eval("\"\"").textPayload(), u"");
  // The parsed literal is shared with the result, never changed through it.
  auto parsed = parseExpression(u"\"a\" + \"b\"");
  EvalContext c = context();
  // The same parsed tree is evaluated twice. The second "ab" shows that the first concatenation
  // did not append into the shared literal "a".
  for (int i = 0; i < 2; ++i) {
    Value out;
    ASSERT_TRUE(evaluate(*parsed, c, false, out));
    EXPECT_EQ(out.textPayload(), u"ab");
  }
  eval("\"abc");
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace vorn::testing
