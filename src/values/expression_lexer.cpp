// Token scanning of expression texts.
#include "values/expression_lexer.h"
#include "values/number_text.h"

namespace vorn {

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Characters that may follow one another inside a number token.
bool isNumberChar(char16_t c) { return isDigit(c) || (c >= u'A' && c <= u'F') || c == u'$'; }

}  // namespace

// Plain names end at these characters or a blank; brackets, periods and quotes are not delimiters,
// so scanWord tracks them itself.
bool isNameDelimiter(char16_t c) {
  switch (c) {
    case u',': case u'+': case u'-': case u'*': case u'/': case u'=':
    case u'<': case u'>': case u'(': case u')': case u'!':
      return true;
    default:
      return isBlank(c);
  }
}

void ExpressionLexer::skipBlanks() {
  while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
}

// Skips blanks as it checks, so it also moves position().
bool ExpressionLexer::atEnd() {
  skipBlanks();
  return pos_ >= text_.size();
}

// The checks run in this order: a quote, then a digit or "$" starts a number, then a delimiter;
// everything else, including a leading ".", is scanned as a word.
Token ExpressionLexer::next() {
  skipBlanks();
  if (pos_ >= text_.size()) return Token{};
  char16_t c = text_[pos_];
  if (c == u'"') return scanString();
  if (isDigit(c) || c == u'$') return scanNumber();
  if (isNameDelimiter(c)) return scanDelimiter();
  return scanWord();
}

// An unclosed string takes the rest of the text, is marked malformed and leaves the lexer at the
// end. For `"ab"""` the text is ab, the literal is ab"" and pos_ ends at 6.
Token ExpressionLexer::scanString() {
  Token token;
  token.kind = TokenKind::String;
  size_t start = pos_ + 1;
  size_t close = text_.find(u'"', start);
  if (close == TextView::npos) {
    token.malformed = true;
    token.text = text_.substr(start);
    token.literal.assign(token.text);
    pos_ = text_.size();
    return token;
  }
  token.text = text_.substr(start, close - start);
  token.literal.assign(token.text);
  pos_ = close + 1;
  // No escapes: quotes right after the closing one belong to the literal.
  while (pos_ < text_.size() && text_[pos_] == u'"') {
    token.literal.push_back(u'"');
    ++pos_;
  }
  return token;
}

// i ends on the last character taken, so the token is never empty. Each step looks at a pair of
// neighbours, and at() gives '\0' past the end. For "1.5E+3": 1 and . join, . and 5 join, 5 and E
// join as number characters, E joins + after a digit, and + joins 3, giving the token "1.5E+3".
Token ExpressionLexer::scanNumber() {
  size_t i = pos_;
  auto at = [&](size_t k) -> char16_t { return k < text_.size() ? text_[k] : u'\0'; };
  for (;; ++i) {
    char16_t cur = at(i), nextChar = at(i + 1), prev = i > pos_ ? at(i - 1) : u'\0';
    bool take = (isNumberChar(cur) && isNumberChar(nextChar)) ||
                (cur == u'.' && isDigit(nextChar)) ||
                (nextChar == u'.' && isDigit(cur)) ||
                ((cur == u'E' || cur == u'e') && (nextChar == u'+' || nextChar == u'-') && isDigit(prev)) ||
                ((prev == u'E' || prev == u'e') && (cur == u'+' || cur == u'-') && isDigit(nextChar));
    if (!take) break;
  }
  Token token;
  token.kind = TokenKind::Number;
  token.text = text_.substr(pos_, i + 1 - pos_);
  // A rejected number is still returned and consumed, only marked.
  token.malformed = !isNumericText(token.text, true, true);
  pos_ = i + 1;
  return token;
}

// The word runs to the first delimiter outside quotes and brackets, so "A[I + 1]" stays one token.
// A "]" with no open bracket is ignored.
Token ExpressionLexer::scanWord() {
  size_t start = pos_;
  size_t i = pos_;
  bool quoted = false;
  int brackets = 0;
  for (; i < text_.size(); ++i) {
    char16_t c = text_[i];
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    if (c == u'[') ++brackets;
    else if (c == u']' && brackets > 0) --brackets;
    else if (brackets == 0 && isNameDelimiter(c)) break;
  }
  TextView word = text_.substr(start, i - start);
  Token token;
  token.text = word;
  // These operator words match only in upper case; "and" is a reference.
  if (word == u"AND" || word == u"OR" || word == u"XOR" || word == u"MOD") {
    token.kind = word == u"AND" ? TokenKind::And
               : word == u"OR"  ? TokenKind::Or
               : word == u"XOR" ? TokenKind::Xor
                                : TokenKind::Mod;
    pos_ = i;
    return token;
  }
  // Only a "(" directly after the word makes a call, because a blank would already have ended the
  // word.
  if (i < text_.size() && text_[i] == u'(') {
    // NAME(arguments): up to the matching ")", skipping quotes and brackets.
    int depth = 0;
    brackets = 0;
    quoted = false;
    size_t k = i + 1;
    for (; k < text_.size(); ++k) {
      char16_t c = text_[k];
      if (c == u'"') quoted = !quoted;
      if (quoted) continue;
      if (c == u'[') ++brackets;
      else if (c == u']' && brackets > 0) --brackets;
      else if (brackets > 0) continue;
      else if (c == u'(') ++depth;
      else if (c == u')' && depth-- == 0) break;
    }
    token.kind = TokenKind::Call;
    if (k >= text_.size()) {
      token.malformed = true;  // no closing parenthesis
      token.text = text_.substr(start);
      pos_ = text_.size();
    } else {
      token.text = text_.substr(start, k + 1 - start);
      pos_ = k + 1;
    }
    return token;
  }
  token.kind = TokenKind::Reference;
  quoted = false;
  brackets = 0;
  for (char16_t c : word) {
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    if (c == u'[') ++brackets;
    else if (c == u']' && brackets > 0) --brackets;
    else if (c == u'.' && brackets == 0) ++token.periods;
  }
  pos_ = i;
  // One trailing blank is consumed. next() would skip it anyway, so only position() sees the
  // difference.
  if (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
  return token;
}

Token ExpressionLexer::scanDelimiter() {
  Token token;
  char16_t c = text_[pos_];
  char16_t nextChar = pos_ + 1 < text_.size() ? text_[pos_ + 1] : u'\0';
  size_t length = 1;
  switch (c) {
    case u'(': token.kind = TokenKind::Open; break;
    case u')': token.kind = TokenKind::Close; break;
    case u'+': token.kind = TokenKind::Plus; break;
    case u'-': token.kind = TokenKind::Minus; break;
    case u'*': token.kind = TokenKind::Times; break;
    case u'/': token.kind = TokenKind::Divide; break;
    case u'!': token.kind = TokenKind::Not; break;
    case u'=': token.kind = TokenKind::Equal; break;
    case u'>':
      token.kind = nextChar == u'=' ? TokenKind::GreaterEqual : TokenKind::Greater;
      length = nextChar == u'=' ? 2 : 1;
      break;
    case u'<':
      if (nextChar == u'=') token.kind = TokenKind::LessEqual, length = 2;
      else if (nextChar == u'>') token.kind = TokenKind::NotEqual, length = 2;
      else token.kind = TokenKind::Less;
      break;
    // next() sends only delimiters that are not blanks, so the only character left to reach this
    // case is ",".
    default: token.kind = TokenKind::Other; break;
  }
  token.text = text_.substr(pos_, length);
  pos_ += length;
  return token;
}

}  // namespace vorn
