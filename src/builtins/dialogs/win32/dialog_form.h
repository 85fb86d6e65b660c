// What every script dialog form shares: its class registered under the
// form's name, `this` kept with the window, the dialog font, the trip to
// the foreground, placement on the desktop, and the modal loop (owner
// disabled, topmost, Esc as Cancel, the last position kept per kind).
#pragma once
#include <windows.h>
#include <optional>
#include <string>
#include "builtins/dialogs/dialog_rules.h"
#include "builtins/run_services.h"
#include "platform/win32/unique_handle.h"

namespace vorn::builtins::dialogs::win32 {

using platform::win32::UniqueFont;
using platform::win32::UniqueWindow;

enum class DialogKind : uint8_t { Message, Input, Select };

struct FormContext {
  HWND owner = nullptr;  // the program's main window
  DialogSettings settings;
};

FormContext formContext(const RunServices& run);

// Pixels of a font size in points on this screen.
int pixelsOfPoints(int64_t points);

// The dialog font: the run's (setting DefaultFont or OPTION DEFAULTFONT)
// where it names a face and a size above 0, else the form's own.
UniqueFont dialogFont(const DialogSettings& settings, const wchar_t* ownFace, int ownPixels);

// A text's size in a font, lines at CR LF, tabs expanded, no prefix.
SIZE measureText(HFONT font, const std::wstring& text);

// The main window comes forward first, with the foreground lock timeout
// lifted for the attempt and put back by a scope guard.
void bringProgramForward(HWND mainWindow);

class DialogForm {
 public:
  DialogForm() = default;
  DialogForm(const DialogForm&) = delete;
  DialogForm& operator=(const DialogForm&) = delete;
  virtual ~DialogForm();

  HWND hwnd() const { return window_.get(); }

 protected:
  // Creates the hidden form with its client area `clientWidth` x `clientHeight`.
  bool createForm(const wchar_t* className, const std::wstring& caption, HWND owner, int clientWidth,
                  int clientHeight, DWORD extraExStyle = 0);
  HWND addControl(const wchar_t* className, const std::wstring& text, DWORD style, int x, int y, int width,
                  int height, int id, HWND parent = nullptr, DWORD exStyle = 0);
  void setFont(HFONT font) { font_ = font; }
  HFONT font() const { return font_; }

  // Places, shows and runs the form until finish(); afterwards the place is
  // remembered for the kind. Returns the result given to finish().
  int runModal(DialogKind kind, std::optional<DialogPoint> requested, const FormContext& context,
               HWND initialFocus);
  void finish(int result);
  bool finished() const { return done_; }

  // The form's messages; unhandled ones go to the default handling.
  virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Esc, the close box and the Cancel command.
  virtual void cancel() = 0;
  // The default push button's command for Enter (0: none).
  int defaultCommand_ = 0;

 private:
  bool enterPressed();
  static LRESULT CALLBACK formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  UniqueWindow window_;
  HFONT font_ = nullptr;
  bool done_ = false;
  int result_ = 0;
};

// Registers a form class under its name once (the error reporter may have
// registered it already); the form's messages reach it by subclassing.
void registerFormClass(const wchar_t* className, HBRUSH background);

}  // namespace vorn::builtins::dialogs::win32
