// The numeric group (INT ... ARCTAN), RANDOM and SET8087CW: results, and the
// floating-point faults under each mask of the control word.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <numbers>
#include <thread>
#include "builtins/math/math_messages.h"
#include "builtins/math/numeric_math.h"
#include "builtins_fixture.h"
#include "language_guard.h"
#include "values/convert.h"
#include "values/float_control.h"

namespace vorn::testing {
namespace {

using builtins::BuiltinId;
using builtins::math::computeNumeric;
using builtins::math::MathMessage;
using builtins::math::mathMessage;

// Infinity and a quiet NaN serve as inputs and as expected results.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Control words: the default leaves invalid, zero-divide and overflow
// unmasked; each of the others masks one of them, or all.
constexpr uint16_t kDefault = kDefaultControlWord;
constexpr uint16_t kInvalidMasked = 0x1333;
constexpr uint16_t kZeroMasked = 0x1336;
constexpr uint16_t kOverflowMasked = 0x133A;
constexpr uint16_t kAllMasked = 0x037F;

// Gathers one computeNumeric outcome: whether it succeeded, the result, and the status message as
// UTF-8.
struct Computed {
  bool ok = false;
  Value value;
  std::string error;
};

// Calls the numeric group directly, without parsing. The third argument is always 0, and the
// control word defaults to the default word.
Computed compute(BuiltinId id, double a, double b = 0, uint16_t word = kDefault) {
  const double arguments[3] = {a, b, 0};
  Computed c;
  Status s = computeNumeric(id, arguments, word, c.value);
  c.ok = s.isOk();
  c.error = toUtf8(s.message());
  return c;
}

double numberOf(const Value& v) {
  double d = 0;
  EXPECT_TRUE(toNumber(v, d));
  return d;
}

struct ExactCase {
  const char* what;
  BuiltinId id;
  double a, b;
  double expected;
};

// Results must be Doubles equal to the bit. ROUND breaks ties to even (2.5 gives 2, 3.5 gives 4,
// -2.5 gives -2). A negative digit counts decimal places and a positive one powers of ten, so 1250
// to hundreds gives 1200 and 1350 gives 1400. A digit of 20.9 is cut to 20, so 7 rounds to 0.
TEST(MathNumeric, ExactResults) {
  LanguageGuard english(Language::English);
  const ExactCase cases[] = {
      {"INT(-2.7)", BuiltinId::Int, -2.7, 0, -2},
      {"INT(2.7)", BuiltinId::Int, 2.7, 0, 2},
      {"ABS(-3.5)", BuiltinId::Abs, -3.5, 0, 3.5},
      {"ZCUT(3.5)", BuiltinId::Zcut, 3.5, 0, 3.5},
      {"ROUND(2.5)", BuiltinId::Round, 2.5, 0, 2},
      {"ROUND(3.5)", BuiltinId::Round, 3.5, 0, 4},
      {"ROUND(-2.5)", BuiltinId::Round, -2.5, 0, -2},
      {"ROUND(3.14159, -2)", BuiltinId::Round, 3.14159, -2, 3.14},
      {"ROUND(1234.5678, -2)", BuiltinId::Round, 1234.5678, -2, 1234.57},
      {"ROUND(1250, 2)", BuiltinId::Round, 1250, 2, 1200},
      {"ROUND(1350, 2)", BuiltinId::Round, 1350, 2, 1400},
      {"ROUND(7, 20.9): digit truncated to 20", BuiltinId::Round, 7, 20.9, 0},
      {"ROUND(0.125, -2): halves to even", BuiltinId::Round, 0.125, -2, 0.12},
      {"SQRT(16)", BuiltinId::Sqrt, 16, 0, 4},
      {"POWER(2, 10)", BuiltinId::Power, 2, 10, 1024},
      {"POWER(2, -1)", BuiltinId::Power, 2, -1, 0.5},
      {"LOGN(2, 8)", BuiltinId::Logn, 2, 8, 3},
      {"LOGN(8, 2): the double nearest 1/3", BuiltinId::Logn, 8, 2, 1.0 / 3.0},
      {"LN(1)", BuiltinId::Ln, 1, 0, 0},
      {"EXP(0)", BuiltinId::Exp, 0, 0, 1},
      {"ARCSIN(1)", BuiltinId::Arcsin, 1, 0, std::numbers::pi / 2},
      {"ARCCOS(1)", BuiltinId::Arccos, 1, 0, 0},
      {"ARCCOS(-1)", BuiltinId::Arccos, -1, 0, std::numbers::pi},
      {"ARCTAN(1)", BuiltinId::Arctan, 1, 0, std::numbers::pi / 4},
      {"SIN(0)", BuiltinId::Sin, 0, 0, 0},
      {"COS(0)", BuiltinId::Cos, 0, 0, 1},
  };
  for (const ExactCase& c : cases) {
    Computed r = compute(c.id, c.a, c.b);
    ASSERT_TRUE(r.ok) << c.what << ": " << r.error;
    EXPECT_TRUE(r.value.isDouble()) << c.what;
    EXPECT_EQ(numberOf(r.value), c.expected) << c.what;
  }
}

// These results may differ from the expected value by a few units in the last place, so
// EXPECT_DOUBLE_EQ is used.
TEST(MathNumeric, NearResults) {
  const ExactCase cases[] = {
      {"ARCCOS(-0.5) lies between pi/2 and pi", BuiltinId::Arccos, -0.5, 0, 2 * std::numbers::pi / 3},
      {"ARCSIN(-0.5)", BuiltinId::Arcsin, -0.5, 0, -std::numbers::pi / 6},
      {"TAN(1)", BuiltinId::Tan, 1, 0, std::tan(1.0)},
      {"EXP(1)", BuiltinId::Exp, 1, 0, std::numbers::e},
  };
  for (const ExactCase& c : cases) {
    Computed r = compute(c.id, c.a, c.b);
    ASSERT_TRUE(r.ok) << c.what << ": " << r.error;
    EXPECT_DOUBLE_EQ(numberOf(r.value), c.expected) << c.what;
  }
}

// CEIL always yields an Integer. 4294967296.5 rounds up to 4294967297, whose low 32 bits are 1.
// 2147483648 wraps to INT32_MIN.
TEST(MathNumeric, CeilAndZcutKeepTheirIntegerKinds) {
  struct Case {
    double x;
    int32_t expected;
  } cases[] = {
      {2.1, 3}, {2.0, 2}, {-2.5, -2}, {-0.5, 0}, {0, 0},
      // Only the low 32 bits of the truncated value are kept.
      {4294967296.5, 1}, {2147483648.0, INT32_MIN},
  };
  for (const Case& c : cases) {
    Computed r = compute(BuiltinId::Ceil, c.x);
    ASSERT_TRUE(r.ok) << c.x;
    EXPECT_TRUE(r.value.is(Kind::Integer)) << c.x;
    EXPECT_EQ(numberOf(r.value), c.expected) << c.x;
  }
  // ZCUT turns a negative into Integer 0, while the earlier table shows a positive kept as the
  // Double 3.5.
  Computed z = compute(BuiltinId::Zcut, -5);
  EXPECT_TRUE(z.value.is(Kind::Integer));
  EXPECT_EQ(numberOf(z.value), 0);
}

// What a faulting call gives under each word: an error, or the IEEE value.
enum class Expect { Invalid, ZeroDivide, Overflow, Nan, PlusInf, MinusInf, Zero };

struct FaultCase {
  const char* what;
  BuiltinId id;
  double a, b;
  uint16_t word;
  Expect expect;
};

// Under the default word, each fault is reported with its own message. Masking that one fault
// gives the IEEE result instead, and masking a different fault does not. LOGN(a, b) behaves as ln
// b / ln a: with a = 0 and all faults masked it is ln 8 / -inf = 0. Underflow is never reported,
// and NaN or infinite inputs to INT, ROUND and SQRT pass through without a fault.
TEST(MathNumeric, FloatingPointFaultsFollowTheControlWord) {
  LanguageGuard english(Language::English);
  const FaultCase cases[] = {
      {"SQRT(-1)", BuiltinId::Sqrt, -1, 0, kDefault, Expect::Invalid},
      {"SQRT(-1) invalid masked", BuiltinId::Sqrt, -1, 0, kInvalidMasked, Expect::Nan},
      {"SQRT(-1) other masks do not help", BuiltinId::Sqrt, -1, 0, kZeroMasked, Expect::Invalid},
      {"LN(-1)", BuiltinId::Ln, -1, 0, kDefault, Expect::Invalid},
      {"LN(0)", BuiltinId::Ln, 0, 0, kDefault, Expect::ZeroDivide},
      {"LN(0) zero-divide masked", BuiltinId::Ln, 0, 0, kZeroMasked, Expect::MinusInf},
      {"LN(0) overflow masked only", BuiltinId::Ln, 0, 0, kOverflowMasked, Expect::ZeroDivide},
      {"EXP(1000)", BuiltinId::Exp, 1000, 0, kDefault, Expect::Overflow},
      {"EXP(1000) overflow masked", BuiltinId::Exp, 1000, 0, kOverflowMasked, Expect::PlusInf},
      {"EXP(20000)", BuiltinId::Exp, 20000, 0, kDefault, Expect::Overflow},
      {"EXP(-1000) underflows quietly", BuiltinId::Exp, -1000, 0, kDefault, Expect::Zero},
      {"ARCSIN(2)", BuiltinId::Arcsin, 2, 0, kDefault, Expect::Invalid},
      {"ARCSIN(2) masked", BuiltinId::Arcsin, 2, 0, kAllMasked, Expect::Nan},
      {"ARCCOS(-3)", BuiltinId::Arccos, -3, 0, kDefault, Expect::Invalid},
      {"LOGN(1, 8): ln 8 / 0", BuiltinId::Logn, 1, 8, kDefault, Expect::ZeroDivide},
      {"LOGN(1, 8) masked", BuiltinId::Logn, 1, 8, kAllMasked, Expect::PlusInf},
      {"LOGN(1, 1): 0 / 0", BuiltinId::Logn, 1, 1, kDefault, Expect::Invalid},
      {"LOGN(0, 8): ln 0", BuiltinId::Logn, 0, 8, kDefault, Expect::ZeroDivide},
      {"LOGN(0, 8) masked: ln 8 / -inf", BuiltinId::Logn, 0, 8, kAllMasked, Expect::Zero},
      {"POWER(0, -1)", BuiltinId::Power, 0, -1, kDefault, Expect::Overflow},
      {"POWER(-8, 0.5)", BuiltinId::Power, -8, 0.5, kDefault, Expect::Invalid},
      {"POWER(10, 400)", BuiltinId::Power, 10, 400, kDefault, Expect::Overflow},
      {"SIN(inf)", BuiltinId::Sin, kInf, 0, kDefault, Expect::Invalid},
      {"SQRT(NaN): NaN in, no fault", BuiltinId::Sqrt, kNan, 0, kDefault, Expect::Nan},
      {"INT(inf) stays", BuiltinId::Int, kInf, 0, kDefault, Expect::PlusInf},
      {"ROUND(inf)", BuiltinId::Round, kInf, 0, kDefault, Expect::PlusInf},
      {"CEIL(NaN)", BuiltinId::Ceil, kNan, 0, kDefault, Expect::Invalid},
      {"CEIL(1E20): no 64-bit integer", BuiltinId::Ceil, 1e20, 0, kDefault, Expect::Invalid},
      {"CEIL(inf) masked: the integer indefinite's low bits", BuiltinId::Ceil, kInf, 0, kAllMasked, Expect::Zero},
  };
  for (const FaultCase& c : cases) {
    Computed r = compute(c.id, c.a, c.b, c.word);
    switch (c.expect) {
      case Expect::Invalid:
        EXPECT_EQ(r.error, "KansuCall:Invalid floating point operation") << c.what;
        break;
      case Expect::ZeroDivide:
        EXPECT_EQ(r.error, "KansuCall:Floating point division by zero") << c.what;
        break;
      case Expect::Overflow:
        EXPECT_EQ(r.error, "KansuCall:Floating point overflow") << c.what;
        break;
      case Expect::Nan:
        ASSERT_TRUE(r.ok) << c.what << ": " << r.error;
        EXPECT_TRUE(std::isnan(numberOf(r.value))) << c.what;
        break;
      case Expect::PlusInf:
      case Expect::MinusInf:
        ASSERT_TRUE(r.ok) << c.what << ": " << r.error;
        EXPECT_EQ(numberOf(r.value), c.expect == Expect::PlusInf ? kInf : -kInf) << c.what;
        break;
      case Expect::Zero:
        ASSERT_TRUE(r.ok) << c.what << ": " << r.error;
        EXPECT_EQ(numberOf(r.value), 0) << c.what;
        break;
    }
    // The switch compares only the message, so the reporting cases must also be marked as failed.
    if (c.expect == Expect::Invalid || c.expect == Expect::ZeroDivide || c.expect == Expect::Overflow) {
      EXPECT_FALSE(r.ok) << c.what;
    }
  }
}

TEST(MathNumeric, RoundDigitOutOfRange) {
  LanguageGuard english(Language::English);
  // The digit must lie between -20 and 20. 21, -21, a huge value and NaN are all rejected, while
  // -20 is accepted.
  for (double digit : {21.0, -21.0, 1e300, kNan}) {
    Computed r = compute(BuiltinId::Round, 1, digit);
    EXPECT_FALSE(r.ok) << digit;
    EXPECT_EQ(r.error, "KansuCall:Range check error") << digit;
  }
  EXPECT_TRUE(compute(BuiltinId::Round, 1, -20).ok);
}

TEST(MathNumeric, MessagesInJapanese) {
  // The same faults read in Japanese, and mathMessage puts the variable name inside the translated
  // text.
  LanguageGuard japanese(Language::Japanese);
  EXPECT_EQ(compute(BuiltinId::Sqrt, -1).error, "KansuCall:浮動小数点数の無効な演算です");
  EXPECT_EQ(compute(BuiltinId::Ln, 0).error, "KansuCall:浮動小数点数の 0 による除算です");
  EXPECT_EQ(compute(BuiltinId::Exp, 1000).error, "KansuCall:浮動小数点数のオーバーフローです");
  EXPECT_EQ(compute(BuiltinId::Round, 1, 21).error, "KansuCall:範囲チェックエラー");
  EXPECT_EQ(toUtf8(mathMessage(MathMessage::NotAnArray, u"X")), "変数: X 配列ではありません");
}

// Calls through the machinery: argument reading, SET8087CW's word, RANDOM.
class MathCalls : public BuiltinsTest {
 protected:
  // The control word is reset before and after each test so a SET8087CW in one test can't change
  // the faults seen in the next.
  void SetUp() override { setCurrentControlWord(kDefaultControlWord); }
  void TearDown() override { setCurrentControlWord(kDefaultControlWord); }
  LanguageGuard english{Language::English};
};

// Through run, arguments are parsed expressions, numeric texts convert to numbers, missing
// arguments read as 0 and arguments past the third are ignored. ROUND(2.567, -1) gives 2.6.
TEST_F(MathCalls, NumericGroupReadsExpressions) {
  EXPECT_EQ(numberOf(run("POWER(1 + 1, 3)")), 8);
  EXPECT_TRUE(ok);
  EXPECT_EQ(numberOf(run("SQRT(\"16\")")), 4) << "a numeric text is a number";
  EXPECT_EQ(numberOf(run("ABS()")), 0) << "missing arguments are 0";
  EXPECT_EQ(numberOf(run("ROUND(2.567, -1, 99, 100)")), 2.6) << "a fourth argument is ignored";
}

TEST_F(MathCalls, NumericGroupErrors) {
  stopOnReport = false;
  // A non-numeric text is refused while the argument is read, before any floating-point work.
  Value r = run("SQRT(\"x\")");
  EXPECT_FALSE(ok);
  EXPECT_EQ(lastReport(), "Is non-numeric: x");
  run("SQRT(-1)");
  EXPECT_FALSE(ok);
  EXPECT_EQ(lastReport(), "KansuCall:Invalid floating point operation");
}

TEST_F(MathCalls, Set8087cwMasksAndRestores) {
  stopOnReport = false;
  // After this mask SQRT(-1) yields NaN and LN(0) yields -inf, with no report.
  run("SET8087CW($133F)");
  ASSERT_TRUE(ok) << lastReport();
  EXPECT_EQ(currentControlWord(), 0x133F);
  EXPECT_TRUE(std::isnan(numberOf(run("SQRT(-1)"))));
  EXPECT_TRUE(ok);
  EXPECT_EQ(numberOf(run("LN(0)")), -kInf);
  // 0 brings back the default word, so SQRT(-1) reports again.
  run("SET8087CW(0)");
  EXPECT_EQ(currentControlWord(), kDefaultControlWord) << "0 restores the default word";
  run("SQRT(-1)");
  EXPECT_FALSE(ok);
  // Values outside 0 to 65535 are refused with a range error, and the word stays at the default.
  for (const char* bad : {"SET8087CW(65536)", "SET8087CW(-1)"}) {
    reports.clear();
    run(bad);
    EXPECT_FALSE(ok) << bad;
    EXPECT_EQ(lastReport(), "KansuCall:Range check error") << bad;
    EXPECT_EQ(currentControlWord(), kDefaultControlWord) << bad;
  }
  // Called with no argument, SET8087CW returns a text result.
  Value result = run("SET8087CW()");
  EXPECT_TRUE(ok);
  EXPECT_TRUE(result.isText());
}

TEST_F(MathCalls, Set8087cwBelongsToTheCallingThread) {
  // The word set here belongs to this thread only; a new thread still starts with the default
  // word.
  run("SET8087CW($133F)");
  uint16_t seen = 0;
  std::thread other([&] { seen = currentControlWord(); });
  other.join();
  EXPECT_EQ(seen, kDefaultControlWord);
}

TEST_F(MathCalls, RandomRanges) {
  // RANDOM() lies in [0, 1). RANDOM(n) for n of 2 or more gives a whole number from 0 to n - 1,
  // and 1 or 0 always give 0. A negative n gives a value from n + 1 to 0.
  for (int i = 0; i < 200; ++i) {
    double unit = numberOf(run("RANDOM()"));
    EXPECT_GE(unit, 0);
    EXPECT_LT(unit, 1);
    EXPECT_EQ(numberOf(run("RANDOM(1)")), 0);
    EXPECT_EQ(numberOf(run("RANDOM(0)")), 0);
    double d = numberOf(run("RANDOM(6)"));
    EXPECT_TRUE(d >= 0 && d <= 5 && d == std::trunc(d)) << d;
    double n = numberOf(run("RANDOM(-3)"));
    EXPECT_TRUE(n >= -2 && n <= 0) << n;
  }
  // 4294967296 is out of range and a non-numeric text is a wrong definition. stopOnReport stays
  // off for both calls.
  stopOnReport = false;
  run("RANDOM(4294967296)");
  EXPECT_FALSE(ok);
  EXPECT_EQ(lastReport(), "KansuCall:Range check error");
  run("RANDOM(\"x\")");
  EXPECT_EQ(lastReport(), "Definition is wrong: x");
}

}  // namespace
}  // namespace vorn::testing
