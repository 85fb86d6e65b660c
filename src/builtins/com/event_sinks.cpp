/*
 * Keeps the run's OLEEVENT sinks in a slot table and carries out the statement's steps against an
 * EventSource that does the COM work. oleEvent looks up the handler function and the event, then
 * either swaps or adds a handler on the sink already connected for the same object identity and
 * interface, or takes a slot, fills its record and asks the source to connect it, freeing the slot
 * again on failure. Slot indices are how the source and deliverEvent reach a record, and take
 * reuses the lowest free one. disconnectSlot empties a slot before the source disconnects it, and
 * deliverEvent runs a copy of the handler found by DISPID.
 */
#include "builtins/com/event_sinks.h"
#include "builtins/com/com_family.h"
#include "builtins/com/event_messages.h"
#include "platform/text_map.h"

namespace vorn::builtins::com {

// A linear search keeps at most one handler per DISPID: connecting DISPID 5 twice leaves one entry
// holding the second function, and the second call returns true.
bool SinkData::setHandler(EventHandler handler) {
  for (EventHandler& known : handlers)
    if (known.dispid == handler.dispid) {
      known = std::move(handler);
      return true;
    }
  handlers.push_back(std::move(handler));
  return false;
}

// Returns a copy, so nothing points into the handler vector while the handler runs and changes the
// table.
std::optional<EventHandler> SinkData::handlerFor(int32_t dispid) const {
  for (const EventHandler& known : handlers)
    if (known.dispid == dispid) return known;
  return std::nullopt;
}

// Matches identity and IID together, so one object can hold several slots, one per event
// interface; free slots are empty optionals and are skipped.
int32_t SinkTable::find(uintptr_t identity, const InterfaceId& iid) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i] && slots_[i]->identity == identity && slots_[i]->iid == iid) return static_cast<int32_t>(i);
  return -1;
}

// Reuses the lowest free slot before growing: with slots 0 and 2 in use and slot 1 free, take
// returns 1.
int32_t SinkTable::take() {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (!slots_[i]) {
      slots_[i].emplace();
      return static_cast<int32_t>(i);
    }
  slots_.emplace_back(SinkData{});
  return static_cast<int32_t>(slots_.size() - 1);
}

// Negative or out-of-range slots are ignored, and freeing a slot that is already free does
// nothing.
void SinkTable::free(int32_t slot) {
  if (slot >= 0 && static_cast<size_t>(slot) < slots_.size()) slots_[slot].reset();
}

SinkData* SinkTable::at(int32_t slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= slots_.size() || !slots_[slot]) return nullptr;
  return &*slots_[slot];
}

// The const overload goes through the non-const one, which only reads the table.
const SinkData* SinkTable::at(int32_t slot) const { return const_cast<SinkTable*>(this)->at(slot); }

// Returns indices, not records, so callers can free slots while walking the list.
std::vector<int32_t> SinkTable::used() const {
  std::vector<int32_t> out;
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i]) out.push_back(static_cast<int32_t>(i));
  return out;
}

// One object may have several slots, one per interface, and all of them are returned.
std::vector<int32_t> SinkTable::slotsOf(uintptr_t identity) const {
  std::vector<int32_t> out;
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i] && slots_[i]->identity == identity) out.push_back(static_cast<int32_t>(i));
  return out;
}

namespace {

void disconnectSlot(EventSource& source, SinkTable& table, int32_t slot) {
  // The record goes first: a server that fires while it lets go finds no
  // handler.
  if (SinkData* data = table.at(slot)) {
    // The record is moved out before the slot is freed, so the source still gets the source value
    // and cookie after the slot is empty.
    SinkData gone = std::move(*data);
    table.free(slot);
    source.disconnect(slot, gone);
  }
}

}  // namespace

