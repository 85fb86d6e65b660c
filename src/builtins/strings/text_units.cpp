// Character counting, reversal, folding and trimming for the string family.
#include "builtins/strings/text_units.h"
#include "platform/language.h"
#include "platform/unit_scan.h"

namespace vorn::builtins::strings {

// Each unit from 0xDC00 up, as the platform scan counts them, is subtracted from the size. A pair
// therefore counts once: "a" followed by a pair is 3 units and 2 characters.
size_t characterCount(TextView text) { return text.size() - platform::countSurrogateHalves(text, 0xDC00); }

// Only the "no low surrogates" note lets a later call skip the scan. A text noted as having them
// is scanned again each time.
size_t characterCount(TextView text, const Value* holder) {
  if (holder && holder->textHas(kTextHasNoLowSurrogates)) return text.size();
  const size_t halves = platform::countSurrogateHalves(text, 0xDC00);
  if (holder) holder->noteText(halves == 0 ? kTextHasNoLowSurrogates : kTextHasLowSurrogates);
  return text.size() - halves;
}

// A text already noted as having low surrogates answers at once, without a count.
bool unitsAreCharacters(TextView text, const Value* holder) {
  if (holder && holder->textHas(kTextHasLowSurrogates)) return false;
  return characterCount(text, holder) == text.size();
}

// Skipping low surrogates keeps `seen` in characters. For a pair followed by "b", index 1 is
// offset 2.
size_t unitOffsetOf(TextView text, size_t index) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (isLowSurrogate(text[i])) continue;
    if (seen == index) return i;
    ++seen;
  }
  return text.size();
}

// `start` steps back over low surrogates, so a pair is appended whole. For "a" plus a pair, end 3
// backs to start 1, giving the pair and then "a".
Text reverseCharacters(TextView text) {
  Text out;
  out.reserve(text.size());
  size_t end = text.size();
  while (end > 0) {
    size_t start = end - 1;
    while (start > 0 && isLowSurrogate(text[start])) --start;
    out.append(text.substr(start, end - start));
    end = start;
  }
  return out;
}

void upperAsciiInPlace(Text& text) {
  for (char16_t& c : text)
    if (c >= u'a' && c <= u'z') c -= 32;
}

void foldYenInPlace(Text& text) {
  if (!japaneseUi()) return;
  for (char16_t& c : text)
    if (c == 0x00A5) c = u'\\';
}

namespace {
bool extendedBlank(char16_t c) { return c < 0x21 || c == 0x3000 || c == 0x00A0; }
}  // namespace

// Both ends stop at the first unit above U+0020; an all-blank text gives an empty view.
TextView basicTrim(TextView text) {
  size_t start = 0, end = text.size();
  while (start < end && text[start] <= 0x20) ++start;
  while (end > start && text[end - 1] <= 0x20) --end;
  return text.substr(start, end - start);
}

TextView extendedTrim(TextView text) {
  size_t start = 0, end = text.size();
  while (start < end && extendedBlank(text[start])) ++start;
  while (end > start && extendedBlank(text[end - 1])) --end;
  return text.substr(start, end - start);
}

}  // namespace vorn::builtins::strings
