// LENGTH (of a text, an array or a hash table), LENGTHS (UTF-16 units) and
// LENGTHB (bytes in the ANSI code page).
#include "builtins/argument_text.h"
#include "builtins/strings/ansi_text.h"
#include "builtins/strings/string_functions.h"
#include "builtins/strings/text_units.h"
#include "values/convert.h"
#include "values/element_access.h"
#include "values/globals.h"
#include "values/messages.h"
#include "values/reference.h"

namespace vorn::builtins::strings {

namespace {

// The result arrays of other families: a name not filled yet counts 0.
constexpr TextView kResultArrayNames[] = {u"EVENT_PRM",    u"GETDIR_FILES", u"ALL_ITEM_LIST", u"ALL_WIN_ID",
                                          u"ALL_OLE_ITEM", u"ALL_IMG_X",    u"ALL_IMG_Y"};

// A declared array of the frame, else of the global frame (copied out from
// under the lock; copy on write keeps that cheap).
bool findDeclared(BuiltinCall& call, TextView name, Variable& out) {
  // The local frame is searched first; a local name that is not an array returns false without
  // looking at the globals, so a local scalar hides a global array.
  Frame& frame = call.frame();
  int32_t slot = frame.findVariable(name);
  if (slot >= 0) {
    if (!frame.variable(slot).isArray) return false;
    out = frame.variable(slot);
    return true;
  }
  // The global lock is held until this function returns, both for the name lookup and for copying
  // the variable.
  auto locked = call.host().globals().lock();
  slot = resolveGlobalName(name, frame, [&](TextView n) { return locked.frame().findVariable(n); });
  if (slot < 0 || !locked.frame().variable(slot).isArray) return false;
  out = locked.frame().variable(slot);
  return true;
}

// The size of a hash table, looking in the local frame first and then in the globals under their
// lock.
bool hashTableSize(BuiltinCall& call, TextView name, size_t& size) {
  Frame& frame = call.frame();
  int32_t position = frame.findHashTable(name);
  if (position >= 0) {
    size = frame.hashTable(position).size();
    return true;
  }
  auto locked = call.host().globals().lock();
  position = locked.frame().findHashTable(name);
  if (position < 0) return false;
  size = locked.frame().hashTable(position).size();
  return true;
}

double lengthOfValue(const Value& value) {
  if (value.isArray()) {
    const ArrayData& array = value.arrayPayload();
    // An array's length is the count of its first dimension; an array with no dimensions gives 0.
    return array.dimensionCount() == 0 ? 0 : array.dimension(0).count;
  }
  // Counts characters, not UTF-16 units.
  if (value.isText()) return double(characterCount(value.textPayload(), &value));
  return double(characterCount(argumentText(value)));
}

Status lengthOfDeclared(BuiltinCall& call, const Variable& variable, TextView name, const ReferenceParts& parts,
                        Value& result) {
  const ArrayData& array = variable.array();
  // With fewer indices than dimensions, the result is the count of the next dimension; for an
  // array declared with two dimensions, one index gives the second dimension's count.
  if (parts.indices.size() < size_t(array.dimensionCount())) {
    size_t dim = parts.indices.size();
    // The leading indices must still be in range.
    std::vector<int64_t> at;
    for (TextView index : parts.indices) {
      Value v;
      int64_t i = 0;
      if (!call.host().evaluate(index, v)) return Status::silent();
      if (!toIndex(v, i))
        return Status::failure(messageText(Message::GetValueFailed, conversionMessage(v, Kind::Int64)));
      at.push_back(i);
    }
    size_t flat = 0;
    // The flat position is not used: flatIndex only confirms that the given leading indices lie
    // inside the array.
    if (!array.flatIndex(at, flat)) return Status::failure(messageText(Message::ExceededArray, name));
    result = Value::number(array.dimension(int(dim)).count);
    return Status::ok();
  }
  std::vector<Value> indices;
  for (TextView index : parts.indices) {
    Value v;
    if (!call.host().evaluate(index, v)) return Status::silent();
    indices.push_back(std::move(v));
  }
  Value element;
  if (Status s = readElement(variable, name, indices, element); s.failed()) return s;
  // An element holding a byte array counts its total size rather than its first dimension.
  if (element.isArray() && element.kind() == Kind(kArrayFlag | code(Kind::Byte))) {
    result = Value::number(double(element.arrayPayload().size()));
  } else {
    result = Value::number(lengthOfValue(element));
  }
  return Status::ok();
}

}  // namespace

// The argument is read as a reference: a declared array, then a reserved result-array name (0),
// then a hash table; anything else is evaluated as an expression and measured.
Status length(BuiltinCall& call, Value& result) {
  TextView text = trim(call.text(0));
  ReferenceParts parts;
  if (splitReference(text, parts)) {
    TextView base = trim(parts.base);
    Variable declared;
    if (!base.empty() && findDeclared(call, base, declared)) return lengthOfDeclared(call, declared, base, parts, result);
    // Only a name without indices can be a result array or a hash table.
    if (!parts.indexed) {
      for (TextView name : kResultArrayNames) {
        if (equalsIgnoreAsciiCase(name, base)) {
          result = Value::number(0);
          return Status::ok();
        }
      }
      size_t entries = 0;
      if (hashTableSize(call, base, entries)) {
        result = Value::number(double(entries));
        return Status::ok();
      }
    }
  }
  Value value;
  if (!call.host().evaluate(text, value)) return Status::silent();
  result = Value::number(lengthOfValue(value));
  return Status::ok();
}

Status lengthUnits(BuiltinCall& call, Value& result) {
  // Counts UTF-16 units, so a surrogate pair counts 2.
  result = Value::number(double(call.text(0).size()));
  return Status::ok();
}

Status lengthBytes(BuiltinCall& call, Value& result) {
  // Counts bytes in the ANSI code page, so a double-byte character counts 2.
  result = Value::number(double(argumentBytes(call, 0).size()));
  return Status::ok();
}

}  // namespace vorn::builtins::strings
