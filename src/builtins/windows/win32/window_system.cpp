/*
 * Carries the window functions' calls into Windows. takeSnapshot enumerates top-level windows or a
 * parent's descendants through onWindow, which skips the program's own windows, normalizes class
 * and title, and lets keepWindow decide with a WindowProbe that asks only what a rule needs. The
 * rest act on one window, list monitors, or answer one STATUS item per statusItem call.
 */
#include "builtins/windows/window_system.h"
#include <windows.h>
#include <psapi.h>
#include <cwchar>
#include <mutex>
#include "builtins/windows/program_windows.h"
#include "builtins/windows/window_ids.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide.h"

namespace vorn::builtins::windows {

namespace {

HWND asWindow(uintptr_t window) { return reinterpret_cast<HWND>(window); }

// If the lookup fails, process stays 0 and the window is treated as another process's.
bool ownProcess(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId();
}

// A window's text without waiting on it where the system keeps the text
// itself: captions of top-level windows, and every window of this process
// (a script thread asking a main-thread window must not wait on it). Other
// programs' controls keep their text to themselves and are asked, for a
// bounded time.
Text readText(HWND window, bool topLevel, size_t limit) {
  // One extra slot keeps a terminating NUL even when the text fills limit characters.
  std::wstring buffer(limit + 1, L'\0');
  int length = 0;
  if (topLevel || ownProcess(window)) {
    length = InternalGetWindowText(window, buffer.data(), int(buffer.size()));
  } else {
    DWORD_PTR copied = 0;
    // SMTO_ABORTIFHUNG returns at once for a hung window, otherwise the wait is at most 300 ms; a
    // failure leaves length 0 and the text empty.
    if (SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                            SMTO_ABORTIFHUNG | SMTO_BLOCK, 300, &copied))
      length = int(copied < buffer.size() ? copied : buffer.size() - 1);
  }
  if (length < 0) length = 0;
  // wcsnlen also stops at the first NUL, so the text never runs past what was written.
  return platform::fromWide(buffer.data(), wcsnlen(buffer.data(), size_t(length)));
}

Text readClass(HWND window) {
  wchar_t buffer[kWindowTextLimit + 1] = {};
  const int length = GetClassNameW(window, buffer, int(kWindowTextLimit + 1));
  return platform::fromWide(buffer, length > 0 ? size_t(length) : 0);
}

// The filter's questions, each asked of the system once and only when a
// rule needs it. A top-level window's own style tells whether it is shown
// and enabled (its parent, the desktop, always is): one call for both.
class WindowProbe {
 public:
  WindowProbe(HWND window, bool topLevel) : window_(window), topLevel_(topLevel) {}
  bool visible() {
    // visible_ is -1 until asked, then 0 or 1, so the probe asks at most once; children use
    // IsWindowVisible, which also checks the parents.
    if (visible_ < 0) visible_ = topLevel_ ? (style() & WS_VISIBLE) != 0 : IsWindowVisible(window_) != FALSE;
    return visible_ == 1;
  }
  bool hasParent() { return GetParent(window_) != nullptr; }
  // Not cached itself, but the style read is, so for a top-level window only the first of visible
  // and enabled costs a call.
  bool enabled() { return topLevel_ ? (style() & WS_DISABLED) == 0 : IsWindowEnabled(window_) != FALSE; }
  bool hasOwner() { return GetWindow(window_, GW_OWNER) != nullptr; }
  bool hasChild() { return GetWindow(window_, GW_CHILD) != nullptr; }
  bool frameEmpty() { return visibleFrame(reinterpret_cast<uintptr_t>(window_)).empty(); }

 private:
  LONG style() {
    if (!styleRead_) {
      style_ = GetWindowLongW(window_, GWL_STYLE);
      styleRead_ = true;
    }
    return style_;
  }
  HWND window_;
  bool topLevel_;
  int8_t visible_ = -1;
  bool styleRead_ = false;
  LONG style_ = 0;
};

struct EnumState {
  Snapshot* out;
  const RunServices* services;
  const std::function<bool()>* stop;
  bool topLevel;
  bool withProcess;
};

BOOL CALLBACK onWindow(HWND window, LPARAM param) {
  EnumState& state = *reinterpret_cast<EnumState*>(param);
  // Returning FALSE ends the enumeration, so a stop request cuts the snapshot short with the
  // entries taken so far.
  if (*state.stop && (*state.stop)()) return FALSE;
  const uintptr_t handle = reinterpret_cast<uintptr_t>(window);
  if (isProgramWindow(*state.services, handle)) return TRUE;
  Text cls = comparableText(readClass(window));
  Text title = comparableText(readText(window, state.topLevel, kWindowTextLimit));
  WindowProbe probe(window, state.topLevel);
  if (!keepWindow(title, cls, probe)) return TRUE;
  SnapshotEntry entry;
  entry.handle = handle;
  entry.title = std::move(title);
  entry.cls = std::move(cls);
  // If keepWindow already asked, this reuses the probe's cached answer.
  entry.visible = probe.visible();
  // The process ID is read only when the caller asked for it.
  if (state.withProcess) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    entry.process = process;
  }
  state.out->push_back(std::move(entry));
  return TRUE;
}

}  // namespace

