// The command channel: a hidden top-level window of class
// "VornTargetCommands" that takes commands by WM_COPYDATA. The data is
// UTF-16 text (a trailing NUL is allowed) holding one or more commands,
// one per line; dwData is not looked at. The reply is 1 when every command
// was carried out, 0 otherwise (the log says why).
#pragma once
#include "target_window.h"

namespace vorn::target {

inline constexpr wchar_t commandClass[] = L"VornTargetCommands";

class CommandWindow : public TargetWindow {
 public:
  bool open();

 protected:
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace vorn::target
