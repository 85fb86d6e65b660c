// REPLACE and CHGMOJ (one function), and STRCONV.
#include "builtins/strings/string_functions.h"
#include "builtins/strings/string_messages.h"
#include "builtins/strings/text_units.h"
#include <algorithm>
#include "platform/language.h"
#include "platform/text_map.h"
#include "platform/unit_scan.h"
#include "values/number_text.h"

namespace vorn::builtins::strings {

namespace {

// The text with its yen signs folded (Japanese user interface only): a
// copy only when there is a yen sign to fold.
TextView yenFolded(TextView text, Text& owned) {
  if (!japaneseUi() || platform::findUnit(text, 0x00A5) == TextView::npos) return text;
  owned.assign(text);
  foldYenInPlace(owned);
  return owned;
}

// Finds `needle` in `text` left to right, ignoring case when asked. The
// text is upper-cased a window at a time (the mapping keeps lengths, so
// offsets in the window are offsets in the text): a long text costs no
// upper-cased copy of its own, and the window stays in the cache.
class Matcher {
 public:
  Matcher(TextView text, TextView needle, bool fold)
      : text_(text), needle_(fold ? platform::upperCaseSameLength(needle) : Text(needle)), fold_(fold) {}

  size_t needleSize() const { return needle_.size(); }

  // The first match starting at or after `from`, or npos.
  size_t find(size_t from) {
    if (!fold_) return platform::findText(text_, needle_, from);
    const size_t m = needle_.size();
    while (from + m <= text_.size()) {
      if (from < windowStart_ || from >= windowEnd_) load(from);
      size_t at = platform::findText(window_, needle_, from - windowBase_);
      if (at != TextView::npos) return windowBase_ + at;
      from = windowEnd_;
    }
    return TextView::npos;
  }

 private:
  static constexpr size_t kWindow = 32768;

  // Matches may start anywhere in [start, windowEnd_); the window holds the
  // units those matches can reach, widened so that no surrogate pair is cut
  // (the pair maps as one character).
  void load(size_t start) {
    const size_t m = needle_.size();
    windowStart_ = start;
    windowEnd_ = std::min(text_.size() - m + 1, start + kWindow);
    windowBase_ = start > 0 && isLowSurrogate(text_[start]) ? start - 1 : start;
    size_t end = windowEnd_ + m - 1;
    if (end < text_.size() && isLowSurrogate(text_[end])) ++end;
    window_ = platform::upperCaseSameLength(text_.substr(windowBase_, end - windowBase_));
  }

  TextView text_;
  Text needle_;
  bool fold_;
  Text window_;
  size_t windowBase_ = 0, windowStart_ = 0, windowEnd_ = 0;
};

}  // namespace

Status replace(BuiltinCall& call, Value& result) {
  Text ownedText, ownedOld;
  TextView text = yenFolded(call.text(0), ownedText);
  TextView old = yenFolded(call.text(1), ownedOld);
  TextView replacement = call.text(2);
  auto unchanged = [&] {
    // The argument's own text shares its storage instead of a copy.
    if (text.data() == call.text(0).data() && call.value(0).is(Kind::UStr)) result = call.value(0);
    else result = Value::text(text);
    return Status::ok();
  };
  if (text.empty() || old.empty()) return unchanged();
  Matcher matcher(text, old, !call.host().sameStr());
  const size_t m = matcher.needleSize();
  size_t at = matcher.find(0);
  if (at == TextView::npos) return unchanged();
  if (replacement.size() > m) {
    // Count first, so a result beyond the limit fails before it is built.
    size_t count = 0;
    for (size_t p = at; p != TextView::npos; p = matcher.find(p + m)) ++count;
    checkTextLength(uint64_t(text.size()) + uint64_t(count) * (replacement.size() - m));
  }
  Text out;
  out.reserve(text.size());
  size_t done = 0;
  for (; at != TextView::npos; at = matcher.find(done)) {
    out.append(text.substr(done, at - done));
    out.append(replacement);
    done = at + m;
  }
  out.append(text.substr(done));
  result = Value::text(std::move(out));
  return Status::ok();
}

Status strConv(BuiltinCall& call, Value& result) {
  const Text& text = call.text(0);
  Text out;
  uint32_t flags = static_cast<uint32_t>(call.integer(1));
  if (!platform::mapText(text, flags, out)) out = text;
  result = Value::text(std::move(out));
  return Status::ok();
}

}  // namespace vorn::builtins::strings
