// OLEEVENT's rules on a fake event source: which calls connect a sink,
// which only add or replace a handler, what disconnects, the errors and
// what they leave connected, and an event's way to its handler.
#include <map>
#include "builtins/com/event_sinks.h"
#include "builtins_fixture.h"
#include "values/convert.h"

namespace vorn::testing {
namespace {

using builtins::com::EventSource;
using builtins::com::InterfaceId;
using builtins::com::SinkData;
using builtins::com::SinkTable;
using builtins::com::WriteBack;

// Builds an id with only its first byte set: 1 stands for EVENTS and 2 for OTHER.
InterfaceId idOf(uint8_t n) {
  InterfaceId id{};
  id[0] = n;
  return id;
}

// Objects are named by their text: "A" and "B" exist, anything else is no
// object. Both know the interfaces EVENTS (FIRED = 1, PING = 3) and OTHER
// (CLOSED = 7).
class FakeSource : public EventSource {
 public:
  // Returns 0 for a non-text value or an unknown name. OLEEVENT("C") therefore finds no object,
  // while "A" is 10 and "B" is 20.
  uintptr_t identity(const Value& object) override {
    Text name;
    if (!toText(object, name)) return 0;
    return name == u"A" ? 10 : name == u"B" ? 20 : 0;
  }
  bool findEvent(const Value&, TextView interfaceName, TextView eventName, InterfaceId& iid,
                 int32_t& dispid) override {
    // Counts lookups so a test can tell whether an event was looked up at all.
    ++lookups;
    static const std::map<std::pair<Text, Text>, std::pair<uint8_t, int32_t>> known = {
        {{u"EVENTS", u"FIRED"}, {1, 1}}, {{u"EVENTS", u"PING"}, {1, 3}}, {{u"OTHER", u"CLOSED"}, {2, 7}}};
    auto found = known.find({Text(interfaceName), Text(eventName)});
    if (found == known.end()) return false;
    iid = idOf(found->second.first);
    dispid = found->second.second;
    return true;
  }
  bool isOffice(const Value&) override { return false; }
  bool connect(int32_t slot, const SinkData& data, uint32_t& cookie, Text& error) override {
    if (refuse) {
      error = u"no connection point";
      return false;
    }
    connected.push_back(slot);
    // Cookies are 100 plus the number of connections made so far, so the first is 101 and the
    // second 102.
    cookie = 100 + static_cast<uint32_t>(connected.size());
    return true;
  }
  // Records the slot and cookie so a test can check exactly which sinks were taken down.
  void disconnect(int32_t slot, const SinkData& data) override { disconnected.push_back({slot, data.cookie}); }

  int lookups = 0;
  bool refuse = false;
  std::vector<int32_t> connected;
  std::vector<std::pair<int32_t, uint32_t>> disconnected;
};

class OleEventRules : public BuiltinsTest {
 protected:
  // The body lambda captures nothing, so it reaches the fixture's source and sinks through
  // current(), which the constructor sets first.
  OleEventRules() {
    current() = this;
    registerBody({builtins::BuiltinId::Oleevent}, [](builtins::BuiltinCall& call, Value& result) {
      return builtins::com::oleEvent(call, current()->source, current()->sinks, result);
    });
  }
  static OleEventRules*& current() {
    static OleEventRules* test = nullptr;
    return test;
  }
  // Functions not in the map give -1.
  int32_t findUserFunction(TextView name) const override {
    auto found = functions.find(Text(name));
    return found == functions.end() ? -1 : found->second;
  }
  // Each uncatchable message is recorded and also passed to report, so lastReport sees it too.
  void reportUncatchable(TextView message) override {
    uncatchable.push_back(toUtf8(message));
    report(message);
  }
  // The handlers (DISPID, function) of the sink of object and interface.
  using Handlers = std::vector<std::pair<int32_t, std::string>>;
  // Returns an empty list when the object and interface have no sink.
  Handlers handlers(uintptr_t object, uint8_t iid) {
    Handlers out;
    int32_t slot = sinks.find(object, idOf(iid));
    if (slot < 0) return out;
    for (const auto& h : sinks.at(slot)->handlers) out.push_back({h.dispid, toUtf8(h.function)});
    return out;
  }

