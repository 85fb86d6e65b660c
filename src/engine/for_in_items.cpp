// The items of FOR … IN, taken once before the first pass, in the order the
// collection expression is interpreted: an array variable (or a block of a
// multi-dimensional one), a hash table's keys, a row of a two-dimensional
// array value, then the value of the expression.
#include "engine/com_members.h"
#include "engine/frame_runner.h"
#include "engine/variable_lookup.h"
#include "values/convert.h"
#include "values/messages.h"
#include "values/reference.h"
#include "values/sub_array.h"

namespace vorn::engine {

namespace {

void appendElements(const ArrayData& array, std::vector<Value>& items) {
  items.insert(items.end(), array.elements().begin(), array.elements().end());
}

void appendKeys(HashTable& table, std::vector<Value>& items) {
  for (size_t i = 0; i < table.size(); ++i) items.push_back(Value::text(table.keyAt(i)));
}

// While the collection expression is evaluated, built-ins fill their
// result arrays under the "_TMP" names.
class CollectingForIn {
 public:
  explicit CollectingForIn(Frame& frame) : frame_(frame), was_(frame.collectingForIn) { frame.collectingForIn = true; }
  ~CollectingForIn() { frame_.collectingForIn = was_; }
  CollectingForIn(const CollectingForIn&) = delete;
  CollectingForIn& operator=(const CollectingForIn&) = delete;

 private:
  Frame& frame_;
  bool was_;
};

}  // namespace

bool isPlainName(TextView name) {
  if (name.empty()) return false;
  for (char16_t c : name)
    if (c == u'(' || c == u')' || c == u'"' || c == u' ' || c == u'+' || c == u'-' || c == u'*' || c == u'/')
      return false;
  return true;
}

bool FrameRunner::collectItems(TextView expression, std::vector<Value>& items) {
  TextView source = trim(expression);
  // A copy of the variable, taken under the global lock when it is global;
  // the array payload is shared, not copied.
  auto findVariable = [&](TextView name, Variable& out) {
    return withVariable(frame_, run_.globals, name, [&](Variable& found) { out = found; });
  };
  auto arrayVariable = [&](TextView name, Variable& out) { return findVariable(name, out) && out.isArray; };

  ReferenceParts parts;
  if (splitReference(source, parts) && isPlainName(trim(parts.base))) {
    TextView name = trim(parts.base);
    Variable variable;
    if (arrayVariable(name, variable)) {
      if (parts.indices.empty()) {
        appendElements(variable.array(), items);
        return true;
      }
      std::vector<int64_t> leading;
      for (TextView indexText : parts.indices) {
        Value index;
        int64_t i = 0;
        if (!evaluate(shared_.cache.get(indexText), index)) return false;
        if (!toIndex(index, i)) {
          report(conversionMessage(index, Kind::Integer));
          return false;
        }
        leading.push_back(i);
      }
      Variable block;
      Status status = copySubArrayIn(variable, name, leading, block);
      if (status.hasMessage()) {
        report(status.message());
        return false;
      }
      if (status.failed()) return false;
      if (block.isArray) appendElements(block.array(), items);
      else items.push_back(block.value);
      return true;
    }
    if (!parts.indexed) {
      int32_t table = frame_.findHashTable(name);
      if (table >= 0) {
        appendKeys(frame_.hashTable(table), items);
        return true;
      }
      GlobalStore::Locked locked = run_.globals.lock();
      Frame& global = locked.frame();
      table = resolveGlobalName(name, frame_, [&](TextView candidate) { return global.findHashTable(candidate); });
      if (table >= 0) {
        appendKeys(global.hashTable(table), items);
        return true;
      }
    } else if (parts.indices.size() == 1 && findVariable(name, variable) && variable.value.isArray() &&
               variable.value.arrayPayload().dimensionCount() == 2) {
      // A row of a two-dimensional array value.
      Value index;
      int64_t row = 0;
      if (!evaluate(shared_.cache.get(parts.indices[0]), index)) return false;
      const ArrayData& array = variable.value.arrayPayload();
      const Dimension& first = array.dimension(0);
      if (!toIndex(index, row) || row < first.lower || row > first.upper()) {
        report(messageText(Message::ExceededArray, japanese(), name));
        return false;
      }
      size_t width = static_cast<size_t>(array.dimension(1).count);
      size_t start = static_cast<size_t>(row - first.lower) * width;
      items.insert(items.end(), array.elements().begin() + start, array.elements().begin() + start + width);
      return true;
    }
  }

  Value value;
  {
    CollectingForIn collecting(frame_);
    if (!evaluate(shared_.cache.get(source), value)) return false;
  }
  if (value.isText()) {
    Variable named;
    if (arrayVariable(value.textPayload(), named)) {
      appendElements(named.array(), items);
      return true;
    }
  }
  if (value.isArray()) {
    // Storage order: the first index outer, the last inner.
    appendElements(value.arrayPayload(), items);
    return true;
  }
  if (value.isObject() && !value.isNothing()) {
    // A COM collection, through its enumerator.
    std::vector<Value> collected;
    Text error;
    builtins::com::MemberOutcome outcome = builtins::com::collectionItems(value, collected, error);
    if (!memberDone(outcome, error, context_)) return false;
    items.insert(items.end(), collected.begin(), collected.end());
    return true;
  }
  Text characters;
  if (!toText(value, characters)) {
    report(conversionMessage(value, Kind::UStr));
    return false;
  }
  for (char16_t c : characters) items.push_back(Value::text(Text(1, c)));
  return true;
}

}  // namespace vorn::engine
