// The dispatch table and the one path every built-in call takes.
#include "builtins/dispatch.h"
#include <cstdio>
#include <cstdlib>
#include "builtins/argument_preparation.h"
#include "builtins/families.h"
#include "builtins/input_clock.h"
#include "platform/clock.h"
#include "source/script_scanner.h"
#include "values/expression_parser.h"
#include "values/memory_errors.h"

namespace vorn::builtins {

DispatchTable::DispatchTable() { functions_.fill(notAvailable); }

bool DispatchTable::build(std::span<const FamilyDescriptor> families, DispatchTable& out, Text& problem) {
  std::array<bool, kBuiltinCount> claimed{};
  out.functions_.fill(notAvailable);
  for (const FamilyDescriptor& family : families) {
    for (const FamilyEntry& entry : family.rows) {
      size_t id = indexOf(entry.id);
      if (id >= kBuiltinCount || entry.function == nullptr) {
        problem = u"a family row without a body or with an unknown identifier";
        return false;
      }
      if (claimed[id]) {
        problem = u"two family rows for " + Text(kBuiltinRows[id].name);
        return false;
      }
      claimed[id] = true;
      out.functions_[id] = entry.function;
    }
  }
  return true;
}

const DispatchTable& programDispatch() {
  static const DispatchTable table = [] {
    DispatchTable built;
    Text problem;
    if (!DispatchTable::build(programFamilies(), built, problem)) {
      std::fprintf(stderr, "built-in families: %s\n", toUtf8(problem).c_str());
      std::abort();
    }
    return built;
  }();
  return table;
}

namespace {

Status prepareAndRunBody(BuiltinCall& call, std::span<const Text> arguments, Value& result, const DispatchTable& table) {
  Status status = call.row().group == Group::Numeric ? prepareNumericArguments(call, arguments)
                                                     : prepareArguments(call, arguments);
  if (status.failed()) return status;
  // A read that failed inside an argument reports without failing the
  // evaluation; the run stops then, and the body must not act on the byte 0
  // that stands in for the argument.
  if (call.host().stopping()) return Status::silent();
  return table.at(call.id())(call, result);
}

Status prepareAndRun(BuiltinCall& call, std::span<const Text> arguments, Value& result, const DispatchTable& table) {
  try {
    return prepareAndRunBody(call, arguments, result, table);
  } catch (const std::exception& e) {
    // A result too large for memory or past the text limit: the one
    // catchable message, whichever function built it.
    if (!isMemoryFailure(e)) throw;
    return Status::failure(escapedErrorText(e));
  }
}

}  // namespace

bool callBuiltin(BuiltinId id, std::span<const Text> arguments, Frame& frame, BuiltinHost& host, Value& result,
                 const DispatchTable& table) {
  if (host.stopping()) {
    result = Value::byte(0);
    return true;
  }
  BuiltinCall call(id, frame, host);
  Status status = Status::ok();
  if (call.row().group == Group::Numeric) {
    status = prepareAndRun(call, arguments, result, table);
  } else {
    result = Value::text(u"");
    InputClock* clock = host.inputClock();
    if (clock) clock->startCall(platform::tickMs());
    status = prepareAndRun(call, arguments, result, table);
    if (clock) clock->mark(platform::tickMs());
  }
  if (status.hasMessage()) {
    if (status.catchable()) host.report(status.message());
    else host.reportUncatchable(status.message());
  }
  restoreMemoryReserve();  // when a memory failure spent it
  return status.isOk();
}

bool callBuiltin(BuiltinId id, TextView argumentText, Frame& frame, BuiltinHost& host, Value& result,
                 const DispatchTable& table) {
  std::vector<Text> arguments = splitArguments(argumentText);
  return callBuiltin(id, std::span<const Text>(arguments), frame, host, result, table);
}

}  // namespace vorn::builtins
