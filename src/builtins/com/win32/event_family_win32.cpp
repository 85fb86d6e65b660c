// OLEEVENT over COM: the event lookup in the object's type library, the
// Office test, and the sinks (one IDispatch per slot, connected through the
// object's connection point) that hand events to the script's handlers.
#include <windows.h>
#include <ocidl.h>
#include <oleauto.h>

#include "builtins/com/event_family.h"
#include "builtins/com/event_sinks.h"
#include "builtins/com/win32/com_invoke.h"
#include "builtins/com/win32/com_object.h"
#include "builtins/com/win32/com_variant.h"
#include "builtins/dll/win32/dll_invoke.h"
#include "platform/main_thread.h"
#include "platform/text_map.h"
#include "platform/win32/com_ptr.h"
#include "platform/win32/unique_variant.h"
#include "platform/win32/wide.h"

namespace vorn::builtins::com {

using platform::win32::ComPtr;
using platform::win32::UniqueBstr;
using platform::win32::UniqueVariant;

namespace {

// Copies the raw bytes of an InterfaceId into a Windows IID; the static_assert makes the build
// stop unless both types have the same size.
IID iidOf(const InterfaceId& id) {
  IID out;
  static_assert(sizeof out == sizeof id);
  memcpy(&out, id.data(), sizeof out);
  return out;
}

// A null BSTR gives empty text. The length comes from SysStringLen rather than a terminator, so
// embedded zero characters are kept.
Text textOf(BSTR text) {
  return text ? Text(reinterpret_cast<const char16_t*>(text), SysStringLen(text)) : Text();
}

// Reads the name from the type information and upper-cases it at the same length. With
// MEMBERID_NIL it is the type's own name. Failure gives empty text, which then matches no
// looked-up name. Callers compare the result with names that are already upper case.
Text upperName(ITypeInfo* info, MEMBERID member) {
  UniqueBstr name;
  if (FAILED(info->GetDocumentation(member, name.put(), nullptr, nullptr, nullptr))) return Text();
  return platform::upperCaseSameLength(textOf(name.get()));
}

// A property read by name (flags 3, no arguments), guarded as member
// calls are; false when it fails.
bool readProperty(IDispatch* object, const char16_t* name, UniqueVariant& out) {
  std::vector<DISPID> ids;
  ComFailure failure;
  if (!dispatchIds(object, {Text(name)}, ids, failure)) return false;
  // The property takes no arguments, so both the argument array and the named-id array are null.
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  return invoke(object, ids[0], DISPATCH_METHOD | DISPATCH_PROPERTYGET, none, out.put(), failure);
}

// A method of a connection interface by its place in the interface's
// table, guarded like a member call: a fault inside the server becomes a
// failure with the fault's code.
HRESULT guardedCall(void* object, int index, std::initializer_list<uint32_t> arguments, ComFailure& failure) {
  // Packs the interface pointer first and then each argument as 32-bit words. At most three
  // arguments fit after it. For example, FindConnectionPoint's two arguments make size 3, so 12
  // bytes are passed.
  uint32_t block[4] = {uint32_t(uintptr_t(object))};
  size_t size = 1;
  for (uint32_t argument : arguments) block[size++] = argument;
  // The object's first word points to its method table. Past IUnknown's three entries,
  // IConnectionPointContainer has FindConnectionPoint at 4, and IConnectionPoint has Advise at 5
  // and Unadvise at 6.
  void* entry = (*reinterpret_cast<void***>(object))[index];
  dll::RawResult raw;
  // invokeGuarded gets failure.fault to record a fault. When the call does not complete, the
  // result is E_UNEXPECTED; otherwise the HRESULT is the value returned in eax.
  if (!dll::invokeGuarded(entry, block, uint32_t(size * sizeof(uint32_t)), false, raw, &failure.fault))
    return failure.code = E_UNEXPECTED;
  return failure.code = HRESULT(raw.eax);
}

// Places in the tables of IConnectionPointContainer and IConnectionPoint.
constexpr int kFindConnectionPoint = 4;
constexpr int kAdvise = 5;
constexpr int kUnadvise = 6;

// A sink whose only real work is Invoke: it offers no type information and resolves no names,
// because servers call it by DISPID. Its count starts at 1, and connect takes that first reference
// with attach.
class EventSink final : public IDispatch {
 public:
  EventSink(int32_t slot, const IID& events) : slot_(slot), events_(events) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (!out) return E_POINTER;
    // Answering for events_ as well lets the connection point accept the sink when it asks for the
    // event interface during Advise.
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) || IsEqualIID(id, events_)) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The count uses interlocked operations because a server may add or drop references from any
  // thread, not only the main one.
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG left = InterlockedDecrement(&references_);
    // After delete, only the local copy of the count is used.
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  // No name lookup is offered; findEvent supplies the DISPIDs from the type library instead.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                   UINT*) override;

