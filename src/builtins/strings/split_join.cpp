// SPLIT (a text into an array of Values) and JOIN (a list into a text).
#include "builtins/argument_text.h"
#include <algorithm>
#include <new>
#include "builtins/strings/string_functions.h"
#include "builtins/strings/string_messages.h"
#include "platform/unit_scan.h"
#include "values/array_data.h"
#include "values/globals.h"
#include "values/number_text.h"
#include "values/text_batch.h"

namespace vorn::builtins::strings {

namespace {

// Calls `piece` for each piece as the delimiter cuts the text; CR LF cuts
// lines at CR, LF or CR LF, and a final line end adds no piece. Pieces are
// views into the text: nothing is copied until an element is made.
template <typename Piece>
void cut(TextView text, TextView delimiter, Piece piece) {
  if (delimiter == u"\r\n") {
    size_t start = 0;
    for (size_t i = platform::findUnitOf(text, u'\r', u'\n', u'\n'); i != TextView::npos;
         i = platform::findUnitOf(text, u'\r', u'\n', u'\n', start)) {
      platform::readAhead(text, i);
      piece(text.substr(start, i - start));
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
    if (start < text.size()) piece(text.substr(start));
    return;
  }
  if (delimiter.empty()) {
    piece(text);
    return;
  }
  size_t start = 0;
  for (size_t at = platform::findText(text, delimiter); at != TextView::npos;
       at = platform::findText(text, delimiter, start)) {
    platform::readAhead(text, at);
    piece(text.substr(start, at - start));
    start = at + delimiter.size();
  }
  piece(text.substr(start));
}

}  // namespace

Status split(BuiltinCall& call, Value& result) {
  const Text& text = call.text(0);
  Text delimiter = call.given(1) ? call.text(1) : Text(u" ");
  bool skipEmpty = call.integer(2) != 0;
  bool numbers = call.integer(3) != 0;
  std::vector<Value> items;
  if (!text.empty()) {
    // Counted first, so the elements are placed once and a list beyond the
    // limit fails before it is built.
    size_t count = 0;
    if (delimiter.size() == 1) count = platform::countUnit(text, delimiter[0]) + 1;
    else cut(text, delimiter, [&](TextView) { ++count; });
    // More pieces than an array holds: as much as a 32-bit process can take.
    if (count > size_t(ArrayData::kMaxElements)) throw std::bad_alloc();
    items.reserve(count);
    TextBatch texts(count);
    Text scratch;
    cut(text, delimiter, [&](TextView piece) {
      if (numbers) {
        scratch.clear();
        for (char16_t c : piece)
          if (c != u',') scratch.push_back(c);
        double number = 0;
        if (isNumericText(scratch) && parseNumber(scratch, number)) {
          items.push_back(Value::number(number));
          return;
        }
        piece = {};
      }
      if (skipEmpty && piece.empty()) return;
      // The list is written in order into memory reserved for it.
      if (items.size() + 16 < count) __builtin_prefetch(items.data() + items.size() + 16, 1);
      items.push_back(texts.make(piece));
    });
  }
  result = makeList(std::move(items));
  return Status::ok();
}

namespace {

bool isPlainName(TextView text) {
  if (text.empty()) return false;
  for (char16_t c : text)
    if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c >= 0x80))
      return false;
  return true;
}

// A local scalar holding an array value, when nothing else could claim the
// name first (a declared array or a hash table): its elements are the list.
// Read straight from the array, so a long list costs no text per element.
bool heldArray(BuiltinCall& call, TextView name, Value& out) {
  if (!isPlainName(name)) return false;
  Frame& frame = call.frame();
  int32_t slot = frame.findVariable(name);
  if (slot < 0 || frame.variable(slot).isArray || !frame.variable(slot).value.isArray()) return false;
  if (frame.findHashTable(name) >= 0) return false;
  if (call.host().globals().lock().frame().findHashTable(name) >= 0) return false;
  out = frame.variable(slot).value;
  return true;
}

}  // namespace

