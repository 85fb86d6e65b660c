// Splitting command words and quoting log fields (command_words.h).
#include "command_words.h"

namespace vorn::target {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted word whose opening quote is at text[at]; moves `at` past
// the closing quote.
bool readQuoted(std::string_view text, size_t& at, std::string& word, std::string& error) {
  // Running off the end, including right after a lone backslash, ends in "quote not closed".
  for (++at; at < text.size(); ++at) {
    char c = text[at];
    if (c == '"') {
      ++at;
      return true;
    }
    if (c != '\\') {
      word += c;
      continue;
    }
    if (++at == text.size()) break;
    switch (text[at]) {
      case '"': word += '"'; break;
      case '\\': word += '\\'; break;
      case 'n': word += '\n'; break;
      case 'r': word += '\r'; break;
      case 't': word += '\t'; break;
      case 'x': {
        // Exactly two hex digits follow \x, either case: \x41 adds byte 65 and moves at onto the
        // second digit.
        int high = at + 1 < text.size() ? hexDigit(text[at + 1]) : -1;
        int low = at + 2 < text.size() ? hexDigit(text[at + 2]) : -1;
        if (high < 0 || low < 0) {
          error = "\\x needs two hex digits";
          return false;
        }
        word += char(high * 16 + low);
        at += 2;
        break;
      }
      default:
        error = std::string("unknown escape \\") + text[at];
        return false;
    }
  }
  error = "quote not closed";
  return false;
}

}  // namespace

// Blanks are spaces and tabs; "" yields an empty word. Any error clears the whole result, so an
// empty vector with an empty error means the text held only blanks.
std::vector<std::string> splitWords(std::string_view text, std::string& error) {
  std::vector<std::string> words;
  error.clear();
  size_t at = 0;
  while (at < text.size()) {
    if (isBlank(text[at])) {
      ++at;
      continue;
    }
    std::string word;
    if (text[at] == '"') {
      if (!readQuoted(text, at, word, error)) return {};
    } else {
      while (at < text.size() && !isBlank(text[at]) && text[at] != '"') word += text[at++];
    }
    // "ab"cd and ab"cd" would be read two ways by two readers: refused.
    if (at < text.size() && !isBlank(text[at])) {
      error = "a quote must stand at both ends of a word";
      return {};
    }
    words.push_back(std::move(word));
  }
  return words;
}

// Bytes 0x80 and up stay bare, while an empty text is quoted as "" so it still shows as a field.
std::string quoteField(std::string_view text) {
  bool bare = !text.empty();
  for (unsigned char c : text)
    if (c <= ' ' || c == '"' || c == '\\' || c == 0x7F) bare = false;
  return bare ? std::string(text) : quoteText(text);
}

// Uses the same escapes readQuoted accepts, so splitWords reads the output back as the original
// bytes.
std::string quoteText(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Other control bytes become \x with two lower-case digits, for example byte 1 becomes
        // \x01 and 0x7F becomes \x7f.
        if (c < ' ' || c == 0x7F) {
          static const char digits[] = "0123456789abcdef";
          out += "\\x";
          out += digits[c >> 4];
          out += digits[c & 15];
        } else {
          out += char(c);
        }
    }
  }
  return out + "\"";
}

// An optional sign followed by at least one digit, nothing else; low and high are inclusive.
std::optional<long long> wholeNumber(std::string_view word, long long low, long long high) {
  size_t at = 0;
  bool negative = false;
  if (at < word.size() && (word[at] == '-' || word[at] == '+')) negative = word[at++] == '-';
  if (at == word.size()) return std::nullopt;
  // Accumulated as a negative number, whose range is the larger one.
  long long value = 0;
  for (; at < word.size(); ++at) {
    char c = word[at];
    if (c < '0' || c > '9') return std::nullopt;
    // value*10 - d stays at or above the minimum only when value is at least (minimum + d) / 10,
    // which rounds toward zero and so upward here; "-9223372036854775808" passes while one more
    // digit fails.
    if (value < (-9223372036854775807LL - 1 + (c - '0')) / 10) return std::nullopt;
    value = value * 10 - (c - '0');
  }
  if (!negative) {
    // The minimum has no positive counterpart, so "9223372036854775808" is refused here.
    if (value == -9223372036854775807LL - 1) return std::nullopt;
    value = -value;
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace vorn::target
