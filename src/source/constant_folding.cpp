// Constant folding for CALL paths and reader constants.
#include "source/constant_folding.h"
#include "source/special_chars.h"
#include <charconv>
#include <cmath>
#include <string>
#include "platform/files.h"
#include "platform/path_text.h"

namespace vorn {

namespace {

// Deeper nesting is refused rather than recursed into: a hostile line must
// not exhaust the stack.
constexpr int kMaxNesting = 200;

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isHexLetter(char16_t c) { return (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }
bool isExponentMark(char16_t c) { return c == u'E' || c == u'e'; }
// Any of these characters ends a name, so `A+B` reads the name A and then the operator; a quote or
// a dot does not end a name.
bool endsIdentifier(char16_t c) { return TextView(u"() ,+-*/=<>!").find(c) != TextView::npos; }

// Strips every trailing backslash: `C:\` becomes `C:`, and a path made only of backslashes becomes
// empty.
Text withoutTrailingBackslash(Text path) {
  while (!path.empty() && path.back() == u'\\') path.pop_back();
  return path;
}

// Names match without regard to ASCII case. The result is text with no number, so `+` with a macro
// always concatenates.
std::optional<Text> directoryMacro(TextView name) {
  if (equalsIgnoreAsciiCase(name, u"GET_WIN_DIR"))
    return withoutTrailingBackslash(platform::windowsDirectory());
  if (equalsIgnoreAsciiCase(name, u"GET_SYS_DIR"))
    return withoutTrailingBackslash(platform::systemDirectory());
  if (equalsIgnoreAsciiCase(name, u"GET_CUR_DIR"))
    return withoutTrailingBackslash(platform::currentDirectory());
  if (equalsIgnoreAsciiCase(name, u"GET_VORN_DIR")) {
    return withoutTrailingBackslash(directoryOf(platform::programPath()));
  }
  if (equalsIgnoreAsciiCase(name, u"GET_APPDATA_DIR"))
    return withoutTrailingBackslash(platform::appDataDirectory());
  return std::nullopt;
}

// Whole values below 1e15 in magnitude print with no fraction or exponent (3.0 gives "3"); any
// other value takes the shortest round-trip form from to_chars (0.5 gives "0.5").
Text numberText(double value) {
  char buffer[64];
  std::to_chars_result r;
  if (std::fabs(value) < 1e15 && value == std::floor(value))
    r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
  else
    r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return fromUtf8(std::string_view(buffer, r.ptr - buffer));
}

// Decimal with optional fraction and exponent, or `$` and hexadecimal digits.
std::optional<double> parseNumber(TextView token) {
  std::string ascii(token.begin(), token.end());
  // The caller passes a non-empty token that starts with a digit or `$`. A hex token holds 1 to 16
  // digits after the `$`, so it fits unsigned long long; `$1F` gives 31.
  if (ascii[0] == '$') {
    if (ascii.size() < 2 || ascii.size() > 17) return std::nullopt;
    unsigned long long value = 0;
    auto r = std::from_chars(ascii.data() + 1, ascii.data() + ascii.size(), value, 16);
    if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size()) return std::nullopt;
    return static_cast<double>(value);
  }
  // The grammar is checked before converting because the decimal from_chars call's end pointer is
  // never checked: `1.` or a trailing `E` would otherwise pass as a prefix.
  size_t i = 0;
  auto digits = [&] {
    size_t start = i;
    while (i < ascii.size() && isDigit(ascii[i])) ++i;
    return i > start;
  };
  if (!digits()) return std::nullopt;
  if (i < ascii.size() && ascii[i] == '.') {
    ++i;
    if (!digits()) return std::nullopt;
  }
  if (i < ascii.size() && isExponentMark(ascii[i])) {
    ++i;
    if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-')) ++i;
    if (!digits()) return std::nullopt;
  }
  if (i != ascii.size()) return std::nullopt;
  double value = 0;
  auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (r.ec != std::errc()) return std::nullopt;
  return value;
}


// Recursive descent over one expression: an expression is terms joined by `+`, and a term is a
// quoted string, a parenthesised expression, a number or a name. pos_ only moves forward, and any
// failure fails the whole fold, so no backtracking state is kept.
class Folder {
 public:
  Folder(TextView text, const ReaderConstants& constants) : text_(text), constants_(constants) {}

  // Succeeds only when the expression consumes the whole text: `1 2` fails because the trailing
  // `2` is left over.
  bool run(FoldedValue& out) {
    if (!expression(out)) return false;
    skipBlanks();
    return pos_ == text_.size();
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size() && isBlank(text_[pos_], true)) ++pos_;
  }

  bool expression(FoldedValue& out) {
    if (!term(out)) return false;
    for (;;) {
      skipBlanks();
      if (pos_ >= text_.size() || text_[pos_] != u'+') return true;
      ++pos_;
      FoldedValue right;
      if (!term(right)) return false;
      add(out, right);
    }
  }

