// Stand-in for the control collector until it is merged: the same
// signatures, so the direct-mode code does not change when it arrives.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/text.h"

namespace vorn::builtins::controls {

struct ControlList {
  std::vector<uintptr_t> handles;
  std::vector<Text> classes;
};
ControlList collectControls(uintptr_t parent, uint32_t kinds, bool includeDisabled);
// The index-th (1-based) control, 0 when out of range.
uintptr_t collectControl(uintptr_t parent, uint32_t kinds, bool includeDisabled, int32_t index);

}  // namespace vorn::builtins::controls
