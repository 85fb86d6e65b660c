/*
 * Wraps a COM object's IUnknown and IDispatch as a tracked script object numbered by its IUnknown
 * address, and converts between object Values and those interfaces. One mutex guards both pointers
 * and the cache of names resolved to DISPIDs. The accessors return copies taken under it, and
 * letGo empties the pointers. objectValue and unknownValue build wrappers, while dispatchOf,
 * unknownOf and comObjectOf read them back.
 */
#include "builtins/com/win32/com_object.h"

namespace vorn::builtins::com {

using platform::win32::ComPtr;

namespace {

// The number of an object is the address of its IUnknown, which COM keeps
// the same for every interface of one object.
uint64_t numberOf(IUnknown* unknown) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(unknown)); }

}  // namespace

ComObject::ComObject(ComPtr<IUnknown> unknown, ComPtr<IDispatch> dispatch)
    : TrackedObject(numberOf(unknown.get())), unknown_(std::move(unknown)), dispatch_(std::move(dispatch)) {}

ComPtr<IDispatch> ComObject::dispatch() const {
  std::lock_guard<std::mutex> hold(lock_);
  return dispatch_;
}

ComPtr<IUnknown> ComObject::unknown() const {
  std::lock_guard<std::mutex> hold(lock_);
  return unknown_;
}

// The pointers move into locals under the lock, so their releases run when the locals leave scope,
// after the lock is dropped.
void ComObject::letGo() {
  ComPtr<IUnknown> unknown;
  ComPtr<IDispatch> dispatch;
  {
    std::lock_guard<std::mutex> hold(lock_);
    unknown = std::move(unknown_);
    dispatch = std::move(dispatch_);
  }
}

bool ComObject::knownId(TextView name, DISPID& id) const {
  std::lock_guard<std::mutex> hold(lock_);
  // This is a linear search over at most 64 entries. A name stored twice is found at its first
  // entry.
  for (const auto& [known, value] : ids_)
    if (known == name) {
      id = value;
      return true;
    }
  return false;
}

void ComObject::rememberId(TextView name, DISPID id) {
  std::lock_guard<std::mutex> hold(lock_);
  // A bounded list: an object asked for ever new names keeps only the first.
  if (ids_.size() < 64) ids_.emplace_back(Text(name), id);
}

ComObject* comObjectOf(const Value& value) {
  // A NOTHING object has no payload to cast.
  if (!value.isObject() || value.isNothing()) return nullptr;
  return dynamic_cast<ComObject*>(value.objectPayload());
}

Value objectValue(ComPtr<IDispatch> dispatch) {
  if (!dispatch) return Value::nothing();
  // The identity IUnknown is used so the object's number matches every interface of the same
  // object.
  ComPtr<IUnknown> unknown = dispatch.query<IUnknown>(IID_IUnknown);
  // Without an answer, the dispatch pointer itself serves as the IUnknown and numbers the object.
  if (!unknown) unknown = ComPtr<IUnknown>::share(dispatch.get());
  return Value::object(new ComObject(std::move(unknown), std::move(dispatch)));
}

Value unknownValue(ComPtr<IUnknown> unknown) {
  // A null interface still becomes an object Value of Unknown kind, with no payload.
  if (!unknown) return Value::object(nullptr, Kind::Unknown);
  ComPtr<IDispatch> dispatch = unknown.query<IDispatch>(IID_IDispatch);
  ComPtr<IUnknown> identity = unknown.query<IUnknown>(IID_IUnknown);
  if (!identity) identity = unknown;
  // The kind follows whether IDispatch was found, and a null dispatch is stored as is.
  Kind kind = dispatch ? Kind::Dispatch : Kind::Unknown;
  return Value::object(new ComObject(std::move(identity), std::move(dispatch)), kind);
}

ComPtr<IDispatch> dispatchOf(const Value& value) {
  if (!value.isObject() || value.isNothing()) return {};
  auto* object = dynamic_cast<ComObject*>(value.objectPayload());
  return object ? object->dispatch() : ComPtr<IDispatch>();
}

ComPtr<IUnknown> unknownOf(const Value& value) {
  if (!value.isObject() || value.isNothing()) return {};
  auto* object = dynamic_cast<ComObject*>(value.objectPayload());
  return object ? object->unknown() : ComPtr<IUnknown>();
}

}  // namespace vorn::builtins::com
