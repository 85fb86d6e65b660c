// What each script thread remembers between window and input calls: the
// last window GETID found and the title it searched, the last ACW position,
// and the mouse origin. Slot 0 is the main script, 1 to 64 the script
// threads; a slot is used only by its own thread, so no lock is needed.
#pragma once
#include <cstdint>
#include "platform/text.h"

namespace vorn::builtins::windows {

enum class OriginMode : int32_t { Window = 0, Client = 1, Direct = 2 };

struct MouseOrigin {
  int64_t target = 0;  // an ID or, in direct mode, a window handle; 0 the screen
  OriginMode mode = OriginMode::Window;
  int32_t captureKind = 0;  // MORG_FORE / MORG_BACK, for screen capture
  int32_t originX = 0, originY = 0;  // where the target was last seen
};

struct AutomationContext {
  int32_t lastFoundId = 0;  // 0: GETID has found nothing yet
  Text lastTitle;
  int32_t lastAcwX = 0, lastAcwY = 0;
  MouseOrigin mouse;
};

constexpr int32_t kAutomationSlots = 65;

// The slot's context; slots outside 0..64 share a scratch record.
AutomationContext& automationContext(int32_t threadSlot);
void resetAutomationContexts();

}  // namespace vorn::builtins::windows