 private:
  bool holdsSlot() const;

  LONG references_ = 1;
  // slot_ is the index shared by state().table and state().connections.
  int32_t slot_;
  // events_ is the event interface's IID, the extra interface QueryInterface answers for.
  IID events_;
};

// The cookie is the one Advise returned; Unadvise needs it, together with the same point, to end
// the connection.
struct Connection {
  ComPtr<EventSink> sink;
  ComPtr<IConnectionPoint> point;
  DWORD cookie = 0;
};

// The run's sinks: the table's records and, by slot, the COM side of each.
struct EventState {
  SinkTable table;
  std::vector<Connection> connections;
  // run is set by oleEventBody and cleared by endEventRun; deliverEvent uses it to call the
  // handlers.
  BuiltinHost::EventHandlerCall run;
};

EventState& state() {
  // There is one state per process, built on first use and shared by the sinks, the source and the
  // run functions.
  static EventState s;
  return s;
}

// Converts what the handler left in an argument back into the caller's
// by-reference VARIANT, for the types that are written back.
void writeBack(VARIANT& argument, const Value& value) {
  // writeBackFor chooses the kind from the argument's VARTYPE. Kinds that are not passed by
  // reference leave None, and nothing is written.
  const WriteBack how = writeBackFor(V_VT(&argument));
  if (how == WriteBack::None) return;
  if (how == WriteBack::Dispatch) {
    // A null reference pointer gives nowhere to store the value. A value that is neither an object
    // nor Nothing leaves the caller's pointer as it was.
    if (!V_DISPATCHREF(&argument)) return;
    ComPtr<IDispatch> given = dispatchOf(value);
    if (!given && !value.isNothing()) return;
    // The new reference is stored before the old one is released, so the slot never points at a
    // released object. Nothing stores null.
    IDispatch* old = *V_DISPATCHREF(&argument);
    *V_DISPATCHREF(&argument) = given.detach();
    if (old) old->Release();
    return;
  }
  UniqueVariant held;
  if (!valueToVariant(value, *held.get())) return;
  // kTypes is indexed by the WriteBack value, so each entry must be the VARTYPE for that kind.
  static constexpr VARTYPE kTypes[] = {VT_EMPTY, VT_BOOL, VT_I4, VT_R4, VT_R8, VT_I1, VT_UI1, VT_I2};
  const VARTYPE type = kTypes[static_cast<size_t>(how)];
  UniqueVariant converted;
  // The handler's value is converted to the caller's type. For example, an integer 5 written to an
  // R8 reference becomes 5.0. If the conversion fails, the caller's variable is left untouched.
  if (FAILED(VariantChangeType(converted.get(), held.get(), 0, type))) return;
  switch (how) {
    case WriteBack::Bool:
      // Any nonzero converted Boolean is stored as VARIANT_TRUE (-1), and zero is stored as
      // VARIANT_FALSE.
      if (V_BOOLREF(&argument)) *V_BOOLREF(&argument) = V_BOOL(converted.get()) ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case WriteBack::I4:
      if (V_I4REF(&argument)) *V_I4REF(&argument) = V_I4(converted.get());
      break;
    case WriteBack::R4:
      if (V_R4REF(&argument)) *V_R4REF(&argument) = V_R4(converted.get());
      break;
    case WriteBack::R8:
      if (V_R8REF(&argument)) *V_R8REF(&argument) = V_R8(converted.get());
      break;
    case WriteBack::I1:
      if (V_I1REF(&argument)) *V_I1REF(&argument) = V_I1(converted.get());
      break;
    case WriteBack::UI1:
      if (V_UI1REF(&argument)) *V_UI1REF(&argument) = V_UI1(converted.get());
      break;
    case WriteBack::I2:
      if (V_I2REF(&argument)) *V_I2REF(&argument) = V_I2(converted.get());
      break;
    default:
      break;
  }
}

