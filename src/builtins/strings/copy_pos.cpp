// COPY and POS over characters, COPYB and POSB over ANSI bytes.
#include "builtins/strings/ansi_text.h"
#include "builtins/strings/string_functions.h"
#include "builtins/strings/text_units.h"
#include "platform/codepage.h"
#include "platform/language.h"
#include "platform/text_map.h"
#include "platform/unit_scan.h"

namespace vorn::builtins::strings {

namespace {

// Start (1-based, at or below 0 meaning 1) and optional length as a range
// of [begin, end) over `size` items; empty when it lies outside.
void copyRange(BuiltinCall& call, size_t size, size_t& begin, size_t& end) {
  int64_t start = call.integer(1);
  if (start < 1) start = 1;
  begin = end = 0;
  if (uint64_t(start - 1) >= size) return;
  begin = size_t(start - 1);
  end = size;
  if (call.given(2)) {
    int64_t count = call.integer(2);
    if (count < 0) {
      end = begin;
      return;
    }
    if (uint64_t(count) < size - begin) end = begin + size_t(count);
  }
}

// The start of the n-th match (n >= 1), each search beginning one character
// after the previous match, so overlapping matches count. npos when there
// are fewer. `next` gives the length of the character at a position.
template <typename Haystack, typename Next>
size_t nthMatch(const Haystack& text, const Haystack& searched, int64_t n, Next next) {
  size_t at = text.find(searched);
  for (int64_t k = 1; k < n && at != Haystack::npos; ++k) at = text.find(searched, at + next(at));
  return at;
}

}  // namespace

Status copy(BuiltinCall& call, Value& result) {
  const Text& text = call.text(0);
  const size_t characters = characterCount(text, call.textHolder(0));
  const bool plain = characters == text.size();
  size_t begin = 0, end = 0;
  copyRange(call, characters, begin, end);
  if (begin >= end) {
    result = Value::text(u"");
    return Status::ok();
  }
  if (plain) {
    result = Value::text(TextView(text).substr(begin, end - begin));
    return Status::ok();
  }
  size_t from = unitOffsetOf(text, begin);
  size_t to = from + unitOffsetOf(TextView(text).substr(from), end - begin);
  result = Value::text(text.substr(from, to - from));
  return Status::ok();
}

Status copyBytes(BuiltinCall& call, Value& result) {
  Bytes bytes = argumentBytes(call, 0);
  size_t begin = 0, end = 0;
  copyRange(call, bytes.size(), begin, end);
  result = byteStringResult(call, begin < end ? bytes.substr(begin, end - begin) : Bytes());
  return Status::ok();
}

namespace {

// POS compares through this folding: ASCII upper case unless OPTION SAMESTR,
// and the yen sign as a backslash under the Japanese language switch. It
// keeps lengths, so offsets in the folded view are offsets in the text.
struct PosFold {
  bool upper;
  bool yen;
  char16_t operator()(char16_t c) const {
    if (upper && c >= u'a' && c <= u'z') return char16_t(c - 32);
    if (yen && c == 0x00A5) return u'\\';
    return c;
  }
};

bool matchesAt(TextView text, TextView needle, size_t at, const PosFold& fold) {
  for (size_t k = 0; k < needle.size(); ++k)
    if (fold(text[at + k]) != needle[k]) return false;
  return true;
}

// The first match starting at or after `from`, or npos; `needle` is folded.
// Candidates are found by the units that fold to the needle's first one.
size_t foldedFind(TextView text, TextView needle, size_t from, const PosFold& fold) {
  if (needle.size() > text.size()) return TextView::npos;
  const char16_t first = needle[0];
  char16_t lower = fold.upper && first >= u'A' && first <= u'Z' ? char16_t(first + 32) : first;
  char16_t yen = fold.yen && first == u'\\' ? char16_t(0x00A5) : first;
  const size_t last = text.size() - needle.size();
  for (size_t i = platform::findUnitOf(text, first, lower, yen, from); i != TextView::npos && i <= last;
       i = platform::findUnitOf(text, first, lower, yen, i + 1))
    if (fold(text[i]) == first && matchesAt(text, needle, i, fold)) return i;
  return TextView::npos;
}

// The last match ending at or before `end`, or npos.
size_t foldedFindLast(TextView text, TextView needle, size_t end, const PosFold& fold) {
  if (needle.size() > end) return TextView::npos;
  for (size_t i = end - needle.size() + 1; i-- > 0;)
    if (fold(text[i]) == needle[0] && matchesAt(text, needle, i, fold)) return i;
  return TextView::npos;
}

size_t unitsOfCharacterAt(TextView text, size_t at) {
  return isHighSurrogate(text[at]) && at + 1 < text.size() && isLowSurrogate(text[at + 1]) ? 2 : 1;
}

size_t unitsOfCharacterBefore(TextView text, size_t end) {
  return end >= 2 && isLowSurrogate(text[end - 1]) && isHighSurrogate(text[end - 2]) ? 2 : 1;
}

}  // namespace

// Each further occurrence is searched after the first character of the
// previous match, so overlapping matches count. From the end the same runs
// mirrored: the text reversed character by character, searched, and the
// position turned back, done here without building the reversed copies.
Status pos(BuiltinCall& call, Value& result) {
  const Text& text = call.text(1);
  PosFold fold{!call.host().sameStr(), japaneseUi()};
  Text searched;
  for (char16_t c : call.text(0)) searched.push_back(fold(c));
  result = Value::number(0);
  if (searched.empty() || searched.size() > text.size()) return Status::ok();
  int64_t n = call.integer(2);
  size_t at = TextView::npos;
  if (n >= 0) {
    at = foldedFind(text, searched, 0, fold);
    for (int64_t k = 1; k < n && at != TextView::npos; ++k)
      at = foldedFind(text, searched, at + unitsOfCharacterAt(text, at), fold);
  } else {
    at = foldedFindLast(text, searched, text.size(), fold);
    for (int64_t k = -1; k > n && at != TextView::npos; --k) {
      size_t end = at + searched.size();
      at = foldedFindLast(text, searched, end - unitsOfCharacterBefore(text, end), fold);
    }
  }
  if (at == TextView::npos) return Status::ok();
  const bool plain = unitsAreCharacters(text, call.textHolder(1));
  result = Value::number(double(plain ? at + 1 : characterPosition(text, at)));
  return Status::ok();
}

Status posBytes(BuiltinCall& call, Value& result) {
  Text searchedText = call.text(0);
  Text textText = call.text(1);
  result = Value::number(0);
  if (searchedText.empty()) return Status::ok();
  if (!call.host().sameStr()) {
    searchedText = platform::upperCaseSameLength(searchedText);
    textText = platform::upperCaseSameLength(textText);
  }
  int64_t n = call.integer(2);
  bool fromEnd = n < 0;
  if (fromEnd) {
    n = n == INT64_MIN ? INT64_MAX : -n;
    searchedText = reverseCharacters(searchedText);
    textText = reverseCharacters(textText);
  }
  if (n == 0) n = 1;
  Bytes searched = toAnsi(searchedText);
  Bytes text = toAnsi(textText);
  if (searched.size() > text.size()) return Status::ok();
  unsigned page = platform::ansiCodePage();
  size_t at = Bytes::npos;
  if (!hasDoubleByte(page, searched) && !hasDoubleByte(page, text)) {
    at = nthMatch(text, searched, n, [](size_t) { return 1; });
  } else {
    // Matches start only on character boundaries.
    int64_t found = 0;
    for (size_t i = 0; i + searched.size() <= text.size(); i += characterBytes(page, text, i)) {
      if (text.compare(i, searched.size(), searched) == 0 && ++found == n) {
        at = i;
        break;
      }
    }
  }
  if (at == Bytes::npos) return Status::ok();
  if (fromEnd) at = text.size() - at - searched.size();
  result = Value::number(double(at + 1));
  return Status::ok();
}

}  // namespace vorn::builtins::strings
