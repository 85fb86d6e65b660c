// LOGPRINT and STOPFORM: the built-ins that show, hide and place the log
// window and the STOP window.
#pragma once
#include <cstdint>
#include <optional>
#include "builtins/dispatch.h"

namespace vorn::builtins {

struct WindowPoint {
  int32_t x = 0, y = 0;
};

// The two windows as the built-ins see them. vorn.exe sets its windows at
// start-up; without any (the headless runner, tests) both built-ins do
// nothing. Main thread only.
class RunWindows {
 public:
  virtual ~RunWindows() = default;
  // LOGPRINT(show [, x, y [, width, height]]).
  virtual void logPrint(bool show, std::optional<WindowPoint> topLeft, std::optional<WindowPoint> size) = 0;
  // STOPFORM(show [, x, y]).
  virtual void stopForm(bool show, std::optional<WindowPoint> topLeft) = 0;
};
void setRunWindows(RunWindows* windows);

extern const FamilyTable kLogWindowFunctions;

}  // namespace vorn::builtins
