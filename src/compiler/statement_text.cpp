// Quote-, bracket- and word-aware scanning of statement texts.
#include "compiler/statement_text.h"

namespace vorn::compiler {

namespace {

// Walks a text keeping track of quotes and nesting; `depth` counts brackets
// and parentheses together, never below zero.
struct Nesting {
  bool inQuote = false;
  int depth = 0;
  void step(char16_t c) {
    if (c == u'"') {
      inQuote = !inQuote;
    } else if (!inQuote) {
      if (c == u'(' || c == u'[') ++depth;
      else if ((c == u')' || c == u']') && depth > 0) --depth;
    }
  }
};

bool isWordSeparator(char16_t c) {
  switch (c) {
    case u',': case u'+': case u'-': case u'*': case u'/': case u'=':
    case u'<': case u'>': case u'(': case u')': case u'!': case u'?':
      return true;
    default:
      return isBlank(c);
  }
}

}  // namespace

bool isIdentifierChar(char16_t c) {
  // Anything beyond ASCII may be part of a name (Japanese identifiers).
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
         c == u'_' || c == u'$' || c == u'@' || c >= 0x80;
}

Words splitFirstWord(TextView statement) {
  TextView text = trim(statement);
  size_t end = 0;
  while (end < text.size() && !isBlank(text[end])) ++end;
  return {text.substr(0, end), trim(text.substr(end))};
}

size_t findOutsideQuotes(TextView text, TextView needle, size_t from) {
  if (needle.empty() || needle.size() > text.size()) return kNone;
  bool inQuote = false;
  for (size_t i = 0; i + needle.size() <= text.size(); ++i) {
    if (!inQuote && i >= from && text.compare(i, needle.size(), needle) == 0) return i;
    if (text[i] == u'"') inQuote = !inQuote;
  }
  return kNone;
}

size_t findAtTopLevel(TextView text, char16_t c, size_t from) {
  Nesting nesting;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i >= from && text[i] == c && !nesting.inQuote && nesting.depth == 0) return i;
    nesting.step(text[i]);
  }
  return kNone;
}

size_t findWordAtTopLevel(TextView text, TextView word, size_t from) {
  if (word.empty() || word.size() > text.size()) return kNone;
  Nesting nesting;
  for (size_t i = 0; i + word.size() <= text.size(); ++i) {
    if (i >= from && !nesting.inQuote && nesting.depth == 0 &&
        text.compare(i, word.size(), word) == 0 && (i == 0 || !isIdentifierChar(text[i - 1])) &&
        (i + word.size() == text.size() || !isIdentifierChar(text[i + word.size()])))
      return i;
    nesting.step(text[i]);
  }
  return kNone;
}

std::vector<TextView> splitAtSemicolons(TextView line) { return splitAtTopLevel(line, u';'); }

std::vector<TextView> splitAtTopLevel(TextView text, char16_t separator) {
  std::vector<TextView> parts;
  Nesting nesting;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == separator && !nesting.inQuote && nesting.depth == 0) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    } else {
      nesting.step(text[i]);
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::vector<TextView> splitOutsideQuotes(TextView text, char16_t separator) {
  std::vector<TextView> parts;
  bool inQuote = false;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'"') {
      inQuote = !inQuote;
    } else if (text[i] == separator && !inQuote) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

bool usesWordOutsideQuotes(TextView text, TextView word) {
  bool inQuote = false;
  size_t start = 0;
  auto wordEndsAt = [&](size_t end) {
    return end - start == word.size() && text.compare(start, word.size(), word) == 0;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'"') {
      if (!inQuote && wordEndsAt(i)) return true;
      inQuote = !inQuote;
      start = i + 1;
    } else if (!inQuote && isWordSeparator(c)) {
      if (wordEndsAt(i)) return true;
      start = i + 1;
    }
  }
  return !inQuote && wordEndsAt(text.size());
}

}  // namespace vorn::compiler
