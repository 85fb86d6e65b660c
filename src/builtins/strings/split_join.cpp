// SPLIT (a text into an array of Values) and JOIN (a list into a text).
#include "builtins/argument_text.h"
#include "builtins/strings/string_functions.h"
#include "builtins/strings/string_messages.h"
#include "values/array_data.h"
#include "values/globals.h"
#include "values/number_text.h"

namespace vorn::builtins::strings {

namespace {

// Pieces as the delimiter cuts them; CR LF cuts lines at CR, LF or CR LF,
// and a final line end adds no piece.
std::vector<TextView> cut(TextView text, TextView delimiter) {
  std::vector<TextView> pieces;
  if (delimiter == u"\r\n") {
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != u'\r' && text[i] != u'\n') continue;
      pieces.push_back(text.substr(start, i - start));
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
  }
  if (delimiter.empty()) {
    pieces.push_back(text);
    return pieces;
  }
  size_t start = 0;
  for (size_t at = text.find(delimiter); at != TextView::npos; at = text.find(delimiter, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + delimiter.size();
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace

Status split(BuiltinCall& call, Value& result) {
  const Text& text = call.text(0);
  Text delimiter = call.given(1) ? call.text(1) : Text(u" ");
  bool skipEmpty = call.integer(2) != 0;
  bool numbers = call.integer(3) != 0;
  std::vector<Value> items;
  if (!text.empty()) {
    std::vector<TextView> pieces = cut(text, delimiter);
    if (pieces.size() > size_t(ArrayData::kMaxElements))
      return Status::failure(stringMessage(StringMessage::TooLong, formatInteger(int64_t(pieces.size()))));
    items.reserve(pieces.size());
    Text scratch;
    for (TextView piece : pieces) {
      if (numbers) {
        scratch.clear();
        for (char16_t c : piece)
          if (c != u',') scratch.push_back(c);
        double number = 0;
        if (isNumericText(scratch) && parseNumber(scratch, number)) {
          items.push_back(Value::number(number));
          continue;
        }
        piece = {};
      }
      if (skipEmpty && piece.empty()) continue;
      items.push_back(Value::text(piece));
    }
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
  // The entries as views: into the held array's texts, or into `owned`.
  std::vector<TextView> items;
  std::vector<Text> owned;
  Value held;
  if (heldArray(call, trim(call.text(0)), held)) {
    const std::vector<Value>& elements = held.arrayPayload().elements();
    owned.reserve(elements.size());
    items.reserve(elements.size());
    for (const Value& element : elements) {
      if (element.isText()) {
        items.push_back(element.textPayload());
      } else {
        owned.push_back(listItemText(element));
        items.push_back(owned.back());
      }
    }
  } else {
    if (Status s = call.list(0, owned); s.failed()) return s;
    items.assign(owned.begin(), owned.end());
  }
  Text separator = call.given(1) ? call.text(1) : Text(u" ");
  bool skipEmpty = call.integer(2) != 0;
  int64_t first = call.given(3) ? call.integer(3) : 0;
  int64_t last = call.given(4) ? call.integer(4) : int64_t(items.size()) - 1;
  if (first < 0) first = 0;
  if (last > int64_t(items.size()) - 1) last = int64_t(items.size()) - 1;
  size_t total = 0;
  for (int64_t i = first; i <= last; ++i) total += items[size_t(i)].size() + separator.size();
  if (total > kMaxTextUnits) return Status::failure(stringMessage(StringMessage::TooLong, formatInteger(int64_t(total))));
  Text out;
  out.reserve(total);
  bool any = false;
  for (int64_t i = first; i <= last; ++i) {
    TextView item = items[size_t(i)];
    if (skipEmpty && item.empty()) continue;
    if (any) out.append(separator);
    out.append(item);
    any = true;
  }
  result = Value::text(std::move(out));
  return Status::ok();
}

}  // namespace vorn::builtins::strings