void takeSnapshot(uintptr_t parent, const RunServices& services, const std::function<bool()>& stop, Snapshot& out,
                  bool withProcess) {
  out.clear();
  // The state points at this call's locals, which outlive both enumerations since they call back
  // before returning.
  EnumState state{&out, &services, &stop, parent == 0, withProcess};
  // A parent that is no longer a window leaves the snapshot empty. EnumChildWindows also visits
  // grandchildren.
  if (parent == 0)
    EnumWindows(onWindow, reinterpret_cast<LPARAM>(&state));
  else if (IsWindow(asWindow(parent)))
    EnumChildWindows(asWindow(parent), onWindow, reinterpret_cast<LPARAM>(&state));
}

bool windowVisible(uintptr_t window) { return window && IsWindowVisible(asWindow(window)); }

bool cursorPosition(int32_t& x, int32_t& y) {
  POINT point{};
  if (!GetCursorPos(&point)) return false;
  x = point.x;
  y = point.y;
  return true;
}

uintptr_t windowAtCursor() {
  POINT point{};
  if (!GetCursorPos(&point)) return 0;
  // The deepest window at the cursor, child controls included; no climb to the frame.
  return reinterpret_cast<uintptr_t>(WindowFromPoint(point));
}

void showWindow(uintptr_t window, ShowCommand command) {
  if (!window) return;
  HWND hwnd = asWindow(window);
  switch (command) {
    case ShowCommand::Hide: ShowWindow(hwnd, SW_HIDE); break;
    case ShowCommand::Show: ShowWindow(hwnd, SW_SHOW); break;
    case ShowCommand::Minimize: ShowWindow(hwnd, SW_MINIMIZE); break;
    case ShowCommand::Maximize: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
    case ShowCommand::Normal: ShowWindow(hwnd, SW_SHOWNORMAL); break;
  }
}

Text windowClass(uintptr_t window) { return window ? readClass(asWindow(window)) : Text(); }

void placeWindow(uintptr_t window, const Placement& placement) {
  if (!window) return;
  UINT flags = 0;
  // noMove and noSize make SetWindowPos ignore the position or the size; HWND_TOP also raises the
  // window to the top of the z-order.
  if (placement.noMove) flags |= SWP_NOMOVE;
  if (placement.noSize) flags |= SWP_NOSIZE;
  SetWindowPos(asWindow(window), HWND_TOP, placement.x, placement.y, placement.width, placement.height, flags);
}

void postCloseCommand(uintptr_t window, bool quit) {
  // quit posts WM_QUIT, which ends the owning thread's message loop without asking the window;
  // otherwise SC_CLOSE closes it as the system menu's Close would.
  if (quit)
    PostMessageW(asWindow(window), WM_QUIT, 0, 0);
  else
    PostMessageW(asWindow(window), WM_SYSCOMMAND, SC_CLOSE, 0);
}

void setTopmost(uintptr_t window, WindowCommand command) {
  // NoTopmost drops the topmost state; every other command sets it, and only TopNoActivate keeps
  // the window from being activated.
  HWND after = command == WindowCommand::NoTopmost ? HWND_NOTOPMOST : HWND_TOPMOST;
  UINT flags = SWP_NOMOVE | SWP_NOSIZE;
  if (command == WindowCommand::TopNoActivate) flags |= SWP_NOACTIVATE;
  SetWindowPos(asWindow(window), after, 0, 0, 0, 0, flags);
}

