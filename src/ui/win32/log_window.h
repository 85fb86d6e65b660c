// The log window (form TUScript) and its memo Msrc, the window side of the
// run log. Memo changes are applied in one go at the next message pump step
// (a posted message), and always before anyone reads the memo's text.
#pragma once
#include <optional>
#include "ui/run_log.h"
#include "ui/win32/window_base.h"

namespace vorn::ui::win32 {

inline constexpr wchar_t kLogWindowClass[] = L"TUScript";

class LogWindow : public BaseWindow, public LogView {
 public:
  explicit LogWindow(RunLog& log);
  ~LogWindow() override;

  bool create();
  HWND memo() const { return memo_; }

  // The main window the first placement goes below or above.
  void setMainWindow(HWND main) { main_ = main; }
  // The caption taken at every show (the application title).
  void setTitle(TextView title) { title_ = Text(title); }

  // LOGPRINT(show [, x, y [, width, height]]).
  void logPrint(bool show, const POINT* topLeft, const SIZE* size);
  // Puts the window above or below `anchor` with its left edge, kept inside
  // the desktop with `margin` pixels from its right and bottom edges.
  void placeBeside(const RECT& anchor, int margin);
  bool placed() const { return placed_; }
  void setPlaced() { placed_ = true; }

  // Applies what the memo still lacks. Done at the pump step anyway; call it
  // before reading the memo from this process.
  void applyMemoUpdate();

  // Shows the window, placed as at every show.
  void showPlaced();

  // LogView
  void memoUpdatePending() override;
  void showForPrint() override;
  void hideLog() override;
  void applyFont(const std::optional<LogFont>& font) override;

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static bool memoHook(void* owner, HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT& result);
  void placeOnShow();
  void keepReachable();

  RunLog& log_;
  HWND memo_ = nullptr;
  HWND main_ = nullptr;
  Text title_ = u"vorn";
  UniqueFont font_;
  bool placed_ = false;
  bool updatePosted_ = false;
  bool reachCheckDue_ = false;  // a print asked to keep the window on the desktop
};

}  // namespace vorn::ui::win32
