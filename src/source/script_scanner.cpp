// Quote-, nesting- and word-aware scanning of script text.
#include "source/script_scanner.h"

#include <utility>

namespace vorn {

namespace {

// What ends a word besides blanks.
constexpr TextView kWordBreaks = u",+-*/=<>()!?";

// Finds and splits script text by the quote and nesting rules of the header's ScanState, with the
// quote state always counted from the text's start. Searches return a position or npos, splits
// return parts, and splitCallText and the prefix helpers return views into the caller's text; only
// bracketMemberAccess edits its argument.
bool isWordSeparator(char16_t c) { return isBlank(c) || kWordBreaks.find(c) != TextView::npos; }

bool startsWithIgnoringCase(TextView text, TextView prefix) {
  return text.size() >= prefix.size() && equalsIgnoreAsciiCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

// The quote toggle runs from index 0 even below from, so a search that starts inside a literal
// still skips the rest of that literal.
size_t findOutsideQuotes(TextView text, TextView needle, size_t from) {
  if (needle.empty() || needle.size() > text.size()) return TextView::npos;
  bool quoted = false;
  for (size_t i = 0; i + needle.size() <= text.size(); ++i) {
    if (text[i] == u'"') quoted = !quoted;
    else if (!quoted && i >= from && text.compare(i, needle.size(), needle) == 0) return i;
  }
  return TextView::npos;
}

// Each character is tested before it is stepped, so when c is an opening ( or [ it is itself found
// at top level.
size_t findAtTopLevel(TextView text, char16_t c, size_t from) {
  ScanState state;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i >= from && text[i] == c && state.atTopLevel()) return i;
    state.step(text[i]);
  }
  return TextView::npos;
}

// Matching comes before the parenthesis count and brackets are not counted: in "f(x=1)=2" the
// needle "=" gives 6, not 3.
size_t findOutsideParentheses(TextView text, TextView needle) {
  if (needle.empty() || needle.size() > text.size()) return TextView::npos;
  bool quoted = false;
  int depth = 0;
  for (size_t i = 0; i + needle.size() <= text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'"') quoted = !quoted;
    else if (quoted) continue;
    else if (depth == 0 && text.compare(i, needle.size(), needle) == 0) return i;
    else if (c == u'(') ++depth;
    else if (c == u')' && depth > 0) --depth;
  }
  return TextView::npos;
}

// Stepping starts on the opener, so the first later index back at top level is its partner: for
// "f(a(b))" and open 1, depth runs 1, 1, 2, 2, 1, 0 and 6 is returned.
size_t closingOf(TextView text, size_t open) {
  ScanState state;
  for (size_t i = open; i < text.size(); ++i) {
    state.step(text[i]);
    if (state.atTopLevel() && i > open) return i;
  }
  return TextView::npos;
}

// Only square brackets nest here, so "A[i+1]" passes while "A(i)" fails at its "(".
bool isWholeName(TextView name) {
  int depth = 0;
  for (char16_t c : name) {
    if (c == u'[') ++depth;
    else if (c == u']') --depth;
    else if (depth == 0 && (c == u' ' || kWordBreaks.find(c) != TextView::npos)) return false;
  }
  return true;
}

bool isIdentifierChar(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
         c == u'_' || c == u'$' || c == u'@' || c >= 0x80;
}

// Neighbours are tested raw: in "FOR I=1 TO 10" the word "TO" is found at 8, but a "TOTAL" in that
// place would not match.
size_t findWordAtTopLevel(TextView text, TextView word, size_t from) {
  if (word.empty() || word.size() > text.size()) return TextView::npos;
  ScanState state;
  for (size_t i = 0; i + word.size() <= text.size(); ++i) {
    if (i >= from && state.atTopLevel() && text.compare(i, word.size(), word) == 0 &&
        (i == 0 || !isIdentifierChar(text[i - 1])) &&
        (i + word.size() == text.size() || !isIdentifierChar(text[i + word.size()])))
      return i;
    state.step(text[i]);
  }
  return TextView::npos;
}