void postWindowMessage(uintptr_t window, uint32_t message, int64_t wParam, int64_t lParam) {
  PostMessageW(asWindow(window), message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}

// --- monitors ---

namespace {

BOOL CALLBACK onMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
  // Each monitor is listed even when GetMonitorInfoW fails, with default facts, so list indexes
  // follow enumeration order.
  auto& out = *reinterpret_cast<std::vector<std::pair<HMONITOR, MonitorFacts>>*>(param);
  MONITORINFOEXW info{};
  info.cbSize = sizeof info;
  MonitorFacts facts;
  if (GetMonitorInfoW(monitor, &info)) {
    facts.rect = {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom};
    facts.primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    // The monitor device on the adapter that drives it.
    DISPLAY_DEVICEW device{};
    device.cb = sizeof device;
    // Asked with the adapter's device name, index 0 is the first monitor on that adapter; its name
    // is read to at most 128 characters.
    if (EnumDisplayDevicesW(info.szDevice, 0, &device, 0))
      facts.name = platform::fromWide(device.DeviceString, wcsnlen(device.DeviceString, 128));
  }
  out.emplace_back(monitor, std::move(facts));
  return TRUE;
}

std::vector<std::pair<HMONITOR, MonitorFacts>> monitorsWithHandles() {
  std::vector<std::pair<HMONITOR, MonitorFacts>> out;
  EnumDisplayMonitors(nullptr, nullptr, onMonitor, reinterpret_cast<LPARAM>(&out));
  return out;
}

}  // namespace

std::vector<MonitorFacts> listMonitors() {
  std::vector<MonitorFacts> out;
  for (auto& [handle, facts] : monitorsWithHandles()) out.push_back(std::move(facts));
  return out;
}

int32_t monitorOfWindow(uintptr_t window, const std::vector<MonitorFacts>& monitors) {
  if (!window) return -1;
  // MONITOR_DEFAULTTONEAREST maps even an off-screen window to the nearest monitor. The result is
  // matched to the list by rectangle, since the facts carry no handle.
  HMONITOR monitor = MonitorFromWindow(asWindow(window), MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return -1;
  for (size_t i = 0; i < monitors.size(); ++i) {
    const ScreenRect& r = monitors[i].rect;
    if (r.left == info.rcMonitor.left && r.top == info.rcMonitor.top && r.right == info.rcMonitor.right &&
        r.bottom == info.rcMonitor.bottom)
      return int32_t(i);
  }
  return -1;
}

// --- STATUS ---

namespace {

using platform::win32::UniqueHandle;
using platform::win32::UniqueModule;

bool systemIs64Bit() {
  BOOL wow = FALSE;
  // True when this process runs under WOW64; a failed call counts as false.
  return IsWow64Process(GetCurrentProcess(), &wow) && wow;
}

bool processEmulated(HANDLE process) {
  BOOL wow = FALSE;
  return IsWow64Process(process, &wow) && wow;
}

DWORD processOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

bool is64Bit(HWND window) {
  if (!systemIs64Bit()) return false;
  // A process that cannot be opened counts as not 64-bit.
  UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processOf(window)));
  return process && is64BitProcess(true, processEmulated(process.get()));
}

// A 64-bit process's modules cannot be listed from a 32-bit one; the
// system names its image file instead.
Text processPath(HWND window) {
  const DWORD id = processOf(window);
  const bool wide = systemIs64Bit();
  if (wide) {
    UniqueHandle probe(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (!probe) return Text();
    // Which way applies is pathSource's choice; the query path needs only limited query rights.
    if (pathSource(true, processEmulated(probe.get())) == PathSource::ManagementQuery) {
      wchar_t buffer[1025] = {};
      DWORD size = 1024;
      // size goes in as the buffer's capacity, 1024 characters, and comes back as the length
      // written.
      if (!QueryFullProcessImageNameW(probe.get(), 0, buffer, &size)) return Text();
      return platform::fromWide(buffer, size);
    }
  }
  // The module path needs query and memory-read rights; a process that refuses them gives an empty
  // path.
  UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id));
  if (!process) return Text();
  wchar_t buffer[1025] = {};
  // A null module names the main executable; 0 on failure gives empty text.
  const DWORD length = GetModuleFileNameExW(process.get(), nullptr, buffer, 1024);
  return platform::fromWide(buffer, length);
}

// The Java access bridge, loaded on first use and kept.
struct JavaBridge {
  using IsJava = BOOL(__cdecl*)(HWND);
  using Context = BOOL(__cdecl*)(HWND, long*, int64_t*);
  HMODULE module = nullptr;
  IsJava isJava = nullptr;
  Context context = nullptr;
};

