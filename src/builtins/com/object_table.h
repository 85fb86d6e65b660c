// The run's live COM objects by the numbers scripts see for them (an object
// in a text or a number is its number; VARTYPE(n, VAR_DISPATCH) turns a
// number back into the object). The table holds no references: an object
// enters when made and leaves when its last Value goes, so a number never
// reaches a freed object. At the run's end every object still alive lets
// go of its interface, which releases the server before the apartment ends.
#pragma once
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>
#include "values/shared.h"
#include "values/value.h"

namespace vorn::builtins::com {

class TrackedObject : public ObjectHandle {
 public:
  // Enters `number` into the run's table; leaves it when destroyed.
  explicit TrackedObject(uint64_t number);
  ~TrackedObject() override;
  TrackedObject(const TrackedObject&) = delete;
  TrackedObject& operator=(const TrackedObject&) = delete;
  uintptr_t identity() const override { return static_cast<uintptr_t>(number_); }
  uint64_t number() const { return number_; }
  // The run is over: drop the interface; the handle stays as an empty shell
  // for any Value that outlives the run.
  virtual void letGo() = 0;

 private:
  uint64_t number_;
};

class ObjectTable {
 public:
  void add(TrackedObject* object);
  void remove(TrackedObject* object);
  // A new Value for the live object with this number; false when the run has
  // none (never made, or every Value of it gone).
  bool find(uint64_t number, Value& out) const;
  // Every live object lets go of its interface.
  void letGoAll();
  size_t size() const;

 private:
  mutable std::mutex lock_;
  std::unordered_multimap<uint64_t, TrackedObject*> objects_;
};

// The program's table (runs follow one another, never overlap).
ObjectTable& runObjects();

// The object a script number names: a number or a numeric text of a live
// object's number. False for anything else.
bool objectFromNumber(const Value& number, Value& out);

}  // namespace vorn::builtins::com
