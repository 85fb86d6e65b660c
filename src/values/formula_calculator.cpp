// Recursive-descent evaluation of formulas, computing while parsing, with the
// control word's rounding and fault masks emulated in software (the hardware
// traps nothing under MinGW).
#include "values/formula_calculator.h"
#include "platform/language.h"
#include <cmath>
#include <span>
#include <utility>
#include "values/system_error_log.h"
#include "platform/codepage.h"
#include "values/formula_tokens.h"

namespace vorn::formula {

namespace {

// Reported when tokens are left after the formula, an operand is missing, a number does not read,
// or a function name is unknown.
constexpr char16_t kMismatch[] = u"計算式に矛盾あり";
// Reported for a "(" whose ")" is missing; parsing goes on.
constexpr char16_t kParenthesisMismatch[] = u"()の括りに矛盾あり";
// Reported for a function name without "(" or for arguments not ended by "," or ")".
constexpr char16_t kFunctionMismatch[] = u"kukonidat関数内に矛盾あり";
constexpr char16_t kArgumentError[] = u"引数エラー";
// Prefixes unmasked faults of function results; kTermFault does so for "*", "/" and MOD.
constexpr char16_t kFunctionFault[] = u"UUM->FEnzanKisan->kansuu：";
constexpr char16_t kTermFault[] = u"UUM->FEnzanKisan->term：";
// Put in front of every message calculate reports.
constexpr char16_t kReportPrefix[] = u"構文解析処理: ";

// Each level of parentheses or of a function's arguments costs a handful of
// stack frames; real formulas stay far below this, and script threads run
// on small stacks.
constexpr int kMaxNesting = 100;

// The language is chosen when the limit is hit, from the UI setting at that moment.
Text tooDeepMessage() {
  return japaneseUi() ? u"括弧の入れ子が深すぎます" : u"Parentheses nested too deeply";
}

// --- The control word -------------------------------------------------------

enum class Fault { None, Invalid, ZeroDivide, Overflow };

// The same mask bits as kInvalidMask, kZeroDivideMask and kOverflowMask: a clear bit means the
// fault is reported.
bool isUnmasked(uint16_t controlWord, Fault fault) {
  switch (fault) {
    case Fault::Invalid: return !(controlWord & 0x01);
    case Fault::ZeroDivide: return !(controlWord & 0x04);
    case Fault::Overflow: return !(controlWord & 0x08);
    case Fault::None: break;
  }
  return false;
}

const char16_t* faultMessage(Fault fault) {
  switch (fault) {
    case Fault::Invalid: return u"Invalid floating point operation";
    case Fault::ZeroDivide: return u"Floating point division by zero";
    case Fault::Overflow: return u"Floating point overflow";
    case Fault::None: break;
  }
  // Fault::None has an empty message.
  return u"";
}

// What a result says about the operation, the way the x87 would have
// signalled it: NaN out of no NaN is an invalid operation, infinity out of
// finite operands is `infinity`.
Fault classify(double result, std::span<const double> operands,
               Fault infinity = Fault::Overflow) {
  // Checks every operand: any NaN operand makes a NaN result normal, and any infinite operand
  // makes an infinite result normal.
  bool anyNan = false, allFinite = true;
  for (double x : operands) {
    anyNan = anyNan || std::isnan(x);
    allFinite = allFinite && std::isfinite(x);
  }
  if (std::isnan(result) && !anyNan) return Fault::Invalid;
  // LN and LOGN pass ZeroDivide here, so LN(0), an infinity from the finite 0, counts as a
  // division by zero.
  if (std::isinf(result) && allFinite) return infinity;
  return Fault::None;
}

// Rounding control, bits 10-11: nearest (halves to even), down, up, toward 0.
double roundByControlWord(double x, uint16_t controlWord) {
  switch ((controlWord >> 10) & 3) {
    case 1: return std::floor(x);
    case 2: return std::ceil(x);
    case 3: return std::trunc(x);
    default: {
      double below = std::floor(x);
      double fraction = x - below;
      if (fraction > 0.5) return below + 1;
      if (fraction < 0.5) return below;
      return std::fmod(below, 2.0) == 0 ? below : below + 1;
    }
  }
}

// A double becomes a 64-bit integer only when it is one's range: anything
// else would be undefined behaviour in C++.
bool toInt64(double x, int64_t& out) {
  // Written as a negated range test so that NaN, which fails every comparison, is refused too; the
  // upper bound is exclusive because 2^63 itself does not fit.
  if (!(x >= -9223372036854775808.0 && x < 9223372036854775808.0)) return false;
  out = static_cast<int64_t>(x);
  return true;
}

// --- Functions --------------------------------------------------------------

struct Function {
  const char16_t* name;
  size_t arity;
  // Called only after the argument count matched arity, so a[] holds exactly that many values.
  double (*apply)(const double* a, uint16_t controlWord);
  Fault infinity;  // how an infinite result from finite arguments counts
};

const Function kFunctions[] = {
    {u"IIF", 3, [](const double* a, uint16_t) { return a[0] != 0 ? a[1] : a[2]; }, Fault::Overflow},
    {u"ABS", 1, [](const double* a, uint16_t) { return std::fabs(a[0]); }, Fault::Overflow},
    {u"ZCUT", 1, [](const double* a, uint16_t) { return a[0] < 0 ? 0.0 : a[0]; }, Fault::Overflow},
    {u"INT", 1, [](const double* a, uint16_t) { return std::trunc(a[0]); }, Fault::Overflow},
    {u"ROUND", 1, [](const double* a, uint16_t cw) { return roundByControlWord(a[0], cw); },
     Fault::Overflow},
    {u"SQRT", 1, [](const double* a, uint16_t) { return std::sqrt(a[0]); }, Fault::Overflow},
    {u"POWER", 2, [](const double* a, uint16_t) { return std::pow(a[0], a[1]); }, Fault::Overflow},
    {u"SIN", 1, [](const double* a, uint16_t) { return std::sin(a[0]); }, Fault::Overflow},
    {u"COS", 1, [](const double* a, uint16_t) { return std::cos(a[0]); }, Fault::Overflow},
    {u"TAN", 1, [](const double* a, uint16_t) { return std::tan(a[0]); }, Fault::Overflow},
    {u"EXP", 1, [](const double* a, uint16_t) { return std::exp(a[0]); }, Fault::Overflow},
    {u"LN", 1, [](const double* a, uint16_t) { return std::log(a[0]); }, Fault::ZeroDivide},
    // In extended precision, as the script's LOGN: LOGN(8, 2) is the double
    // nearest 1/3.
    {u"LOGN", 2,
     [](const double* a, uint16_t) {
       // The base is the first argument: LOGN(8, 2) is log 2 / log 8.
       return static_cast<double>(std::log(static_cast<long double>(a[1])) /
                                  std::log(static_cast<long double>(a[0])));
     },
     Fault::ZeroDivide},
};

const Function* findFunction(TextView name) {
  // Exact match against the upper-cased name token.
  for (const auto& f : kFunctions)
    if (name == f.name) return &f;
  return nullptr;
}

// --- The parser -------------------------------------------------------------

class Calculator {
 public:
  // The text arrives trimmed and upper-cased from evaluate, so keywords are compared in uppercase
  // only.
  Calculator(TextView upperCased, uint16_t controlWord)
      : scanner_(upperCased), controlWord_(controlWord) {}