const JavaBridge& javaBridge() {
  static std::once_flag once;
  static JavaBridge bridge;
  // Runs once per process: if neither library loads, module stays null and loading is never tried
  // again.
  std::call_once(once, [] {
    HMODULE module = LoadLibraryW(L"WindowsAccessBridge.dll");
    if (!module) module = LoadLibraryW(L"WindowsAccessBridge-32.dll");
    if (!module) return;
    bridge.module = module;
    using Run = void(__cdecl*)();
    // Windows_run, if exported, is called before the entry points are looked up; either pointer
    // may stay null.
    if (auto run = reinterpret_cast<Run>(reinterpret_cast<void*>(GetProcAddress(module, "Windows_run")))) run();
    bridge.isJava = reinterpret_cast<JavaBridge::IsJava>(reinterpret_cast<void*>(GetProcAddress(module, "isJavaWindow")));
    bridge.context = reinterpret_cast<JavaBridge::Context>(
        reinterpret_cast<void*>(GetProcAddress(module, "getAccessibleContextFromHWND")));
  });
  return bridge;
}

Value javaStatus(HWND window) {
  const JavaBridge& bridge = javaBridge();
  // A text when the bridge is missing or gives no context, false for a window it does not call
  // Java, true otherwise.
  if (!bridge.module) return Value::text(u"Not Found: WindowsAccessBridge.DLL");
  if (!bridge.isJava || !bridge.isJava(window)) return Value::boolean(false);
  long vm = 0;
  int64_t context = 0;
  if (!bridge.context || !bridge.context(window, &vm, &context)) return Value::text(u"NG: GetAccessibleContextFromHWND()");
  return Value::boolean(true);
}

// Top-level here means lacking WS_CHILD, so popups and owned windows count as top-level for
// reading text.
bool isTopLevel(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) == 0; }

}  // namespace

Value statusItem(uintptr_t handle, int32_t item) {
  HWND window = asWindow(handle);
  // Handled before the zero-handle test, so item 18 answers the integer 0 for a zero handle where
  // the others answer false.
  if (item == 18) return Value::integer(handle ? int32_t(processOf(window)) : 0);  // ST_PROCESS
  if (!handle) return Value::boolean(false);
  switch (item) {
    case 1: return Value::integer(visibleFrame(handle).left);
    case 2: return Value::integer(visibleFrame(handle).top);
    case 3: return Value::integer(visibleFrame(handle).width());
    case 4: return Value::integer(visibleFrame(handle).height());
    case 5: return Value::integer(clientOnScreen(handle).left);
    case 6: return Value::integer(clientOnScreen(handle).top);
    case 7: return Value::integer(clientOnScreen(handle).width());
    case 8: return Value::integer(clientOnScreen(handle).height());
    // Up to 4096 characters, read without a message where readText allows, then trimmed.
    case 9: return Value::text(Text(trim(readText(window, isTopLevel(window), 4096))));
    case 10: return Value::boolean(IsIconic(window));
    case 11: return Value::boolean(IsZoomed(window));
    case 12: return Value::boolean(IsWindowVisible(window));
    case 13: return Value::boolean(GetForegroundWindow() == window);
    case 14: return Value::text(Text(trim(readClass(window))));
    case 15: {
      DWORD_PTR answer = 0;
      // True when the window exists but does not answer WM_NULL within 88 ms, that is, it is not
      // processing messages.
      return Value::boolean(IsWindow(window) && !SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 88, &answer));
    }
    case 16: {
      // GetParent gives the owner of a popup; a child's parent otherwise.
      HWND parent = GetParent(window);
      return Value::integer(parent ? windowIds().idOf(reinterpret_cast<uintptr_t>(parent)) : -1);
    }
    case 17: return Value::text(processPath(window));
    case 19: return Value::boolean(is64Bit(window));
    case 20: {
      const std::vector<MonitorFacts> monitors = listMonitors();
      int32_t primary = -1;
      for (size_t i = 0; i < monitors.size(); ++i)
        if (monitors[i].primary) primary = int32_t(i);
      // The window's monitor index and the primary's index (the last flagged, -1 if none) go to
      // scriptMonitorNumber with the count; a negative number answers false.
      const int32_t number = scriptMonitorNumber(monitorOfWindow(handle, monitors), primary, int32_t(monitors.size()));
      return number < 0 ? Value::boolean(false) : Value::integer(number);
    }
    case 21: return Value::boolean(IsWindow(window));
    case 22: return javaStatus(window);
    default: return Value::boolean(false);
  }
}

}  // namespace vorn::builtins::windows