  FakeSource source;
  SinkTable sinks;
  // These numbers are what the sinks store as each handler's position, for example 4 for ONFIRE.
  std::map<Text, int32_t> functions = {{u"ONFIRE", 4}, {u"ONPING", 5}, {u"OTHERFIRE", 6}};
  std::vector<std::string> uncatchable;
};

TEST_F(OleEventRules, OneSinkPerObjectAndInterfaceWithHandlersAddedOrReplaced) {
  stopOnReport = false;
  struct Step {
    const char* call;
    std::vector<int32_t> connectedAfter;  // slots connected so far
  } steps[] = {
      {R"(OLEEVENT("A", "Events", "Fired", "onFire"))", {0}},
      {R"(OLEEVENT("A", "EVENTS", "PING", "ONPING"))", {0}},         // added to slot 0
      {R"(OLEEVENT("A", "events", "fired", "OtherFire"))", {0}},     // replaces FIRED's
      {R"(OLEEVENT("A", "OTHER", "CLOSED", "ONFIRE"))", {0, 1}},     // another interface
      {R"(OLEEVENT("B", "EVENTS", "FIRED", "ONFIRE"))", {0, 1, 2}},  // another object
  };
  for (const Step& step : steps) {
    run(step.call);
    EXPECT_TRUE(ok) << step.call << ": " << lastReport();
    EXPECT_EQ(source.connected, step.connectedAfter) << step.call;
  }
  EXPECT_TRUE(reports.empty()) << lastReport();
  EXPECT_EQ(handlers(10, 1), (Handlers{{1, "OTHERFIRE"}, {3, "ONPING"}}));
  EXPECT_EQ(handlers(10, 2), (Handlers{{7, "ONFIRE"}}));
  EXPECT_EQ(handlers(20, 1), (Handlers{{1, "ONFIRE"}}));
  // A's two sinks got cookies 101 and 102 in connection order. The handler on slot 1 stores
  // position 4, ONFIRE's number.
  EXPECT_EQ(sinks.at(0)->cookie, 101u);
  EXPECT_EQ(sinks.at(1)->cookie, 102u);
  EXPECT_EQ(sinks.at(1)->handlers[0].position, 4);
}

TEST_F(OleEventRules, ObjectAloneDisconnectsOnlyItsSinksAndFreesTheirSlots) {
  stopOnReport = false;
  run(R"(OLEEVENT("A", "EVENTS", "FIRED", "ONFIRE"))");
  run(R"(OLEEVENT("B", "EVENTS", "FIRED", "ONFIRE"))");
  run(R"(OLEEVENT("A", "OTHER", "CLOSED", "ONFIRE"))");
  // With only the object given, the call disconnects A's slots 0 and 2 (cookies 101 and 103) and
  // leaves B's slot 1.
  run(R"(OLEEVENT("A"))");
  EXPECT_TRUE(ok) << lastReport();
  EXPECT_EQ(source.disconnected, (std::vector<std::pair<int32_t, uint32_t>>{{0, 101}, {2, 103}}));
  EXPECT_EQ(sinks.used(), std::vector<int32_t>{1});
  // A freed slot is taken again before the table grows.
  run(R"(OLEEVENT("A", "EVENTS", "PING", "ONPING"))");
  EXPECT_EQ(source.connected.back(), 0);
  // An object with nothing connected, and no object at all: nothing happens.
  source.disconnected.clear();
  run(R"(OLEEVENT("C"))");
  EXPECT_TRUE(ok);
  EXPECT_TRUE(source.disconnected.empty());
  // What remains is B's slot 1 and A's reused slot 0, so two disconnects are expected.
  builtins::com::disconnectAll(source, sinks);
  EXPECT_EQ(source.disconnected.size(), 2u);
  EXPECT_TRUE(sinks.used().empty());
  EXPECT_TRUE(reports.empty()) << lastReport();
}

TEST_F(OleEventRules, ErrorsConnectNothing) {
  struct Case {
    const char* call;
    int32_t threadSlot;
    const char* report;
    bool uncatchable;
    int lookups;  // the handler is checked before the type library
  } cases[] = {
      {R"(OLEEVENT("A", "EVENTS", "FIRED", "NOSUCH"))", 0, "NOSUCH:No specified function", true, 0},
      {R"(OLEEVENT("A", "EVENTS", "NOSUCH", "ONFIRE"))", 0, "Event was not able to be acquired", false, 1},
      {R"(OLEEVENT("A", "NOSUCH", "FIRED", "ONFIRE"))", 0, "Event was not able to be acquired", false, 1},
      {R"(OLEEVENT("C", "EVENTS", "FIRED", "ONFIRE"))", 0, "Event was not able to be acquired", false, 0},
      {R"(OLEEVENT("A", "EVENTS", "FIRED", "ONFIRE"))", 2, "OleEvent: Can not be used from the thread", false, 0},
      {R"(OLEEVENT("A"))", 5, "OleEvent: Can not be used from the thread", false, 0},
  };
  for (const Case& c : cases) {
    reports.clear();
    uncatchable.clear();
    source.lookups = 0;
    frame.threadSlot = c.threadSlot;
    run(c.call);
    EXPECT_FALSE(ok) << c.call;
    EXPECT_EQ(lastReport(), c.report) << c.call;
    EXPECT_EQ(uncatchable.empty(), !c.uncatchable) << c.call;
    EXPECT_EQ(source.lookups, c.lookups) << c.call;
    EXPECT_TRUE(source.connected.empty()) << c.call;
    EXPECT_TRUE(sinks.used().empty()) << c.call;
  }
}

TEST_F(OleEventRules, RefusedConnectionLeavesNoSink) {
  stopOnReport = false;
  source.refuse = true;
  // The source's refusal text must appear in the report, and no slot is kept for the failed sink.
  run(R"(OLEEVENT("A", "EVENTS", "FIRED", "ONFIRE"))");
  EXPECT_FALSE(ok);
  EXPECT_NE(lastReport().find("no connection point"), std::string::npos) << lastReport();
  EXPECT_TRUE(sinks.used().empty());
  // The next attempt connects anew rather than adding to a dead sink.
  source.refuse = false;
  run(R"(OLEEVENT("A", "EVENTS", "FIRED", "ONFIRE"))");
  EXPECT_TRUE(ok) << lastReport();
  EXPECT_EQ(source.connected, std::vector<int32_t>{0});
}

TEST(OleEventDelivery, EventReachesItsHandlerWithItsArguments) {
  SinkTable table;
  int32_t slot = table.take();
  table.at(slot)->setHandler({1, u"ONFIRE", u"", 4});
  table.at(slot)->setHandler({3, u"ONPING", u"", 5});
  std::vector<std::pair<int32_t, double>> calls;
  // Records which function ran with which event id, and writes 42 into the first parameter so the
  // test can see it carried back.
  builtins::com::EventHandlerCall run = [&](int32_t function, const Value& id, std::vector<Value>& parameters) {
    double n = 0;
    EXPECT_TRUE(toNumber(id, n));
    calls.push_back({function, n});
    parameters[0] = Value::integer(42);
    return true;
  };
  std::vector<Value> parameters = {Value::integer(5), Value::text(u"five")};
  EXPECT_TRUE(builtins::com::deliverEvent(table, slot, 1, parameters, run));
  double back = 0;
  EXPECT_TRUE(toNumber(parameters[0], back));
  EXPECT_EQ(back, 42);
  // DISPID 2 has no handler, and slot + 1 was never taken, so both return false without calling
  // anything.
  EXPECT_FALSE(builtins::com::deliverEvent(table, slot, 2, parameters, run));  // no handler: ignored
  EXPECT_FALSE(builtins::com::deliverEvent(table, slot + 1, 1, parameters, run));
  EXPECT_TRUE(builtins::com::deliverEvent(table, slot, 3, parameters, run));
  table.free(slot);
  // Once its slot is freed, the sink delivers nothing.
  EXPECT_FALSE(builtins::com::deliverEvent(table, slot, 1, parameters, run));  // disconnected
  EXPECT_EQ(calls, (std::vector<std::pair<int32_t, double>>{{4, 1}, {5, 3}}));
}

TEST(OleEventDelivery, ArgumentsInDeclarationOrder) {
  // COM hands (text, real, flag, count, s, n) for Fired(n, s, count, flag, real, text).
  const size_t count = 6;
  std::vector<size_t> order;
  // Argument i in COM order maps to count - 1 - i, so the order reverses. A single argument stays
  // at index 0.
  for (size_t com = 0; com < count; ++com) order.push_back(builtins::com::declarationIndex(com, count));
  EXPECT_EQ(order, (std::vector<size_t>{5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(builtins::com::declarationIndex(0, 1), 0u);
}

TEST(OleEventDelivery, WriteBackOnlyForByReferenceArgumentsOfTheListedTypes) {
  // 0x4000 is the COM VT_BYREF flag and 0x2000 is VT_ARRAY. Only the listed by-reference base
  // types get a write-back, and an array by reference gets none.
  constexpr uint16_t kByRef = 0x4000;
  struct Case {
    uint16_t type;
    WriteBack expected;
  } cases[] = {
      {kByRef | 11, WriteBack::Bool}, {kByRef | 3, WriteBack::I4},   {kByRef | 4, WriteBack::R4},
      {kByRef | 5, WriteBack::R8},    {kByRef | 16, WriteBack::I1},  {kByRef | 17, WriteBack::UI1},
      {kByRef | 2, WriteBack::I2},    {kByRef | 9, WriteBack::Dispatch},
      // Texts, variants, currencies, dates, 64-bit and unsigned words stay as they are.
      {kByRef | 8, WriteBack::None},  {kByRef | 12, WriteBack::None}, {kByRef | 6, WriteBack::None},
      {kByRef | 7, WriteBack::None},  {kByRef | 20, WriteBack::None}, {kByRef | 18, WriteBack::None},
      {kByRef | 19, WriteBack::None}, {kByRef | 13, WriteBack::None},
      // By value: nothing to write back into.
      {3, WriteBack::None},           {11, WriteBack::None},          {9, WriteBack::None},
      {0x2000 | kByRef | 3, WriteBack::None},  // an array by reference
  };
  for (const Case& c : cases)
    EXPECT_EQ(builtins::com::writeBackFor(c.type), c.expected) << std::hex << c.type;
}

}  // namespace
}  // namespace vorn::testing
