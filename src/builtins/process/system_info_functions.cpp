// KINDOFOS and CPUUSERATE.
#include "builtins/process/os_kind.h"
#include "builtins/process/process_functions.h"
#include "builtins/process/process_messages.h"
#include "platform/clock.h"
#include "platform/system_load.h"

namespace vorn::builtins::process {

namespace {

// The processor sampler: the times of the last sample, so the next call
// gives the load since then. -1 when a sample failed.
struct Sampler {
  bool open = false;
  uint64_t idle = 0, total = 0;
  int32_t last = -1;
};
Sampler gSampler;

int32_t loadBetween(uint64_t idle0, uint64_t total0, uint64_t idle1, uint64_t total1) {
  if (total1 <= total0 || idle1 < idle0) return gSampler.last;
  const double busy = 1.0 - static_cast<double>(idle1 - idle0) / static_cast<double>(total1 - total0);
  const double percent = busy * 100.0 + 0.5;
  return percent < 0 ? 0 : percent > 100 ? 100 : static_cast<int32_t>(percent);
}

}  // namespace

void closeProcessorSampler() { gSampler = Sampler{}; }

Status kindOfOs(BuiltinCall& call, Value& result) {
  const platform::OsVersion version = platform::osVersion();
  if (!version.known) return Status::failure(processMessage(ProcessMessage::WindowsOnly, call.name()));
  switch (call.integer(0)) {
    case 1: result = Value::boolean(version.wow64); break;
    case 2: result = Value::number(version.major); break;
    case 3: result = Value::number(version.minor); break;
    case 4: result = Value::number(version.build); break;
    case 5: result = Value::number(version.platformId); break;
    default: result = Value::integer(osKindNumber(version.major, version.minor, version.workstation)); break;
  }
  return Status::ok();
}

Status cpuUseRate(BuiltinCall& call, Value& result) {
  uint64_t idle = 0, total = 0;
  if (!platform::processorTimes(idle, total)) {
    if (!platform::osVersion().known) return Status::failure(processMessage(ProcessMessage::WindowsOnly, call.name()));
    gSampler.last = -1;
    result = Value::integer(-1);
    return Status::ok();
  }
  if (!gSampler.open) {
    // The first sample needs a span to measure over; the wait pumps and
    // ends early on a stop.
    gSampler.open = true;
    const uint64_t start = platform::tickMs();
    while (platform::tickMs() - start < 600 && !waitShouldEnd(call)) platform::waitPumping(50);
    uint64_t idle1 = 0, total1 = 0;
    gSampler.last = platform::processorTimes(idle1, total1) ? loadBetween(idle, total, idle1, total1) : -1;
    gSampler.idle = idle1;
    gSampler.total = total1;
  } else {
    gSampler.last = loadBetween(gSampler.idle, gSampler.total, idle, total);
    gSampler.idle = idle;
    gSampler.total = total;
  }
  result = Value::integer(gSampler.last);
  return Status::ok();
}

}  // namespace vorn::builtins::process
