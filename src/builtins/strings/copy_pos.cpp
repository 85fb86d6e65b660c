// COPY and POS over characters, COPYB and POSB over ANSI bytes.
#include "builtins/strings/ansi_text.h"
#include "builtins/strings/string_functions.h"
#include "builtins/strings/text_units.h"
#include "platform/codepage.h"
#include "platform/text_map.h"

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
  size_t begin = 0, end = 0;
  copyRange(call, characterCount(text), begin, end);
  if (begin >= end) {
    result = Value::text(u"");
    return Status::ok();
  }
  size_t from = unitOffsetOf(text, begin);
  size_t to = from + unitOffsetOf(TextView(text).substr(from), end - begin);
  result = Value::text(text.substr(from, to - from));
  return Status::ok();
}

Status copyBytes(BuiltinCall& call, Value& result) {
  Bytes bytes = toAnsi(call.text(0));
  size_t begin = 0, end = 0;
  copyRange(call, bytes.size(), begin, end);
  result = byteStringResult(call, begin < end ? bytes.substr(begin, end - begin) : Bytes());
  return Status::ok();
}

Status pos(BuiltinCall& call, Value& result) {
  Text searched = call.text(0);
  Text text = call.text(1);
  result = Value::number(0);
  if (searched.empty() || searched.size() > text.size()) return Status::ok();
  if (!call.host().sameStr()) {
    upperAsciiInPlace(searched);
    upperAsciiInPlace(text);
  }
  foldYenInPlace(searched);
  foldYenInPlace(text);
  int64_t n = call.integer(2);
  bool fromEnd = n < 0;
  if (fromEnd) {
    n = n == INT64_MIN ? INT64_MAX : -n;
    searched = reverseCharacters(searched);
    text = reverseCharacters(text);
  }
  if (n == 0) n = 1;
  auto next = [&](size_t at) { return isHighSurrogate(text[at]) && at + 1 < text.size() ? 2 : 1; };
  size_t at = nthMatch(text, searched, n, next);
  if (at == Text::npos) return Status::ok();
  if (fromEnd) {
    at = text.size() - at - searched.size();
    text = call.text(1);
  }
  result = Value::number(double(characterPosition(text, at)));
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