Status join(BuiltinCall& call, Value& result) {
  // The entries: the held array's elements, read in place (a text element
  // is viewed, not copied), or the expanded list's texts.
  Value held;
  std::vector<Text> listed;
  const bool isHeld = heldArray(call, trim(call.text(0)), held);
  if (!isHeld) {
    if (Status s = call.list(0, listed); s.failed()) return s;
  }
  const size_t size = isHeld ? held.arrayPayload().elements().size() : listed.size();
  const Value* elements = isHeld ? held.arrayPayload().elements().data() : nullptr;
  Text scratch;
  auto entry = [&](size_t i) -> TextView {
    if (!isHeld) return listed[i];
    const Value& element = elements[i];
    if (element.isText()) return element.textPayload();
    scratch = listItemText(element);
    return scratch;
  };
  // A held list's texts lie apart from the list: the entries a few steps
  // on are asked for ahead (the box, and for copying the text), so a list
  // beyond the cache is not waited for one element at a time.
  auto ahead = [&](int64_t i, int64_t last, bool texts) {
    if (!isHeld) return;
    if (i + 16 <= last) __builtin_prefetch(elements[i + 16].payloadAddress());
    if (texts && i + 8 <= last && elements[i + 8].isText()) __builtin_prefetch(elements[i + 8].textPayload().data());
  };
  Text separator = call.given(1) ? call.text(1) : Text(u" ");
  bool skipEmpty = call.integer(2) != 0;
  int64_t first = call.given(3) ? call.integer(3) : 0;
  int64_t last = call.given(4) ? call.integer(4) : int64_t(size) - 1;
  if (first < 0) first = 0;
  if (last > int64_t(size) - 1) last = int64_t(size) - 1;
  // The entries go in runs: a run's sizes are summed, which brings its
  // boxes into the cache, and its texts appended while they are still
  // there, so a list beyond the cache is read from memory once. The result
  // is sized from the entries seen so far and grows by half when they were
  // shorter than the rest.
  constexpr int64_t kRun = 256;
  auto tooLong = [&] {
    uint64_t whole = 0;
    for (int64_t i = first; i <= last; ++i) whole += entry(size_t(i)).size() + separator.size();
    checkTextLength(whole);
  };
  Text out;
  size_t total = 0;
  bool any = false;
  for (int64_t runStart = first; runStart <= last; runStart += kRun) {
    const int64_t runLast = std::min(last, runStart + kRun - 1);
    size_t runTotal = 0;
    for (int64_t i = runStart; i <= runLast; ++i) {
      ahead(i, last, false);
      runTotal += entry(size_t(i)).size() + separator.size();
    }
    total += runTotal;
    if (total > kMaxTextUnits) tooLong();
    if (total > out.capacity()) {
      const uint64_t seen = uint64_t(runLast - first + 1), all = uint64_t(last - first + 1);
      const uint64_t projected = total * all / seen;  // and a sixteenth more for entries longer than these
      const uint64_t estimate = std::max<uint64_t>(projected + projected / 16, out.capacity() + out.capacity() / 2);
      try {
        out.reserve(size_t(std::min<uint64_t>(kMaxTextUnits, estimate)));
      } catch (const std::bad_alloc&) {
        out.reserve(total);  // the estimate was too much to ask for; the need is not
      }
    }
    for (int64_t i = runStart; i <= runLast; ++i) {
      ahead(i, last, true);
      TextView item = entry(size_t(i));
      if (skipEmpty && item.empty()) continue;
      if (any) out.append(separator);
      out.append(item);
      any = true;
    }
  }
  if (out.capacity() > out.size() + out.size() / 4) out.shrink_to_fit();
  result = Value::text(std::move(out));
  return Status::ok();
}

}  // namespace vorn::builtins::strings