  // Levels from lowest: OR, AND, comparison, sum, term, unary. Any error at all turns the value
  // into kErrorResult while keeping every message.
  Outcome run() {
    advance();
    double value = orLevel();
    if (!token_.empty()) fail(kMismatch);
    if (!errors_.empty()) value = kErrorResult;
    return {value, std::move(errors_)};
  }

 private:
  void advance() { token_ = scanner_.next(); }
  bool at(TextView text) const { return token_ == text; }

  void fail(Text message) {
    // After abandon, further messages are dropped, so only the first cause shows.
    if (!abandoned_) errors_.push_back(std::move(message));
  }

  // Stops parsing: every level returns at once, reporting nothing more.
  void abandon(Text message) {
    fail(std::move(message));
    abandoned_ = true;
    // Ending the scanner and clearing the token makes every loop's at() false and every level
    // return; primary's complaint about the empty token is then dropped by fail.
    scanner_.finish();
    token_.clear();
  }

  // Reports an unmasked fault, after `prefix`; a masked one lets the IEEE
  // value through.
  bool faulted(Fault fault, const char16_t* prefix) {
    // A masked fault returns false and the IEEE infinity or NaN passes on; an unmasked one is
    // reported and the caller puts 0 in its place.
    if (!isUnmasked(controlWord_, fault)) return false;
    fail(prefix + Text(faultMessage(fault)));
    return true;
  }

