// The run's services a built-in may use, as the program around the run
// offers them. A built-in reaches them through its call's host
// (`BuiltinHost::services()`), never through a process-wide setter: each is
// null where the program has none (the headless runner has no windows, a
// compile-time evaluation no threads).
#pragma once
#include <cstdint>
#include <optional>
#include "platform/text.h"

namespace vorn::builtins {

namespace process {
class PowerControl;
}

struct WindowPoint {
  int32_t x = 0, y = 0;
};

enum class ProgramWindow : uint8_t { Main, Log, Stop, Application };

// What the script dialogs take from the run: the caption (the application
// title, or OPTION DLGTITLE), the dialog font (setting DefaultFont or
// OPTION DEFAULTFONT; an empty name or a size of 0 or less keeps the
// form's own) and the OPTION words DLGNOFORM and FIXBALLOON.
struct DialogSettings {
  Text caption = u"VORN";
  Text fontName;
  int32_t fontSize = 0;
  bool noForm = false;
  bool fixBalloon = false;
};

// The log window and the STOP window. Main thread only, but for
// `programWindow`, which any thread may ask.
class RunWindows {
 public:
  virtual ~RunWindows() = default;
  // The handle of one of the program's windows, 0 when it has none.
  virtual uintptr_t programWindow(ProgramWindow) const { return 0; }
  // LOGPRINT(show [, x, y [, width, height]]).
  virtual void logPrint(bool show, std::optional<WindowPoint> topLeft, std::optional<WindowPoint> size) = 0;
  // STOPFORM(show [, x, y]).
  virtual void stopForm(bool show, std::optional<WindowPoint> topLeft) = 0;
  // For MSGBOX, INPUT, SLCTBOX and the balloon (main thread).
  virtual DialogSettings dialogSettings() const { return {}; }
};

// The run's script threads.
class ThreadControl {
 public:
  virtual ~ThreadControl() = default;
  // Actions 1 suspend, 2 stop, 3 resume, 10 to 15 priorities; anything
  // else, and a slot that holds no running thread, is ignored.
  virtual void control(int32_t slot, int32_t action) = 0;
};

struct RunServices {
  RunWindows* windows = nullptr;
  ThreadControl* threads = nullptr;
  // POFF's machine actions and restart hand-over; null: the system's own,
  // with a restart request that only ends the run.
  process::PowerControl* power = nullptr;
};

}  // namespace vorn::builtins
