// Test driver: the control collector on another program's window.
//   control_list CLASS KINDS [disabled] [INDEX]
// Finds the first top-level window of the class and prints one line per
// control in control order: its upper-case class, then its control id (for
// a window inside a control, the control's id, a slash and its own). With
// INDEX only that control's line, or "none". Exit code 2 when no window is
// found or the arguments are bad.
#include <windows.h>
#include <cstdio>
#include <cwchar>
#include <string>
#include "builtins/controls/control_collector.h"
#include "platform/text.h"

using namespace vorn;

namespace {

std::string idPath(HWND control, HWND top) {
  std::string path = std::to_string(GetDlgCtrlID(control));
  for (HWND parent = GetParent(control); parent && parent != top; parent = GetParent(parent))
    path = std::to_string(GetDlgCtrlID(parent)) + "/" + path;
  return path;
}

void printEntry(uintptr_t handle, const Text& cls, HWND top) {
  HWND control = reinterpret_cast<HWND>(handle);
  std::printf("%s %s\n", toUtf8(cls).c_str(), control == top ? "window" : idPath(control, top).c_str());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fputs("usage: control_list CLASS KINDS [disabled] [INDEX]\n", stderr);
    return 2;
  }
  HWND top = FindWindowW(argv[1], nullptr);
  if (!top) {
    std::fputs("control_list: no such window\n", stderr);
    return 2;
  }
  const uint32_t kinds = uint32_t(std::wcstoul(argv[2], nullptr, 0));
  int next = 3;
  bool disabled = false;
  if (argc > next && std::wcscmp(argv[next], L"disabled") == 0) {
    disabled = true;
    ++next;
  }
  if (argc > next) {
    const uintptr_t handle = builtins::controls::collectControl(
        reinterpret_cast<uintptr_t>(top), kinds, disabled, int32_t(std::wcstol(argv[next], nullptr, 10)));
    if (!handle) {
      std::puts("none");
      return 0;
    }
    // The class from the list (a scroll bar's pseudo entry shares its handle).
    const auto list = builtins::controls::collectControls(reinterpret_cast<uintptr_t>(top), kinds, disabled);
    const size_t index = size_t(std::wcstol(argv[next], nullptr, 10)) - 1;
    printEntry(handle, index < list.classes.size() ? list.classes[index] : Text(u"?"), top);
    return 0;
  }
  const auto list = builtins::controls::collectControls(reinterpret_cast<uintptr_t>(top), kinds, disabled);
  for (size_t i = 0; i < list.handles.size(); ++i) printEntry(list.handles[i], list.classes[i], top);
  return 0;
}
