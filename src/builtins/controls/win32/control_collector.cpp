#include "builtins/controls/control_collector.h"
#include <windows.h>
#include "builtins/windows/window_geometry.h"

namespace vorn::builtins::controls {

namespace {

struct Gathering {
  HWND parent;
  HWND underCursor;
  bool onlyOneChild;
  std::vector<ChildFacts> children;
};

Text baseClass(HWND window) {
  wchar_t buffer[257] = {};
  const UINT length = RealGetWindowClassW(window, buffer, 256);
  const Text cls(reinterpret_cast<const char16_t*>(buffer), std::min<UINT>(length, 256));
  return asciiUpper(trim(cls));
}

BOOL CALLBACK gatherChild(HWND window, LPARAM context) {
  Gathering& gathering = *reinterpret_cast<Gathering*>(context);
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  ChildFacts child;
  child.handle = reinterpret_cast<uintptr_t>(window);
  child.parent = reinterpret_cast<uintptr_t>(GetAncestor(window, GA_PARENT));
  child.upperClass = baseClass(window);
  child.visible = IsWindowVisible(window) != FALSE;
  child.visibleStyle = (style & WS_VISIBLE) != 0;
  child.enabled = IsWindowEnabled(window) != FALSE;
  child.horizontalScroll = (style & WS_HSCROLL) != 0;
  child.verticalScroll = (style & WS_VSCROLL) != 0;
  child.hasChildren = GetWindow(window, GW_CHILD) != nullptr;
  child.onlyChild = gathering.onlyOneChild && GetParent(window) == gathering.parent;
  child.underCursor = window == gathering.underCursor;
  const windows::ScreenRect frame = windows::visibleFrame(child.handle);
  child.frameLeft = frame.left;
  child.frameTop = frame.top;
  gathering.children.push_back(std::move(child));
  return TRUE;
}

}  // namespace

ControlList collectControls(uintptr_t parentHandle, uint32_t kinds, bool includeDisabled) {
  HWND parent = reinterpret_cast<HWND>(parentHandle);
  if (!parent || !IsWindow(parent)) return {};
  POINT cursor{};
  HWND firstChild = GetWindow(parent, GW_CHILD);
  Gathering gathering{parent, GetCursorPos(&cursor) ? WindowFromPoint(cursor) : nullptr,
                      firstChild && !GetWindow(firstChild, GW_HWNDNEXT), {}};
  EnumChildWindows(parent, gatherChild, reinterpret_cast<LPARAM>(&gathering));

  const LONG style = GetWindowLongW(parent, GWL_STYLE);
  const windows::ScreenRect frame = windows::visibleFrame(parentHandle);
  ParentFacts facts;
  facts.handle = parentHandle;
  facts.visible = IsWindowVisible(parent) != FALSE;
  facts.horizontalScroll = (style & WS_HSCROLL) != 0;
  facts.verticalScroll = (style & WS_VSCROLL) != 0;
  facts.frameLeft = frame.left;
  facts.frameTop = frame.top;
  return selectControls(facts, gathering.children, kinds, includeDisabled);
}

}  // namespace vorn::builtins::controls
