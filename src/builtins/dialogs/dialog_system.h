// What the dialog built-ins ask of the system's windows. The Windows build
// shows the forms (win32/); the host build has none (null). Every call but
// `balloonWindow` runs on the main thread: the bodies hand a script thread's
// call over and wait.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>
#include "builtins/dialogs/balloon_rules.h"
#include "builtins/dialogs/dialog_rules.h"
#include "builtins/dialogs/menu_definition.h"
#include "builtins/run_services.h"

namespace vorn::builtins::dialogs {

struct MessageRequest {
  Text message;  // cut already
  int64_t buttons = 0;
  std::optional<DialogPoint> at;
  int64_t focus = 0;
  bool links = false;
};

struct InputRequest {
  Text message, initial;
  bool password = false;
  std::optional<DialogPoint> at;
};

struct SelectRequest {
  int64_t flags = 0, timeoutSeconds = 0;
  std::optional<DialogPoint> at;
  Text message;
  std::vector<Text> items;  // kept ones only
};

struct SelectAnswer {
  SelectEnd end = SelectEnd::Cancelled;
  std::vector<size_t> chosen;
};

struct BalloonRequest {
  Text message;  // empty: hide
  int32_t x = 0, y = 0;
  BalloonLookSettings look;
};

inline constexpr int32_t kMenuFailed = -999999;

class DialogSystem {
 public:
  virtual ~DialogSystem() = default;
  // The pressed button's flag, 2 for Esc or the close box.
  virtual int32_t messageBox(const RunServices& run, const MessageRequest& request) = 0;
  // None when cancelled.
  virtual std::optional<Text> inputBox(const RunServices& run, const InputRequest& request) = 0;
  virtual SelectAnswer selectBox(const RunServices& run, const SelectRequest& request) = 0;
  // The chosen item's index, -1 for none, kMenuFailed when the menu could
  // not be shown. The last menu is reused while `definition` stays the same.
  virtual int32_t popupMenu(const RunServices& run, TextView definition, const MenuDefinition& menu,
                            std::optional<DialogPoint> at) = 0;
  // Shows, changes or (empty message) hides the balloon of a thread slot.
  virtual void balloon(const RunServices& run, int32_t slot, const BalloonRequest& request) = 0;
  // Any thread: the balloon window of a slot, 0 for none.
  virtual uintptr_t balloonWindow(int32_t slot) = 0;
  // A script thread's end: its balloon goes.
  virtual void endThread(int32_t slot) = 0;
  // The run's end: every balloon goes, the popup menu is freed.
  virtual void endRun() = 0;
};

// Null where the program has no windows.
DialogSystem* dialogSystem();

}  // namespace vorn::builtins::dialogs
