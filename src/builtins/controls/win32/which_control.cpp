// The window's class and its controls, read when the order asks.
#include <windows.h>
#include "builtins/controls/which_control.h"
#include "platform/text_map.h"

namespace vorn::builtins::controls {

WindowSearchFacts windowSearchFacts(uintptr_t window) {
  WindowSearchFacts facts;
  wchar_t name[257] = {};
  const int n = GetClassNameW(reinterpret_cast<HWND>(window), name, 257);
  facts.prefersUia = prefersUia(platform::upperCaseSameLength(
      TextView(reinterpret_cast<const char16_t*>(name), size_t(n > 0 ? n : 0))));
  facts.itemControls = [window] {
    return int32_t(collectControls(window, kThresholdKinds, false).handles.size());
  };
  return facts;
}

}  // namespace vorn::builtins::controls
