#include "builtins/input/modifier_wait.h"

namespace vorn::builtins::input {

namespace {

// Each modifier: the generic key first, then its left and right keys.
constexpr int32_t kModifiers[3][3] = {{16, 160, 161}, {17, 162, 163}, {18, 164, 165}};

}  // namespace

bool userHoldsModifier(ModifierProbe& probe, const HeldInput& held) {
  for (const auto& keys : kModifiers) {
    bool script = false;
    for (int32_t key : keys) script = script || held.holdsKey(key);
    if (!script && probe.keyDown(keys[0])) return true;
  }
  return false;
}

bool waitForUserModifiers(ModifierProbe& probe, const HeldInput& held) {
  while (userHoldsModifier(probe, held)) {
    if (probe.stopRequested()) return false;
    probe.step();
  }
  return true;
}

}  // namespace vorn::builtins::input
