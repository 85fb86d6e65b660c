// The top-level window a user sees at a screen point: the window under the
// point, climbed from its child windows up to the window that frames it.
#pragma once
#include <cstdint>
#include <functional>

namespace vorn::builtins::windows {

// 0 where no window is at the point. Any thread.
uintptr_t topLevelWindowAt(int32_t x, int32_t y);

// The climb itself, apart from the system: from `start` up its parents, at
// most 100 steps, stopping at a known top-level window, at a window without
// parent, or before a parent with nothing visible (a hidden host window
// must not stand for what the user sees).
struct WindowClimb {
  std::function<uintptr_t(uintptr_t)> parentOf;
  std::function<bool(uintptr_t)> isVisibleTopLevel;
  std::function<bool(uintptr_t)> frameIsEmpty;
};
uintptr_t climbToTopLevel(uintptr_t start, const WindowClimb& climb);

}  // namespace vorn::builtins::windows
