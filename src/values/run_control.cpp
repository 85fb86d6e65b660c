// Stop requests and the run state.
#include "values/run_control.h"

namespace vorn {

namespace {
constexpr int kHotKeyStep = 10;
constexpr int kHotKeyCeiling = 90;  // no raise above this, so the level ends at 100
constexpr int kFrontThreshold = 10;
}  // namespace

bool RunControl::pressStopButton() {
  int expected = 0;
  return stopLevel_.compare_exchange_strong(expected, 1, std::memory_order_relaxed);
}

bool RunControl::pressStopHotKey() {
  int level = stopLevel_.load(std::memory_order_relaxed);
  bool toFront = level > kFrontThreshold;
  while (level <= kHotKeyCeiling &&
         !stopLevel_.compare_exchange_weak(level, level + kHotKeyStep, std::memory_order_relaxed)) {
  }
  return toFront;
}

RunControl& runControl() {
  static RunControl control;
  return control;
}

}  // namespace vorn