HRESULT STDMETHODCALLTYPE EventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                                          EXCEPINFO*, UINT*) {
  // Initialising result first means every early return hands the server VT_EMPTY.
  if (result) VariantInit(result);
  // Events reach the script only on the main thread, in the run that
  // connected them, and only while this sink still holds its slot (a
  // server may keep a disconnected sink and call it later).
  if (!platform::isMainThread() || !holdsSlot() || !state().table.at(slot_)->handlerFor(id)) return S_OK;
  // The handler may disconnect this sink; it stays until the call returns.
  ComPtr<EventSink> self = ComPtr<EventSink>::share(this);
  const size_t count = params ? params->cArgs : 0;
  std::vector<Value> values(count);
  for (size_t i = 0; i < count; ++i) {
    // rgvarg lists the arguments last first, as COM does; declarationIndex picks the place in
    // values for each one.
    Value& value = values[declarationIndex(i, count)];
    // An argument that cannot be converted reaches the handler as an empty Value, so the event is
    // still delivered.
    if (!variantToValue(params->rgvarg[i], value)) value = Value();
  }
  // Arguments are written back only when deliverEvent reports success. The server always gets
  // S_OK, and result is never filled.
  if (!deliverEvent(state().table, slot_, id, values, state().run)) return S_OK;
  for (size_t i = 0; i < count; ++i) writeBack(params->rgvarg[i], values[declarationIndex(i, count)]);
  return S_OK;
}

bool EventSink::holdsSlot() const {
  const auto& connections = state().connections;
  // A sink holds its slot only while the table has a record there and connections[slot_] holds
  // this very sink. disconnect empties that entry first, so an old sink fails this check even
  // after the slot is reused.
  return state().table.at(slot_) && static_cast<size_t>(slot_) < connections.size() &&
         connections[slot_].sink.get() == this;
}

class ComEventSource final : public EventSource {
 public:
  // A value with no COM interface gives 0.
  uintptr_t identity(const Value& object) override {
    ComPtr<IUnknown> unknown = unknownOf(object);
    if (!unknown) return 0;
    // Asking for IUnknown gives the object's COM identity, so two interface pointers on one object
    // compare equal. If the query fails, the given pointer is used instead.
    ComPtr<IUnknown> identity = unknown.query<IUnknown>(IID_IUnknown);
    return reinterpret_cast<uintptr_t>(identity ? identity.get() : unknown.get());
  }