  // Number plus number adds and re-renders the text (1 + 2 gives 3). Any other pair concatenates
  // the texts and drops the number, so "A" + 1 gives A1 and "1" + "2" gives 12.
  static void add(FoldedValue& left, const FoldedValue& right) {
    if (left.number && right.number) {
      *left.number += *right.number;
      left.text = numberText(*left.number);
    } else {
      left.number.reset();
      left.text += right.text;
    }
  }

  bool term(FoldedValue& out) {
    skipBlanks();
    if (pos_ >= text_.size()) return false;
    char16_t c = text_[pos_];
    if (c == u'"') return stringLiteral(out);
    if (c == u'(') {
      // depth_ counts open parentheses; a 201st nested `(` fails here before recursing.
      if (++depth_ > kMaxNesting) return false;
      ++pos_;
      if (!expression(out)) return false;
      skipBlanks();
      if (pos_ >= text_.size() || text_[pos_] != u')') return false;
      ++pos_;
      --depth_;
      return true;
    }
    if (isDigit(c) || c == u'$') return number(out);
    return identifier(out);
  }

  bool stringLiteral(FoldedValue& out) {
    // Reset first so a string never carries a number. A doubled quote inside stands for one quote:
    // `"a""b"` yields a"b.
    out = {};
    for (size_t i = pos_ + 1; i < text_.size(); ++i) {
      if (text_[i] != u'"') continue;
      out.text.append(text_.substr(pos_ + 1, i - pos_ - 1));
      if (i + 1 < text_.size() && text_[i + 1] == u'"') {  // a doubled quote
        out.text += u'"';
        // Resume after the second quote of the pair; the loop's ++i then scans the character after
        // it.
        pos_ = i + 1;
        i = pos_;
        continue;
      }
      pos_ = i + 1;
      return true;
    }
    return false;  // no closing quote
  }

  bool number(FoldedValue& out) {
    size_t start = pos_;
    // The scan is loose. It takes hex letters and `$` even in decimals, a `.` only between digits,
    // and a sign only after a digit and E, so `1E+5` stays one token. parseNumber then rejects
    // malformed tokens such as `12AB`.
    bool hex = text_[pos_] == u'$';
    size_t i = pos_;
    while (i < text_.size()) {
      char16_t c = text_[i];
      if (isDigit(c) || isHexLetter(c) || c == u'$') {
        ++i;
      } else if (!hex && c == u'.' && i > start && isDigit(text_[i - 1]) &&
                 i + 1 < text_.size() && isDigit(text_[i + 1])) {
        ++i;
      } else if (!hex && (c == u'+' || c == u'-') && i >= start + 2 &&
                 isExponentMark(text_[i - 1]) && isDigit(text_[i - 2])) {
        ++i;
      } else {
        break;
      }
    }
    pos_ = i;
    auto value = parseNumber(text_.substr(start, i - start));
    if (!value) return false;
    out.number = value;
    out.text = numberText(*value);
    return true;
  }

  // A name runs to the next endsIdentifier character. Directory macros are checked before reader
  // constants, so a constant with a macro's name is never found.
  bool identifier(FoldedValue& out) {
    size_t start = pos_;
    while (pos_ < text_.size() && !endsIdentifier(text_[pos_])) ++pos_;
    TextView name = text_.substr(start, pos_ - start);
    if (name.empty()) return false;
    if (auto directory = directoryMacro(name)) {
      out = {*directory, std::nullopt};
      return true;
    }
    if (const FoldedValue* constant = constants_.find(name)) {
      out = *constant;
      return true;
    }
    return false;
  }

  TextView text_;
  const ReaderConstants& constants_;
  size_t pos_ = 0;
  int depth_ = 0;
};

}  // namespace

// try_emplace keeps the first definition of a name and ignores later ones.
void ReaderConstants::define(TextView name, FoldedValue value) {
  entries_.try_emplace(Text(name), std::move(value));
}

const FoldedValue* ReaderConstants::find(TextView name) const {
  auto it = entries_.find(Text(name));
  return it == entries_.end() ? nullptr : &it->second;
}

FoldResult foldConstantExpression(TextView expression, const ReaderConstants& constants) {
  TextView text = trim(expression, true);
  FoldResult result;
  // Special tokens are expanded only after a successful fold. On failure, the untrimmed input
  // comes back as plain text with ok false.
  if (Folder(text, constants).run(result.value)) {
    result.ok = true;
    result.value.text = withSpecialChars(result.value.text, false);
  } else {
    result.value = {Text(expression), std::nullopt};
  }
  return result;
}

void recordReaderConstant(TextView line, ReaderConstants& constants) {
  // The caller guarantees the line starts with `CONST `. A line without `=`, or with an empty or
  // already-defined name, records nothing, so the first definition wins without refolding. The
  // expression may use constants defined earlier.
  TextView rest = line.substr(6);  // after "CONST "
  size_t equals = rest.find(u'=');
  if (equals == TextView::npos) return;
  TextView name = trim(rest.substr(0, equals));
  if (name.empty() || constants.find(name)) return;
  TextView expression = trim(rest.substr(equals + 1));
  constants.define(name, foldConstantExpression(expression, constants).value);
}

}  // namespace vorn
