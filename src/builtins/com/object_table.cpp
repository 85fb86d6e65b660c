/*
 * Keeps a process-wide, mutex-guarded multimap from script-visible numbers to the TrackedObjects
 * alive now. The TrackedObject constructor and destructor add and remove the entries. A lookup
 * hands out a new Value only after retainIfLive succeeds. letGoAll collects retained Values under
 * the lock and calls letGo on them after releasing it, and objectFromNumber turns a script value
 * into an object through the table.
 */
#include "builtins/com/object_table.h"
#include <cmath>
#include "values/convert.h"

namespace vorn::builtins::com {

TrackedObject::TrackedObject(uint64_t number) : number_(number) { runObjects().add(this); }

TrackedObject::~TrackedObject() { runObjects().remove(this); }

void ObjectTable::add(TrackedObject* object) {
  std::lock_guard<std::mutex> hold(lock_);
  objects_.emplace(object->number(), object);
}

void ObjectTable::remove(TrackedObject* object) {
  std::lock_guard<std::mutex> hold(lock_);
  // Several entries may share a number, so only the entry holding this exact pointer is erased.
  auto [first, last] = objects_.equal_range(object->number());
  for (auto it = first; it != last; ++it)
    if (it->second == object) {
      objects_.erase(it);
      return;
    }
}

bool ObjectTable::find(uint64_t number, Value& out) const {
  std::lock_guard<std::mutex> hold(lock_);
  auto [first, last] = objects_.equal_range(number);
  for (auto it = first; it != last; ++it)
    // One whose count reached 0 is being destroyed on another thread.
    if (it->second->retainIfLive()) {
      out = Value::object(it->second);
      return true;
    }
  return false;
}

void ObjectTable::letGoAll() {
  std::vector<Value> live;
  {
    std::lock_guard<std::mutex> hold(lock_);
    live.reserve(objects_.size());
    for (auto& [number, object] : objects_)
      if (object->retainIfLive()) live.push_back(Value::object(object));
  }
  // Outside the lock: releasing a server may free other objects, which
  // leave the table.
  for (Value& v : live) static_cast<TrackedObject*>(v.objectPayload())->letGo();
}

size_t ObjectTable::size() const {
  std::lock_guard<std::mutex> hold(lock_);
  return objects_.size();
}

ObjectTable& runObjects() {
  static ObjectTable table;
  return table;
}

bool objectFromNumber(const Value& number, Value& out) {
  if (number.isObject()) {
    out = number;
    // An object value is passed through unchanged, and a Nothing object yields false even though
    // `out` has been set.
    return !number.isNothing();
  }
  double n = 0;
  if (number.isArray() || number.isEmpty() || number.isNull() || !toNumber(number, n)) return false;
  // `!(n >= 1)` also rejects NaN. Fractions such as 2.5, and values above the bound, are refused
  // before the conversion to uint64_t; "3" as text becomes 3 and is looked up.
  if (!(n >= 1) || n != std::floor(n) || n > 18446744073709549568.0) return false;
  return runObjects().find(static_cast<uint64_t>(n), out);
}

}  // namespace vorn::builtins::com
