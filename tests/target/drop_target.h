// An OLE drop target that accepts files (CF_HDROP) and logs each drop with
// its file names and client point.
#pragma once
#include <windows.h>
#include <ole2.h>
#include "platform/win32/com_ptr.h"

namespace vorn::target {

// A new target for `window` (one reference, the caller's).
platform::win32::ComPtr<IDropTarget> makeFileDropTarget(HWND window);

}  // namespace vorn::target