  // The search goes from type information 0 to its containing library, then through each coclass
  // and each of its source interfaces. When an interface's upper-case name matches, the event is
  // looked up inside it, and the first hit wins.
  bool findEvent(const Value& object, TextView interfaceName, TextView eventName, InterfaceId& iid,
                 int32_t& dispid) override {
    ComPtr<IDispatch> dispatch = dispatchOf(object);
    if (!dispatch) return false;
    ComPtr<ITypeInfo> info;
    // An object that offers no type information cannot be searched.
    if (FAILED(dispatch->GetTypeInfo(0, GetUserDefaultLCID(), info.put())) || !info) return false;
    ComPtr<ITypeLib> library;
    UINT index = 0;
    if (FAILED(info->GetContainingTypeLib(library.put(), &index)) || !library) return false;
    const UINT types = library->GetTypeInfoCount();
    for (UINT t = 0; t < types; ++t) {
      TYPEKIND kind;
      if (FAILED(library->GetTypeInfoType(t, &kind)) || kind != TKIND_COCLASS) continue;
      ComPtr<ITypeInfo> coclass;
      if (FAILED(library->GetTypeInfo(t, coclass.put()))) continue;
      TYPEATTR* attributes = nullptr;
      if (FAILED(coclass->GetTypeAttr(&attributes))) continue;
      // The count is copied before ReleaseTypeAttr, because the attributes must not be read after
      // they are released.
      const WORD implemented = attributes->cImplTypes;
      coclass->ReleaseTypeAttr(attributes);
      for (UINT i = 0; i < implemented; ++i) {
        INT flags = 0;
        HREFTYPE reference = 0;
        ComPtr<ITypeInfo> events;
        // Only interfaces flagged IMPLTYPEFLAG_FSOURCE are searched: the ones the object calls out
        // through, as opposed to those it implements.
        if (FAILED(coclass->GetImplTypeFlags(i, &flags)) || !(flags & IMPLTYPEFLAG_FSOURCE) ||
            FAILED(coclass->GetRefTypeOfImplType(i, &reference)) ||
            FAILED(coclass->GetRefTypeInfo(reference, events.put())))
          continue;
        if (upperName(events.get(), MEMBERID_NIL) != interfaceName) continue;
        if (findMember(events.get(), eventName, iid, dispid)) return true;
      }
    }
    return false;
  }

  bool isOffice(const Value& object) override {
    ComPtr<IDispatch> current = dispatchOf(object);
    // Up the Parent chain to the object that is its own parent (or has
    // none); a bound keeps a cyclic chain from running on.
    for (int depth = 0; current && depth < 64; ++depth) {
      UniqueVariant parent;
      // The walk stops when Parent cannot be read or is not a non-null object.
      if (!readProperty(current.get(), u"Parent", parent) || V_VT(parent.get()) != VT_DISPATCH ||
          !V_DISPATCH(parent.get()))
        break;
      ComPtr<IDispatch> next = ComPtr<IDispatch>::share(V_DISPATCH(parent.get()));
      // Identities are compared as IUnknown, so an object that returns itself as its own parent
      // through another interface still ends the walk.
      auto a = current.query<IUnknown>(IID_IUnknown);
      auto b = next.query<IUnknown>(IID_IUnknown);
      if (a.get() == b.get()) break;
      current = next;
    }
    // current is null here only if the starting value had no IDispatch.
    if (!current) return false;
    UniqueVariant name;
    if (!readProperty(current.get(), u"Name", name) || V_VT(name.get()) != VT_BSTR) return false;
    // The leading space lets a name that starts with either word match as well as one where the
    // word follows a space. For example, a Name of "Excel" becomes " EXCEL" and matches.
    const Text upper = u" " + platform::upperCaseSameLength(textOf(V_BSTR(name.get())));
    return upper.find(u" EXCEL") != Text::npos || upper.find(u" WORD") != Text::npos;
  }