  double orLevel() {
    double value = andLevel();
    while (at(u"|") || at(u"OR")) {
      advance();
      // | and OR act bitwise on truncated integers, not as logic: 5 | 2 is 7, and 1.9 OR 0 is 1.
      value = bitwise(value, andLevel(), [](int64_t a, int64_t b) { return a | b; });
    }
    return value;
  }

  double andLevel() {
    double value = comparison();
    while (at(u"&") || at(u"AND")) {
      advance();
      value = bitwise(value, comparison(), [](int64_t a, int64_t b) { return a & b; });
    }
    return value;
  }

  template <typename Op>
  double bitwise(double left, double right, Op op) {
    int64_t a, b;
    // Out of range or NaN is reported as invalid whatever the control word says, without a prefix,
    // and yields 0.
    if (!toInt64(std::trunc(left), a) || !toInt64(std::trunc(right), b)) {
      fail(faultMessage(Fault::Invalid));
      return 0;
    }
    return static_cast<double>(op(a, b));
  }

  double comparison() {
    double value = sum();
    for (;;) {
      // Copied, since advance replaces token_.
      Text op = token_;
      if (op != u"=" && op != u"<" && op != u">" && op != u">=" && op != u"<=" && op != u"<>")
        return value;
      advance();
      double right = sum();
      bool holds = op == u"=" ? value == right
                   : op == u"<" ? value < right
                   : op == u">" ? value > right
                   : op == u">=" ? value >= right
                   : op == u"<=" ? value <= right
                                 : value != right;
      // Comparisons chain left to right on 0/1 results: 3 > 2 > 1 becomes 1 > 1, which is 0.
      value = holds ? 1 : 0;
    }
  }

  double sum() {
    double value = term();
    while (at(u"+") || at(u"-")) {
      bool add = at(u"+");
      advance();
      double right = term();
      const double operands[] = {value, right};
      double result = add ? value + right : value - right;
      // An unmasked fault from + or - is reported with no prefix.
      value = faulted(classify(result, operands), u"") ? 0 : result;
    }
    return value;
  }

  double term() {
    double value = unary();
    while (at(u"*") || at(u"/") || at(u"MOD")) {
      Text op = token_;
      advance();
      double right = unary();
      if (op == u"MOD") {
        value = modulo(value, right);
        continue;
      }
      const double operands[] = {value, right};
      // A zero divisor gives 0 and no fault, since classify then sees a finite result: 5 / 0 is 0.
      double result = op == u"*" ? value * right : right == 0 ? 0 : value / right;
      value = faulted(classify(result, operands), kTermFault) ? 0 : result;
    }
    return value;
  }

  double modulo(double left, double right) {
    int64_t a, b;
    // Both operands are rounded by the control word, not truncated: under the default word 7.5 MOD
    // 2 becomes 8 MOD 2, which is 0.
    if (!toInt64(roundByControlWord(left, controlWord_), a) ||
        !toInt64(roundByControlWord(right, controlWord_), b)) {
      fail(kTermFault + Text(faultMessage(Fault::Invalid)));
      return 0;
    }
    if (b == 0) {
      fail(kTermFault + Text(u"Division by zero"));
      return 0;
    }
    if (b == -1) return 0;  // also for the smallest integer, where % overflows
    // The result takes the sign of the left operand, as C++ % does: -7 MOD 2 is -1.
    return static_cast<double>(a % b);
  }

  double unary() {
    if (!at(u"!")) return primary();
    advance();
    // "!" applies to one primary and yields 1 only for exactly 0.
    return primary() == 0 ? 1 : 0;
  }

