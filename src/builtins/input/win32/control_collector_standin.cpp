// Stand-in for the control collector: visible child windows in Z order; the
// edit kind keeps the edit classes.
#include <windows.h>
#include "builtins/input/control_collector_standin.h"

namespace vorn::builtins::controls {

namespace {

constexpr uint32_t kEditKind = 0x20000;

bool isEditClass(const Text& name) {
  Text upper;
  for (char16_t c : name) upper += (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
  return upper.find(u"EDIT") != Text::npos;
}

struct State {
  ControlList list;
  uint32_t kinds;
  bool includeDisabled;
};

BOOL CALLBACK collectChild(HWND child, LPARAM param) {
        auto& s = *reinterpret_cast<State*>(param);
        if (!IsWindowVisible(child) || (!s.includeDisabled && !IsWindowEnabled(child))) return TRUE;
        wchar_t name[256] = {};
        GetClassNameW(child, name, 256);
        Text cls(reinterpret_cast<const char16_t*>(name));
        if ((s.kinds & kEditKind) && s.kinds == kEditKind && !isEditClass(cls)) return TRUE;
        s.list.handles.push_back(reinterpret_cast<uintptr_t>(child));
        s.list.classes.push_back(std::move(cls));
        return TRUE;
}

}  // namespace

ControlList collectControls(uintptr_t parent, uint32_t kinds, bool includeDisabled) {
  State state{{}, kinds, includeDisabled};
  EnumChildWindows(reinterpret_cast<HWND>(parent), collectChild, reinterpret_cast<LPARAM>(&state));
  return std::move(state.list);
}

uintptr_t collectControl(uintptr_t parent, uint32_t kinds, bool includeDisabled, int32_t index) {
  ControlList list = collectControls(parent, kinds, includeDisabled);
  return index >= 1 && static_cast<size_t>(index) <= list.handles.size() ? list.handles[static_cast<size_t>(index) - 1] : 0;
}

}  // namespace vorn::builtins::controls
