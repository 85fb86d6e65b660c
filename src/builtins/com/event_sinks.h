// OLEEVENT's rules, apart from COM: the run's sink table (one connected sink
// per object and event interface, each with its handlers by DISPID), the
// body's steps (main script thread only, the handler looked up first, the
// event looked up in the object's type library, a handler replaced or
// added), the delivery of one event to its handler and which by-reference
// arguments a handler writes back. The COM side (win32/) supplies an
// EventSource; tests supply a fake.
//
// Main thread only: OLEEVENT refuses script threads, events arrive through
// the main thread's message loop and the run's end runs there, so the table
// has no lock. A handler may call OLEEVENT itself: nothing here holds a
// reference into the table across a handler call.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#include "builtins/builtin_call.h"
#include "platform/text.h"
#include "values/status.h"
#include "values/value.h"

namespace vorn::builtins::com {

using InterfaceId = std::array<uint8_t, 16>;

struct EventHandler {
  int32_t dispid = 0;
  Text function;         // upper case, as the script named it
  Text module;           // the module of the statement that connected it
  int32_t position = -1;  // the function's place in the run's table
};

// One connected sink's data.
struct SinkData {
  Value source;            // the object whose events arrive
  uintptr_t identity = 0;  // its COM identity
  InterfaceId iid{};
  uint32_t cookie = 0;
  bool office = false;  // the object belongs to Excel or Word
  std::vector<EventHandler> handlers;

  // Replaces the handler of the same DISPID or appends it; true when it
  // replaced one.
  bool setHandler(EventHandler handler);
  // The handler for `dispid`, or none.
  std::optional<EventHandler> handlerFor(int32_t dispid) const;
};

class SinkTable {
 public:
  // The slot connected to this object and interface, -1 when none.
  int32_t find(uintptr_t identity, const InterfaceId& iid) const;
  // The first free slot, or a new one at the end; it holds a fresh record.
  int32_t take();
  void free(int32_t slot);
  // The slot's record, null for a free or unknown slot.
  SinkData* at(int32_t slot);
  const SinkData* at(int32_t slot) const;
  // The used slots, every one or only those of one object.
  std::vector<int32_t> used() const;
  std::vector<int32_t> slotsOf(uintptr_t identity) const;
  size_t size() const { return slots_.size(); }

 private:
  std::vector<std::optional<SinkData>> slots_;
};

// What OLEEVENT needs from COM.
class EventSource {
 public:
  virtual ~EventSource() = default;
  // The object's COM identity; 0 when the value is no live object.
  virtual uintptr_t identity(const Value& object) = 0;
  // The interface IID and event DISPID: among the source interfaces of the
  // coclasses in the object's type library, the one named `interfaceName`
  // and its member `eventName` (both upper case). False when there is none.
  virtual bool findEvent(const Value& object, TextView interfaceName, TextView eventName, InterfaceId& iid,
                         int32_t& dispid) = 0;
  // The object's top-level parent is Excel or Word.
  virtual bool isOffice(const Value& object) = 0;
  // Makes the sink of `slot` and connects it; the cookie on success, the
  // system's text of the failure otherwise.
  virtual bool connect(int32_t slot, const SinkData& data, uint32_t& cookie, Text& error) = 0;
  // Disconnects and drops the sink of `slot`.
  virtual void disconnect(int32_t slot, const SinkData& data) = 0;
};

// OLEEVENT(object, interface, event, function) and OLEEVENT(object).
Status oleEvent(BuiltinCall& call, EventSource& source, SinkTable& table, Value& result);

// Disconnects every sink of the table (the run's end).
void disconnectAll(EventSource& source, SinkTable& table);

// Runs a handler with EVENT_ID and EVENT_PRM; false when it could not run.
using EventHandlerCall = std::function<bool(int32_t function, const Value& eventId, std::vector<Value>& parameters)>;

// Delivers one event that reached the sink of `slot`: the handler of
// `dispid` runs with `parameters` (declaration order), which hold what it
// left in EVENT_PRM afterwards. False when the slot has no such handler
// (the event is ignored) or the handler could not run.
bool deliverEvent(const SinkTable& table, int32_t slot, int32_t dispid, std::vector<Value>& parameters,
                  const EventHandlerCall& run);

// Event arguments arrive last first: the place in declaration order of the
// argument at `comIndex` among `count`.
inline size_t declarationIndex(size_t comIndex, size_t count) { return count - 1 - comIndex; }

// How a by-reference event argument gets the handler's value back, by its
// VARTYPE (with the by-reference bit); None leaves it unchanged.
enum class WriteBack : uint8_t { None, Bool, I4, R4, R8, I1, UI1, I2, Dispatch };
WriteBack writeBackFor(uint16_t variantType);

}  // namespace vorn::builtins::com