Status oleEvent(BuiltinCall& call, EventSource& source, SinkTable& table, Value& result) {
  result = Value();
  // Slot 0 is the main script thread; any other thread is refused before anything is looked up.
  if (call.threadSlot() != 0) return Status::failure(eventMessage(EventMessage::FromThread));
  const Value object = call.value(0);
  const uintptr_t identity = source.identity(object);
  // Fewer than two arguments or an empty interface name is the OLEEVENT(object) form, which
  // disconnects every slot of that object; a value with identity 0 has no slots, and the call
  // still succeeds.
  if (call.count() < 2 || call.text(1).empty()) {
    if (identity != 0)
      for (int32_t slot : table.slotsOf(identity)) disconnectSlot(source, table, slot);
    return Status::ok();
  }
  // Upper-cased at the same length, because findEvent and the function lookup expect upper-case
  // names.
  const Text interfaceName = platform::upperCaseSameLength(call.text(1));
  const Text eventName = platform::upperCaseSameLength(call.text(2));
  const Text function = platform::upperCaseSameLength(call.text(3));
  // The handler first: without it nothing is connected, and the run ends.
  const int32_t position = call.host().findUserFunction(function);
  if (position < 0) return Status::uncatchable(eventMessage(EventMessage::NoFunction, function));
  InterfaceId iid{};
  int32_t dispid = 0;
  // An identity of 0 means the value is no live object, so the type library is not searched and
  // the result is NotAcquired.
  if (identity == 0 || !source.findEvent(object, interfaceName, eventName, iid, dispid))
    return Status::failure(eventMessage(EventMessage::NotAcquired));
  EventHandler handler{dispid, function, call.frame().moduleName, position};
  // An existing sink for this object and interface only gains or replaces a handler; no second
  // connection is made.
  const int32_t known = table.find(identity, iid);
  if (known >= 0) {
    table.at(known)->setHandler(std::move(handler));
    return Status::ok();
  }
  const bool office = source.isOffice(object);
  const int32_t slot = table.take();
  SinkData& data = *table.at(slot);
  data.source = object;
  data.identity = identity;
  data.iid = iid;
  data.office = office;
  data.setHandler(std::move(handler));
  uint32_t cookie = 0;
  Text error;
  // If connect fails, the slot is freed so that no record without a connection is left behind, and
  // the source's error text is reported through comFailure.
  if (!source.connect(slot, data, cookie, error)) {
    table.free(slot);
    return comFailure(call, error, Value(), result);
  }
  // The slot is fetched again rather than reusing `data`, so the cookie is written only to a
  // record that the slot still holds.
  if (SinkData* connected = table.at(slot)) connected->cookie = cookie;
  return Status::ok();
}

void disconnectAll(EventSource& source, SinkTable& table) {
  // used() is a snapshot, so freeing slots inside the loop does not disturb it.
  for (int32_t slot : table.used()) disconnectSlot(source, table, slot);
}

bool deliverEvent(const SinkTable& table, int32_t slot, int32_t dispid, std::vector<Value>& parameters,
                  const EventHandlerCall& run) {
  const SinkData* data = table.at(slot);
  // A free slot or an empty run callback makes the event be ignored.
  if (!data || !run) return false;
  std::optional<EventHandler> handler = data->handlerFor(dispid);
  if (!handler) return false;
  // EVENT_ID gets the DISPID as an integer. The parameters go by reference, so the caller sees
  // whatever the handler left in them.
  return run(handler->position, Value::integer(dispid), parameters);
}

// Only types with the by-reference bit get a write-back, and the bit is masked off before the
// switch. For example, 0x4003 gives I4, while plain 3, or any type not listed, gives None.
WriteBack writeBackFor(uint16_t variantType) {
  constexpr uint16_t kByReference = 0x4000;
  if (!(variantType & kByReference)) return WriteBack::None;
  switch (variantType & ~kByReference) {
    case 11: return WriteBack::Bool;  // VT_BOOL
    case 3: return WriteBack::I4;     // VT_I4
    case 4: return WriteBack::R4;     // VT_R4
    case 5: return WriteBack::R8;     // VT_R8
    case 16: return WriteBack::I1;    // VT_I1
    case 17: return WriteBack::UI1;   // VT_UI1
    case 2: return WriteBack::I2;     // VT_I2
    case 9: return WriteBack::Dispatch;  // VT_DISPATCH
    default: return WriteBack::None;
  }
}

}  // namespace vorn::builtins::com