  double primary() {
    if (token_.empty()) {
      fail(kMismatch);
      return 0;
    }
    // "(" opens a group; a sign, "$", "." or a digit starts a number; any other token is taken as
    // a function name.
    const char16_t first = token_[0];
    if (first == u'(') return parenthesised();
    if (first == u'$' || first == u'+' || first == u'-' || first == u'.' ||
        (first >= u'0' && first <= u'9'))
      return number();
    return function();
  }

  // Counts one level of nesting while alive; refuses past the limit.
  class Nesting {
   public:
    explicit Nesting(Calculator& c) : c_(c) {
      // The count rises even when refused, so the destructor's decrement always balances it.
      if (++c_.depth_ > kMaxNesting) c_.abandon(tooDeepMessage());
    }
    ~Nesting() { --c_.depth_; }
    // True also when the parse was abandoned earlier for any reason.
    bool refused() const { return c_.abandoned_; }
   private:
    Calculator& c_;
  };

  double parenthesised() {
    Nesting nesting(*this);
    if (nesting.refused()) return 0;
    advance();
    double value = orLevel();
    if (!at(u")")) {
      fail(kParenthesisMismatch);
      // The value inside is still returned, and parsing goes on after the report.
      return value;
    }
    advance();
    return value;
  }

  // A sign applies to a number only: "-(5)" is an error.
  double number() {
    bool negative = false;
    if (at(u"+") || at(u"-")) {
      negative = at(u"-");
      advance();
    }
    double value = 0;
    // An unreadable number reports a mismatch and counts as 0; its token is consumed anyway.
    if (!parseNumber(token_, value)) fail(kMismatch);
    advance();
    return negative ? -value : value;
  }

  double function() {
    Nesting nesting(*this);
    if (nesting.refused()) return 0;
    Text name = token_;
    advance();
    if (!at(u"(")) {
      fail(kFunctionMismatch);
      return 0;
    }
    advance();
    std::vector<double> arguments;
    // An empty list gives no arguments; no entry in kFunctions has arity 0, so a known name called
    // this way ends in the argument error.
    if (at(u")")) {
      advance();
    } else {
      for (;;) {
        // Each argument is a full formula, so a "," or ")" ends it only at this level.
        arguments.push_back(orLevel());
        if (at(u",")) {
          advance();
        } else if (at(u")")) {
          advance();
          break;
        } else {
          fail(kFunctionMismatch);
          return 0;
        }
      }
    }
    // The name is looked up only after its arguments were parsed, so their errors are reported
    // first.
    const Function* f = findFunction(name);
    if (!f) {
      fail(kMismatch);
      return 0;
    }
    if (arguments.size() != f->arity) {
      // The message is the name followed by kArgumentError.
      fail(name + kArgumentError);
      return 0;
    }
    double result = f->apply(arguments.data(), controlWord_);
    // A reported fault replaces the result with 0.
    return faulted(classify(result, arguments, f->infinity), kFunctionFault) ? 0 : result;
  }

  Scanner scanner_;
  uint16_t controlWord_;
  Text token_;
  std::vector<Text> errors_;
  int depth_ = 0;
  bool abandoned_ = false;
};

ErrorBox& errorBox() {
  // A function-local static, built on first use; setErrorBox replaces what it holds.
  static ErrorBox show;
  return show;
}

}  // namespace

Outcome evaluate(TextView formula, uint16_t controlWord) {
  Text upper = asciiUpper(trim(formula));
  // A blank formula returns a default Outcome without scanning.
  if (upper.empty()) return {};
  return Calculator(upper, controlWord).run();
}

double calculate(TextView formula, bool quiet, uint16_t controlWord) {
  Outcome outcome = evaluate(formula, controlWord);
  // Quiet returns the value with nothing shown or logged.
  if (quiet) return outcome.value;
  Text upper = asciiUpper(trim(formula));
  for (const Text& message : outcome.errors) {
    // Each message reads prefix, message, " :" and the upper-cased, trimmed formula.
    Text text = kReportPrefix + message + u" :" + upper;
    // Shown only when an error box is set; the system error log gets it either way.
    if (errorBox()) errorBox()(text);
    systemErrorLog().write(text);
  }
  return outcome.value;
}

// Affects every later call to calculate that is not quiet.
void setErrorBox(ErrorBox show) { errorBox() = std::move(show); }

}  // namespace vorn::formula
