// The scanner of expression texts: one token at a time, by the language's
// own rules. Names keep their brackets ("A[I + 1]" is one token), a name
// directly followed by "(" becomes one call token with its argument list,
// and the words AND, OR, XOR and MOD are operators. Scanning never fails:
// a malformed token is marked and the parser turns it into a failing step.
#pragma once
#include <cstdint>
#include "platform/text.h"

namespace vorn {

enum class TokenKind : uint8_t {
  End,
  String,     // "..." with following quotes appended
  Number,     // digits, hex digits, "$", "." and signed exponents
  Call,       // NAME(arguments), parentheses included
  Reference,  // a name: variable, indexed element, module member or COM member
  Open,       // (
  Close,      // )
  Plus, Minus, Times, Divide, Not,
  Greater, Less, Equal, GreaterEqual, LessEqual, NotEqual,
  And, Or, Xor, Mod,
  Other,      // a delimiter with no meaning of its own, such as ","
};

struct Token {
  TokenKind kind = TokenKind::End;
  TextView text;        // as written (a string's text without its quotes)
  Text literal;         // String: the literal's characters
  bool malformed = false;  // unclosed string or call, number the grammar rejects
  int periods = 0;      // Reference: periods outside quotes and brackets
};

class ExpressionLexer {
 public:
  explicit ExpressionLexer(TextView text) : text_(text) {}
  Token next();
  // True when only blanks are left.
  bool atEnd();
  size_t position() const { return pos_; }

 private:
  void skipBlanks();
  Token scanString();
  Token scanNumber();
  Token scanWord();
  Token scanDelimiter();

  TextView text_;
  size_t pos_ = 0;
};

// Delimiters of names: blanks and , + - * / = < > ( ) !
bool isNameDelimiter(char16_t c);

}  // namespace vorn
