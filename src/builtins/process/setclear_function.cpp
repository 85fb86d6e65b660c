// SETCLEAR: sets every element of an array, or of the block that leading
// indices select, to one value.
#include "builtins/process/process_functions.h"
#include "builtins/process/process_messages.h"
#include "source/script_scanner.h"
#include "values/array_data.h"
#include "values/convert.h"
#include "values/globals.h"

namespace vorn::builtins::process {

namespace {

// "A[i][j]" cut into the name and the index texts; false when the brackets
// do not pair or text follows the last one.
bool splitReference(TextView reference, TextView& name, std::vector<TextView>& indices) {
  reference = trim(reference);
  size_t open = reference.find(u'[');
  name = trim(reference.substr(0, open));
  while (open != TextView::npos && open < reference.size()) {
    if (reference[open] != u'[') return false;
    const size_t close = closingOf(reference, open);
    if (close == TextView::npos || reference[close] != u']') return false;
    indices.push_back(reference.substr(open + 1, close - open - 1));
    open = close + 1;
    while (open < reference.size() && isBlank(reference[open])) ++open;
  }
  return !name.empty();
}

// Fills the elements `leading` selects; false when they select none.
bool fill(Value& arrayValue, std::span<const int64_t> leading, const Value& value) {
  if (!arrayValue.isArray()) return false;
  const ArrayData& shape = arrayValue.arrayPayload();
  if (static_cast<int>(leading.size()) > shape.dimensionCount()) return false;
  size_t first = 0, count = shape.size();
  if (!leading.empty()) {
    if (!shape.flatIndex(leading, first)) return false;
    count = shape.stride(static_cast<int>(leading.size()) - 1);
  }
  ArrayData& data = arrayValue.arrayForWrite();
  for (size_t i = first; i < first + count && i < data.size(); ++i) data.at(i) = value;
  return true;
}

}  // namespace

Status setClear(BuiltinCall& call, Value& result) {
  result = Value();
  const Text& reference = call.text(0);
  const Status unspecified = Status::failure(processMessage(ProcessMessage::ArrayUnspecified, reference));
  TextView name;
  std::vector<TextView> indexTexts;
  if (!splitReference(reference, name, indexTexts)) return unspecified;
  std::vector<int64_t> leading;
  for (TextView text : indexTexts) {
    Value index;
    if (!call.host().evaluate(text, index)) return Status::silent();
    double number = 0;
    if (!toNumber(index, number) || !(number >= 0) || number > 2147483647.0) return unspecified;
    leading.push_back(static_cast<int64_t>(number));
  }
  const Value value = call.count() >= 2 ? call.value(1) : Value();
  int32_t slot = call.frame().findVariable(name);
  if (slot >= 0) return fill(call.frame().variable(slot).value, leading, value) ? Status::ok() : unspecified;
  auto globals = call.host().globals().lock();
  slot = globals.frame().findVariable(name);
  if (slot >= 0 && fill(globals.frame().variable(slot).value, leading, value)) return Status::ok();
  return unspecified;
}

}  // namespace vorn::builtins::process
