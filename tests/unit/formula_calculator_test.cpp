// The formula calculator: tokens, every level of the grammar, the functions,
// each error with its message, and the control word's rounding and masks.
#include <gtest/gtest.h>
#include "platform/language.h"
#include <cmath>
#include <random>
#include <vector>
#include "platform/codepage.h"
#include "values/formula_calculator.h"
#include "values/formula_tokens.h"

namespace vorn::formula {
namespace {

// Error texts are compared exactly with Outcome::errors. kTerm marks faults raised in *, / or MOD,
// and kKansuu marks faults inside a function call; either is prefixed to a floating-point fault
// text in the tables below.
constexpr char16_t kMismatch[] = u"計算式に矛盾あり";
constexpr char16_t kParen[] = u"()の括りに矛盾あり";
constexpr char16_t kInFunction[] = u"kukonidat関数内に矛盾あり";
const Text kTerm = u"UUM->FEnzanKisan->term：";
const Text kKansuu = u"UUM->FEnzanKisan->kansuu：";
const Text kInvalid = u"Invalid floating point operation";
const Text kZeroDivide = u"Floating point division by zero";
const Text kOverflow = u"Floating point overflow";

// Collects tokens until Scanner::next returns an empty text, so an empty or all-blank formula
// yields no tokens.
std::vector<Text> tokensOf(TextView text) {
  Scanner scanner(text);
  std::vector<Text> tokens;
  for (Text t = scanner.next(); !t.empty(); t = scanner.next()) tokens.push_back(t);
  return tokens;
}

// A sign after E belongs to the number ("1E+3" is one token), but "5-3" splits. The pairs >=, <>
// and <= are single tokens, while "=>" is two. Blanks only separate, so "1 .5" gives two tokens.
TEST(FormulaScanner, TokenTable) {
  struct Case { const char16_t* text; std::vector<Text> tokens; } cases[] = {
      {u"1E+3", {u"1E+3"}},
      {u"1.5E-3*2", {u"1.5E-3", u"*", u"2"}},
      {u"5-3", {u"5", u"-", u"3"}},
      {u"5E3", {u"5E3"}},
      {u"A>=B<>C<=D", {u"A", u">=", u"B", u"<>", u"C", u"<=", u"D"}},
      {u"=>", {u"=", u">"}},
      {u"IIF(1,2)", {u"IIF", u"(", u"1", u",", u"2", u")"}},
      {u"  X   Y  ", {u"X", u"Y"}},
      {u"1 .5", {u"1", u".5"}},
      {u"$FF+1", {u"$FF", u"+", u"1"}},
      // A hexadecimal number ending in E takes a following sign and digits.
      {u"$1E-3", {u"$1E-3"}},
      {u"WW=1 AND HH=9", {u"WW", u"=", u"1", u"AND", u"HH", u"=", u"9"}},
      {u"\u3042\u3044", {u"\u3042", u"\u3044"}},
      {u"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(tokensOf(c.text), c.tokens) << toUtf8(c.text);
}

// parseNumber takes a sign, a leading dot and an exponent, but not a trailing dot or a bare
// exponent. Underflow becomes 0, while overflow fails. $ hex is read as a 64-bit pattern, so
// sixteen Fs give -1 and seventeen digits fail.
TEST(FormulaNumber, LiteralTable) {
  struct Case { const char16_t* text; bool ok; double value; } cases[] = {
      {u"0", true, 0},          {u"42", true, 42},      {u"1.5", true, 1.5},
      {u".5", true, 0.5},       {u"-2", true, -2},      {u"+2", true, 2},
      {u"1E3", true, 1000},     {u"1E+3", true, 1000},  {u"25E-1", true, 2.5},
      {u"$FF", true, 255},      {u"$ff", true, 255},    {u"$FFFFFFFFFFFFFFFF", true, -1},
      {u"$7FFFFFFFFFFFFFFF", true, 9223372036854775807.0},
      {u"1E-400", true, 0},     {u"0.0000E+999999", true, 0},
      {u"1E400", false, 0},     {u"1000000E99999999999999999", false, 0},
      {u"1.", false, 0},        {u".", false, 0},       {u"", false, 0},
      {u"$", false, 0},         {u"$G", false, 0},      {u"$10000000000000000", false, 0},
      {u"1E", false, 0},        {u"1E+", false, 0},     {u"1.2.3", false, 0},
      {u"INF", false, 0},       {u"NAN", false, 0},     {u"1X", false, 0},
      {u"$1E-3", false, 0},
  };
  for (const auto& c : cases) {
    double value = -1;
    EXPECT_EQ(parseNumber(c.text, value), c.ok) << toUtf8(c.text);
    // A value is compared only for accepted texts; for refused ones the output is not checked.
    if (c.ok) {
      EXPECT_EQ(value, c.value) << toUtf8(c.text);
    }
  }
}

// Worked cases: "7.5 MOD 2" rounds 7.5 to the even 8, leaving 0, and "6.5 MOD 4" rounds to 6,
// leaving 2. "1<2<1" chains left to right: (1<2)=1, then 1<1=0. In "1 | 2 & 3", & goes first:
// 2&3=2, then 1|2=3. "-5 & 3" is 3 in two's complement. Division by zero gives 0 with no error.
TEST(FormulaCalculator, ValueTable) {
  struct Case { const char16_t* formula; double value; } cases[] = {
      // sum and term, left to right
      {u"1+2*3", 7}, {u"(1+2)*3", 9}, {u"10-4-3", 3}, {u"100/10/5", 2}, {u"2*3/4", 1.5},
      {u"7/2", 3.5}, {u"5/0", 0}, {u"0/0", 0}, {u"-5+2", -3}, {u"+5", 5}, {u"2--3", 5},
      {u"2*-3", -6},
      // MOD: rounded to nearest even, sign of the dividend, same level as *
      {u"7 MOD 3", 1}, {u"-7 MOD 3", -1}, {u"7 MOD -3", 1}, {u"7.5 MOD 2", 0},
      {u"6.5 MOD 4", 2}, {u"1+7 MOD 3", 2}, {u"2*7 MOD 4", 2}, {u"5 MOD -1", 0},
      {u"-9223372036854775808 MOD -1", 0},
      // comparisons and their chains
      {u"2=2", 1}, {u"2=3", 0}, {u"1<2", 1}, {u"2<1", 0}, {u"2>1", 1}, {u"1>=1", 1},
      {u"1<=0", 0}, {u"1<>2", 1}, {u"2<>2", 0}, {u"1<2<1", 0}, {u"3>2>1", 0},
      {u"1+1=2", 1},
      // !
      {u"!0", 1}, {u"!5", 0}, {u"!(1=2)", 1}, {u"!0+1", 2},
      // & and |, truncated; & binds tighter than |, comparisons tighter than both
      {u"5 & 3", 1}, {u"5 | 3", 7}, {u"5 AND 3", 1}, {u"5 OR 3", 7}, {u"1 | 2 & 3", 3},
      {u"-5 & 3", 3}, {u"2.9 | 0", 2}, {u"-2.9 | 0", -2}, {u"1 OR 0 AND 0", 1},
      {u"2=2 & 3=3", 1},
      // the scheduler's calendar condition after its replacement
      {u"3=1 AND 9=9", 0}, {u"1=1 AND 9=9", 1}, {u"1=1 AND 8=9", 0},
      // literals
      {u"$FF", 255}, {u"$ff", 255}, {u"$10+1", 17}, {u"1E+3", 1000}, {u"1E3", 1000},
      {u"1.5E-3", 0.0015}, {u"2.5E+2*2", 500}, {u".5", 0.5}, {u"1E308", 1e308},
      {u"99999999999999999999", 1e20}, {u"1E30 > 1E29", 1},
      // functions
      {u"IIF(1,2,3)", 2}, {u"IIF(0,2,3)", 3}, {u"ABS(-2.5)", 2.5}, {u"ZCUT(-5)", 0},
      {u"ZCUT(3.5)", 3.5}, {u"INT(-2.7)", -2}, {u"INT(2.7)", 2}, {u"ROUND(2.5)", 2},
      {u"ROUND(3.5)", 4}, {u"ROUND(-2.5)", -2}, {u"ROUND(2.6)", 3}, {u"SQRT(16)", 4},
      {u"POWER(2,10)", 1024}, {u"SIN(0)", 0}, {u"COS(0)", 1}, {u"TAN(0)", 0},
      {u"EXP(0)", 1}, {u"LN(1)", 0}, {u"LOGN(2,8)", 3}, {u"LOGN(8,2)", 1.0 / 3},
      {u"ABS(IIF(1,-2,3))", 2}, {u"POWER(2, 1+2)", 8}, {u"IIF(1<2, 10, 20)*2", 20},
      // case and blanks
      {u"  iif( 1 , 2 , 3 )  ", 2}, {u"5 mod 3", 2}, {u"1 or 2", 3},
      // nothing at all
      {u"", 0}, {u"   ", 0},
  };
  for (const auto& c : cases) {
    Outcome outcome = evaluate(c.formula);
    // googletest evaluates the streamed errors[0] only when the expectation fails, that is, when
    // errors is non-empty.
    EXPECT_TRUE(outcome.errors.empty()) << toUtf8(c.formula) << ": " << toUtf8(outcome.errors[0]);
    EXPECT_EQ(outcome.value, c.value) << toUtf8(c.formula);
  }
}

// Every faulty formula must give kErrorResult and exactly these messages in order. Parsing goes on
// after an error, so "ABS 5" yields two. "5 MOD 0.4" rounds the divisor to 0. 9223372036854775808
// is 2^63, one past the largest signed 64-bit integer.
TEST(FormulaCalculator, ErrorTable) {
  struct Case { const char16_t* formula; std::vector<Text> errors; } cases[] = {
      {u"IIF(1,2)", {u"IIF引数エラー"}},
      {u"ABS()", {u"ABS引数エラー"}},
      {u"LOGN(2)", {u"LOGN引数エラー"}},
      {u"2 3", {kMismatch}},
      {u"1 2 3", {kMismatch}},
      {u"-(5)", {kMismatch, kMismatch}},
      {u"(1+2", {kParen}},
      {u"((1)", {kParen}},
      {u"1)", {kMismatch}},
      {u"ABS 5", {kInFunction, kMismatch}},
      {u"ABS(5", {kInFunction}},
      {u"ABS(5 6)", {kInFunction, kMismatch}},
      {u"FOO(1)", {kMismatch}},
      {u"1+", {kMismatch}},
      {u"*", {kInFunction}},
      {u"!!0", {kInFunction, kMismatch}},
      {u"@#%", {kInFunction, kMismatch}},
      {u"1.", {kMismatch}},
      {u"1E400", {kMismatch}},
      {u"$", {kMismatch}},
      {u"$12345678901234567", {kMismatch}},
      {u"$E-3", {kMismatch}},
      {u"X", {kInFunction}},
      {u"1 +\t2", {kInFunction, kMismatch}},
      // faults inside a term
      {u"5 MOD 0", {kTerm + u"Division by zero"}},
      {u"5 MOD 0.4", {kTerm + u"Division by zero"}},
      {u"1E30 MOD 3", {kTerm + kInvalid}},
      {u"3 MOD 1E30", {kTerm + kInvalid}},
      {u"1E308*10", {kTerm + kOverflow}},
      {u"1E300/1E-300", {kTerm + kOverflow}},
      // faults elsewhere
      {u"1E308+1E308", {kOverflow}},
      {u"1E30 & 1", {kInvalid}},
      {u"1 | -1E30", {kInvalid}},
      {u"9223372036854775808 | 0", {kInvalid}},
      // faults inside a function
      {u"SQRT(-1)", {kKansuu + kInvalid}},
      {u"LN(-1)", {kKansuu + kInvalid}},
      {u"LN(0)", {kKansuu + kZeroDivide}},
      {u"LOGN(1,5)", {kKansuu + kZeroDivide}},
      {u"EXP(1000)", {kKansuu + kOverflow}},
      {u"POWER(10,400)", {kKansuu + kOverflow}},
      // errors keep parsing: both are found
      {u"SQRT(-1)+IIF(1)", {kKansuu + kInvalid, u"IIF引数エラー"}},
  };
  for (const auto& c : cases) {
    Outcome outcome = evaluate(c.formula);
    EXPECT_EQ(outcome.errors, c.errors) << toUtf8(c.formula);
    EXPECT_EQ(outcome.value, kErrorResult) << toUtf8(c.formula);
  }
}

// Each constant ORs rounding bits into the default word, and ROUND and MOD's rounding follow it.
// ROUND(-2.5) gives -3 downward and -2 upward. "-7.5 MOD 2" rounds to -8 downward, leaving 0, and
// to -7 toward zero, leaving -1 with the dividend's sign.
TEST(FormulaCalculator, ControlWordRounding) {
  constexpr uint16_t kDown = kDefaultControlWord | 0x0400;
  constexpr uint16_t kUp = kDefaultControlWord | 0x0800;
  constexpr uint16_t kTowardZero = kDefaultControlWord | 0x0C00;
  struct Case { const char16_t* formula; uint16_t word; double value; } cases[] = {
      {u"ROUND(2.5)", kDown, 2},        {u"ROUND(2.5)", kUp, 3},
      {u"ROUND(2.5)", kTowardZero, 2},  {u"ROUND(-2.5)", kDown, -3},
      {u"ROUND(-2.5)", kUp, -2},        {u"ROUND(-2.5)", kTowardZero, -2},
      {u"7.5 MOD 2", kTowardZero, 1},   {u"-7.5 MOD 2", kDown, 0},
      {u"-7.5 MOD 2", kTowardZero, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(evaluate(c.formula, c.word).value, c.value) << toUtf8(c.formula) << " " << c.word;
}

// With every fault masked, floating operations return NaN or an infinity instead of an error.
// Conversions to integers for MOD and & still fail, even when the operand is already infinite or
// NaN.
TEST(FormulaCalculator, MaskedFaultsGiveIeeeValues) {
  constexpr uint16_t kAllMasked = 0x133F;
  EXPECT_TRUE(std::isnan(evaluate(u"SQRT(-1)", kAllMasked).value));
  EXPECT_EQ(evaluate(u"EXP(1000)", kAllMasked).value, INFINITY);
  EXPECT_EQ(evaluate(u"LN(0)", kAllMasked).value, -INFINITY);
  EXPECT_EQ(evaluate(u"1E308*10", kAllMasked).value, INFINITY);
  // Integer conversions have no IEEE value to fall back on.
  EXPECT_EQ(evaluate(u"5 MOD 0", kAllMasked).value, kErrorResult);
  EXPECT_EQ(evaluate(u"1E30 & 1", kAllMasked).value, kErrorResult);
  EXPECT_EQ(evaluate(u"EXP(1000) & 1", kAllMasked).value, kErrorResult);
  EXPECT_EQ(evaluate(u"SQRT(-1) MOD 2", kAllMasked).value, kErrorResult);
}

// Concatenates the piece count times; a count of zero or less gives an empty text.
Text repeated(TextView piece, int count) {
  Text out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// The expected text follows japaneseUi(), so the test passes in either UI language.
Text tooDeep() {
  return japaneseUi() ? u"括弧の入れ子が深すぎます" : u"Parentheses nested too deeply";
}

// 100 bracket levels and 99 ABS levels still evaluate. 10000 levels of any kind, even unclosed
// ones, must give exactly one nesting error and the error value, not a crash.
TEST(FormulaCalculator, DeepNestingIsOneClearError) {
  EXPECT_EQ(evaluate(repeated(u"(", 100) + u"7" + repeated(u")", 100)).value, 7);
  EXPECT_EQ(evaluate(repeated(u"ABS(", 99) + u"-7" + repeated(u")", 99)).value, 7);
  for (const Text& formula : {repeated(u"(", 10000) + u"1" + repeated(u")", 10000),
                              repeated(u"ABS(", 10000) + u"1" + repeated(u")", 10000),
                              repeated(u"(", 10000), repeated(u"IIF(1,", 10000)}) {
    Outcome outcome = evaluate(formula);
    EXPECT_EQ(outcome.errors, std::vector<Text>{tooDeep()});
    EXPECT_EQ(outcome.value, kErrorResult);
  }
}

// 100000 additions sum to 100000. In the comparison chain each step gives 1<2 = 1, so the result
// stays 1. For the garbage text only the error value is checked, not how many messages it
// produces.
TEST(FormulaCalculator, LongFormulasRunFlat) {
  EXPECT_EQ(evaluate(u"0" + repeated(u"+1", 100000)).value, 100000);
  EXPECT_EQ(evaluate(u"1" + repeated(u"<2", 100000)).value, 1);
  // Errors in a long garbage text are counted, never fatal.
  Outcome garbage = evaluate(repeated(u")", 10000));
  EXPECT_EQ(garbage.value, kErrorResult);
}

// The fixed seed makes the 5000 formulas the same on every run, and lengths from 0 to 40 include
// the empty formula.
TEST(FormulaCalculator, RandomTextNeverCrashesAndErrorsAlwaysFail) {
  const char16_t alphabet[] = u"0123456789.$E+-*/()<>=!&|, ABSIFMODRNLQTGXZ\u3042";
  std::mt19937 random(12345);
  // std::size counts the array's terminating zero, so the highest index picked is size − 2, the
  // last real character.
  std::uniform_int_distribution<size_t> pick(0, std::size(alphabet) - 2);
  std::uniform_int_distribution<int> length(0, 40);
  for (int i = 0; i < 5000; ++i) {
    Text formula;
    for (int n = length(random); n > 0; --n) formula.push_back(alphabet[pick(random)]);
    Outcome outcome = evaluate(formula);
    // Only the rule "errors imply the error value" is checked; a formula without errors may give
    // any value.
    if (!outcome.errors.empty()) {
      EXPECT_EQ(outcome.value, kErrorResult) << toUtf8(formula);
    }
  }
}

}  // namespace
}  // namespace vorn::formula