  // The steps are the container, then FindConnectionPoint for the IID, then a new sink, then
  // Advise with that sink. Each call goes through guardedCall, and on success the pair is stored
  // at the slot.
  bool connect(int32_t slot, const SinkData& data, uint32_t& cookie, Text& error) override {
    const IID iid = iidOf(data.iid);
    ComPtr<IUnknown> unknown = unknownOf(data.source);
    auto container = unknown.query<IConnectionPointContainer>(IID_IConnectionPointContainer);
    Connection made;
    ComFailure failure;
    // Starting from E_NOINTERFACE means an object without a connection-point container reports
    // that code.
    failure.code = E_NOINTERFACE;
    bool connected = false;
    if (container) {
      IConnectionPoint* point = nullptr;
      if (SUCCEEDED(guardedCall(container.get(), kFindConnectionPoint,
                                {uint32_t(uintptr_t(&iid)), uint32_t(uintptr_t(&point))}, failure)) &&
          point) {
        // attach takes over the reference that FindConnectionPoint returned.
        made.point = ComPtr<IConnectionPoint>::attach(point);
        made.sink = ComPtr<EventSink>::attach(new EventSink(slot, iid));
        connected = SUCCEEDED(guardedCall(made.point.get(), kAdvise,
                                          {uint32_t(uintptr_t(static_cast<IUnknown*>(made.sink.get()))),
                                           uint32_t(uintptr_t(&made.cookie))},
                                          failure));
      }
    }
    if (!connected) {
      if (failure.fault) made.point.detach();  // a server that faulted is not called again
      // On failure, made goes out of scope and releases the sink, and the point too unless it was
      // detached.
      error = failureText(failure);
      return false;
    }
    cookie = made.cookie;
    auto& connections = state().connections;
    // The vector grows to slot + 1. For example, slot 3 in a vector of size 1 gives size 4, with
    // empty Connections at 1 and 2.
    if (connections.size() <= static_cast<size_t>(slot)) connections.resize(slot + 1);
    connections[slot] = std::move(made);
    return true;
  }

  void disconnect(int32_t slot, const SinkData&) override {
    auto& connections = state().connections;
    // A slot outside the vector has no COM side, so it is ignored.
    if (slot < 0 || static_cast<size_t>(slot) >= connections.size()) return;
    // The entry is emptied before Unadvise, so a server that calls the sink during or after
    // Unadvise finds holdsSlot false.
    Connection gone = std::move(connections[slot]);
    connections[slot] = Connection{};
    if (!gone.point) return;
    ComFailure failure;
    // The HRESULT from Unadvise is not checked. The slot is already cleared, and gone releases the
    // sink at the end of scope.
    guardedCall(gone.point.get(), kUnadvise, {uint32_t(gone.cookie)}, failure);
    if (failure.fault) gone.point.detach();
  }

 private:
  // Takes the first function whose upper-case name equals eventName. It reports the interface's
  // GUID as the IID and the function's memid as the DISPID. The GUID and the function count are
  // copied before the attributes are released.
  static bool findMember(ITypeInfo* events, TextView eventName, InterfaceId& iid, int32_t& dispid) {
    TYPEATTR* attributes = nullptr;
    if (FAILED(events->GetTypeAttr(&attributes))) return false;
    const GUID guid = attributes->guid;
    const WORD functions = attributes->cFuncs;
    events->ReleaseTypeAttr(attributes);
    for (UINT f = 0; f < functions; ++f) {
      FUNCDESC* function = nullptr;
      if (FAILED(events->GetFuncDesc(f, &function))) continue;
      const MEMBERID member = function->memid;
      events->ReleaseFuncDesc(function);
      if (upperName(events, member) != eventName) continue;
      memcpy(iid.data(), &guid, sizeof guid);
      dispid = member;
      return true;
    }
    return false;
  }
};

ComEventSource& source() {
  static ComEventSource s;
  return s;
}

}  // namespace

Status oleEventBody(BuiltinCall& call, Value& result) {
  // Only a call with threadSlot 0 replaces the handler call the sinks deliver through.
  if (call.threadSlot() == 0) state().run = call.host().eventHandlerCall();
  return oleEvent(call, source(), state().table, result);
}

void endEventRun() {
  // disconnectAll goes through source(), so each connection is unadvised. The connections are then
  // cleared and run is dropped, so any later call into an old sink finds no slot.
  disconnectAll(source(), state().table);
  state().connections.clear();
  state().run = nullptr;
}

}  // namespace vorn::builtins::com