// A top-level separator is never stepped; "a(1,2),b" split at "," gives "a(1,2)" and "b", and an
// empty text gives one empty part.
std::vector<TextView> splitAtTopLevel(TextView text, char16_t separator) {
  std::vector<TextView> parts;
  ScanState state;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == separator && state.atTopLevel()) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    } else {
      state.step(text[i]);
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::vector<TextView> splitOutsideQuotes(TextView text, char16_t separator) {
  std::vector<TextView> parts;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'"') {
      quoted = !quoted;
    } else if (text[i] == separator && !quoted) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

// The blank test is needed because the loop always emits a final part, which would turn an empty
// list into one empty argument.
std::vector<Text> splitArguments(TextView text) {
  std::vector<Text> parts;
  if (trim(text).empty()) return parts;
  ScanState state;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u',' && state.atTopLevel()) {
      parts.emplace_back(trim(text.substr(start, i - start)));
      start = i + 1;
    } else {
      state.step(text[i]);
    }
  }
  parts.emplace_back(trim(text.substr(start)));
  return parts;
}

// Only the last character is checked for the closing parenthesis: "f(a, b)" gives name "f" and
// arguments "a, b", while "f(a" gives arguments "a" with closed false.
CallText splitCallText(TextView call) {
  call = trim(call);
  CallText parts;
  size_t open = findOutsideQuotes(call, u"(");
  if (open == TextView::npos) {
    parts.name = call;
    return parts;
  }
  parts.name = trim(call.substr(0, open));
  parts.listed = true;
  parts.closed = call.back() == u')' && call.size() > open + 1;
  parts.arguments = call.substr(open + 1, call.size() - open - (parts.closed ? 2 : 1));
  return parts;
}

// start marks where the current word began; a word is compared only when a separator, an opening
// quote or the end of the text closes it, so "X.Y" does not use "X".
bool usesWordOutsideQuotes(TextView text, TextView word) {
  bool quoted = false;
  size_t start = 0;
  auto wordEndsAt = [&](size_t end) {
    return end - start == word.size() && text.compare(start, word.size(), word) == 0;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'"') {
      if (!quoted && wordEndsAt(i)) return true;
      quoted = !quoted;
      start = i + 1;
    } else if (!quoted && isWordSeparator(c)) {
      if (wordEndsAt(i)) return true;
      start = i + 1;
    }
  }
  return !quoted && wordEndsAt(text.size());
}

bool bracketMemberAccess(Text& line) {
  // One pass pairing parentheses outside quotes; the pairs are the ones a
  // backward scan from each `)` would find, so rewriting every `).` at once
  // equals rewriting them one after the other.
  std::vector<size_t> open;
  std::vector<std::pair<size_t, size_t>> rewrites;
  size_t opened = 0, closed = 0;
  bool inQuote = false, unmatched = false;
  // Each ")" pairs with the latest unpaired "("; an unpaired ")" marks the line unmatched only
  // when a "." follows it.
  for (size_t i = 0; i < line.size(); ++i) {
    char16_t c = line[i];
    if (c == u'"') {
      inQuote = !inQuote;
    } else if (inQuote) {
      continue;
    } else if (c == u'(') {
      ++opened;
      open.push_back(i);
    } else if (c == u')') {
      ++closed;
      bool member = i + 1 < line.size() && line[i + 1] == u'.';
      if (open.empty()) {
        unmatched = unmatched || member;
      } else {
        if (member) rewrites.emplace_back(open.back(), i);
        open.pop_back();
      }
    }
  }
  bool anyMember = !rewrites.empty() || unmatched;
  // A line with no member access is accepted unchanged, whether its parentheses pair or not.
  if (!anyMember) return true;
  // Checked before any rewrite, so a false return leaves the line as it was.
  if (opened != closed || unmatched) return false;
  // Each rewrite swaps one character for one, so no stored index shifts: "f(g(x)).Name" becomes
  // "f[g(x)].Name".
  for (auto [from, to] : rewrites) {
    line[from] = u'[';
    line[to] = u']';
  }
  return true;
}

TextView withoutGlobalPrefix(TextView name) {
  constexpr TextView kGlobal = u"GLOBAL.";
  return startsWithIgnoringCase(name, kGlobal) ? name.substr(kGlobal.size()) : name;
}

bool hasThisPrefix(TextView name) { return startsWithIgnoringCase(name, u"THIS."); }

bool hasModuleScopePrefix(TextView name) { return hasThisPrefix(name) || withoutGlobalPrefix(name).size() != name.size(); }

}  // namespace vorn
