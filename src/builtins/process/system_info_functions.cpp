// KINDOFOS and CPUUSERATE.
#include <mutex>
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
std::mutex gSamplerLock;  // CPUUSERATE on script threads, the timer on the main one
// Less processor time than this since the last sample (summed over all
// processors, 100 ns units) is too short a span to measure: the last value
// stands.
constexpr uint64_t kSpanForSample = 1000000;  // 100 ms

int32_t loadBetween(uint64_t idle0, uint64_t total0, uint64_t idle1, uint64_t total1) {
  if (total1 <= total0 || idle1 < idle0) return gSampler.last;
  const double busy = 1.0 - static_cast<double>(idle1 - idle0) / static_cast<double>(total1 - total0);
  const double percent = busy * 100.0 + 0.5;
  return percent < 0 ? 0 : percent > 100 ? 100 : static_cast<int32_t>(percent);
}

// Samples and computes the load since the previous sample; -1 when the
// system cannot tell. Called with the lock held.
void takeSample() {
  uint64_t idle = 0, total = 0;
  if (!gSampler.open) return;
  if (!platform::processorTimes(idle, total)) {
    gSampler.last = -1;
    return;
  }
  gSampler.last = loadBetween(gSampler.idle, gSampler.total, idle, total);
  gSampler.idle = idle;
  gSampler.total = total;
}

}  // namespace

void closeProcessorSampler() {
  std::lock_guard<std::mutex> guard(gSamplerLock);
  gSampler = Sampler{};
}

void sampleProcessorLoad() {
  std::lock_guard<std::mutex> guard(gSamplerLock);
  takeSample();
}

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
    result = Value::integer(-1);
    return Status::ok();
  }
  bool first = false;
  {
    std::lock_guard<std::mutex> guard(gSamplerLock);
    first = !gSampler.open;
    if (first) {
      gSampler.open = true;
      gSampler.idle = idle;
      gSampler.total = total;
    } else if (total - gSampler.total >= kSpanForSample) {
      // No timer sampled lately: the load since the last sample.
      takeSample();
    }
  }
  if (first) {
    // The first sample needs a span to measure over; the wait pumps and
    // ends early on a stop.
    const uint64_t start = platform::tickMs();
    while (platform::tickMs() - start < 600 && !waitShouldEnd(call)) platform::waitPumping(50);
    std::lock_guard<std::mutex> guard(gSamplerLock);
    takeSample();
  }
  std::lock_guard<std::mutex> guard(gSamplerLock);
  result = Value::integer(gSampler.last);
  return Status::ok();
}

}  // namespace vorn::builtins::process
