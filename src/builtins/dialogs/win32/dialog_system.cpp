// The Windows build's dialogs: the forms of this folder.
#include "builtins/dialogs/dialog_system.h"
#include "builtins/dialogs/win32/message_input_forms.h"
#include "builtins/dialogs/win32/popup_balloon.h"
#include "builtins/dialogs/win32/select_form.h"

namespace vorn::builtins::dialogs {

namespace {

// Each override hands the request straight to the matching function of the win32 forms, so the
// dialog system interface itself holds no window code.
class WindowsDialogs final : public DialogSystem {
 public:
  int32_t messageBox(const RunServices& run, const MessageRequest& request) override {
    return win32::showMessageBox(run, request);
  }
  std::optional<Text> inputBox(const RunServices& run, const InputRequest& request) override {
    return win32::showInputBox(run, request);
  }
  SelectAnswer selectBox(const RunServices& run, const SelectRequest& request) override {
    return win32::showSelectBox(run, request);
  }
  // The run services go unused here: the popup menu needs only the definition text, which keys its
  // cache, and the parsed items.
  int32_t popupMenu(const RunServices&, TextView definition, const MenuDefinition& menu,
                    std::optional<DialogPoint> at) override {
    return win32::showPopupMenu(definition, menu, at);
  }
  void balloon(const RunServices& run, int32_t slot, const BalloonRequest& request) override {
    win32::showBalloon(run, slot, request);
  }
  uintptr_t balloonWindow(int32_t slot) override { return win32::balloonHandle(slot); }
  void endThread(int32_t slot) override { win32::destroyThreadBalloon(slot); }
  // At the end of a run every script slot's balloon is destroyed and the cached popup menu is
  // freed.
  void endRun() override {
    win32::destroyBalloons();
    win32::freePopupMenu();
  }
};

}  // namespace

// A function-local static: built on the first call, then every caller gets the same object.
DialogSystem* dialogSystem() {
  static WindowsDialogs dialogs;
  return &dialogs;
}

}  // namespace vorn::builtins::dialogs
