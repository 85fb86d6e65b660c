/*
 * Builds and runs the script's message box and input box as DialogForm subclasses. Each run()
 * takes the form context, brings the program forward, picks the font, and measures the text to get
 * a layout. It then creates the hidden form and its controls and blocks in runModal until a
 * button, Esc or the close box calls finish(). The message box can lay clickable links over its
 * text and returns the result mapped from the pressed button. The input box returns its text only
 * on OK, merges dropped file names into it, and blanks a password for reads from other threads.
 */
#include "builtins/dialogs/win32/message_input_forms.h"
#include <windows.h>
#include <shellapi.h>
#include <vector>
#include "builtins/dialogs/dialog_messages.h"
#include "builtins/dialogs/win32/dialog_form.h"
#include "platform/language.h"
#include "platform/win32/control_hook.h"
#include "platform/win32/wide.h"

namespace vorn::builtins::dialogs::win32 {

namespace {

constexpr wchar_t kMessageBoxClass[] = L"TUmsgDlg_vorn";
constexpr wchar_t kInputBoxClass[] = L"TUinpBox_vorn";
constexpr wchar_t kFormFace[] = L"Tahoma";
constexpr int kFormPixels = 12;
// Link controls take IDs from this base upward, one per link, so WM_COMMAND can index links_ with
// the ID minus the base.
constexpr int kLinkIdBase = 1000;

std::wstring wide(TextView text) { return platform::toWide(text); }

class MessageForm final : public DialogForm {
 public:
  int run(const RunServices& services, const MessageRequest& request) {
    const FormContext context = formContext(services);
    bringProgramForward(context.owner);
    ownFont_ = dialogFont(context.settings, kFormFace, kFormPixels);
    setFont(ownFont_.get());

    LinkedMessage linked;
    // With links on, findLinks splits the message into the label text and the links, each with its
    // line and the text before it on that line.
    if (request.links) linked = findLinks(request.message);
    else linked.label = request.message;
    const std::wstring label = shownText(linked.label);
    const SIZE labelSize = measureText(ownFont_.get(), label);
    const int lineHeight = measureText(ownFont_.get(), L"Ag").cy;
    const std::vector<int32_t> buttons = messageButtons(request.buttons);
    const MessageLayout layout =
        messageLayout(labelSize.cx, labelSize.cy, static_cast<int32_t>(buttons.size()));
    if (!createForm(kMessageBoxClass, wide(context.settings.caption), context.owner, layout.clientWidth,
                    layout.clientHeight))
      return 0;
    addControl(L"STATIC", label, SS_LEFT | SS_NOPREFIX, layout.labelLeft, layout.labelTop, labelSize.cx,
               labelSize.cy, -1);

    // Each link is its own STATIC control laid over the label where its text falls, drawn in an
    // underlined copy of the dialog font.
    if (!linked.links.empty()) {
      LOGFONTW spec = {};
      GetObjectW(ownFont_.get(), sizeof spec, &spec);
      spec.lfUnderline = TRUE;
      linkFont_.reset(CreateFontIndirectW(&spec));
      for (size_t i = 0; i < linked.links.size(); ++i) {
        const MessageLink& link = linked.links[i];
        const std::wstring text = wide(link.text);
        const SIZE natural = measureText(linkFont_.get(), text);
        // Left edge: the label's left plus the width of the text before the link on its line,
        // measured in the plain font the label uses.
        const int left = layout.labelLeft + measureText(ownFont_.get(), wide(link.lineBefore)).cx;
        const int top = layout.labelTop + lineHeight * link.line;
        // SS_NOTIFY makes the static send STN_CLICKED, which handleMessage turns into opening the
        // link.
        HWND control = CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_NOPREFIX,
                                       left, top, natural.cx - 3, natural.cy - 3, hwnd(),
                                       reinterpret_cast<HMENU>(intptr_t(kLinkIdBase + i)), nullptr, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(linkFont_.get()), FALSE);
        // links_ keeps the same order as i, so the ID kLinkIdBase + i finds this text again.
        links_.push_back(text);
        // Over the label: first in the z-order.
        SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      }
    }

    const bool japanese = japaneseUi();
    HWND focus = nullptr;
    for (size_t i = 0; i < buttons.size(); ++i) {
      const int32_t flag = buttons[i];
      // With a focus argument no button is the default one.
      const bool isDefault = request.focus == 0 && i == 0;
      HWND button = addControl(L"BUTTON", wide(buttonCaption(flag, japanese)),
                               WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                               layout.firstButtonLeft + static_cast<int>(i) * kButtonPitch, layout.buttonTop,
                               kButtonWidth, kButtonHeight, flag);
      // Enter then triggers the default button's flag through defaultCommand_, and that button
      // takes the first focus.
      if (isDefault) {
        defaultCommand_ = flag;
        focus = button;
      }
      if (request.focus != 0 && request.focus == flag) focus = button;
    }
    // A requested focus flag that matched no button leaves the focus on the first button.
    if (!focus && request.focus != 0) focus = GetDlgItem(hwnd(), buttons.front());
    // Returns the value given to finish(), or 0 when the form could not be created.
    return runModal(DialogKind::Message, request.at, context, focus);
  }

 private:
  // Turns every CR LF, lone CR or lone LF into CR LF, so the control and measureText break lines
  // at the same places. For example, "a\nb\r\nc" becomes "a\r\nb\r\nc".
  static std::wstring shownText(TextView text) {
    std::wstring out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
      char16_t c = text[i];
      if (c == u'\r' || c == u'\n') {
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        out += L"\r\n";
      } else {
        out += static_cast<wchar_t>(c);
      }
    }
    return out;
  }

  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) {
      const int id = LOWORD(wParam);
      // A click on a link opens its text through the shell's "open" verb. Any other notification
      // from a link is consumed here.
      if (id >= kLinkIdBase && size_t(id - kLinkIdBase) < links_.size()) {
        if (HIWORD(wParam) == STN_CLICKED)
          ShellExecuteW(hwnd(), L"open", links_[size_t(id - kLinkIdBase)].c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        return 0;
      }
      // A button click ends the form only when messageResult maps its ID to a non-zero result.
      // Other commands go on to the base handling.
      if (HIWORD(wParam) == BN_CLICKED && messageResult(id) != 0) {
        finish(messageResult(id));
        return 0;
      }
    }
    // Link statics (IDs from kLinkIdBase) are drawn in blue on a transparent background. The label
    // has ID -1, so it keeps the default colours.
    if (message == WM_CTLCOLORSTATIC && linkFont_) {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
      if (id >= kLinkIdBase) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, RGB(0, 0, 255));
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
    }
    return DialogForm::handleMessage(message, wParam, lParam);
  }

  // Esc, the close box and Cancel end the box with 2, the value of IDCANCEL.
  void cancel() override { finish(2); }

  UniqueFont ownFont_, linkFont_;
  std::vector<std::wstring> links_;
};

class InputForm final : public DialogForm {
 public:
  std::optional<Text> run(const RunServices& services, const InputRequest& request) {
    const FormContext context = formContext(services);
    bringProgramForward(context.owner);
    ownFont_ = dialogFont(context.settings, kFormFace, kFormPixels);
    setFont(ownFont_.get());
    const std::wstring label = wide(request.message);
    const SIZE labelSize = measureText(ownFont_.get(), label);
    // The edit is one text line tall plus 8 pixels.
    const int editHeight = measureText(ownFont_.get(), L"Ag").cy + 8;
    const InputLayout layout = inputLayout(labelSize.cx, labelSize.cy, editHeight);
    // WS_EX_ACCEPTFILES lets the form receive WM_DROPFILES, which dropped() handles.
    if (!createForm(kInputBoxClass, wide(context.settings.caption), context.owner, layout.clientWidth,
                    layout.clientHeight, WS_EX_ACCEPTFILES))
      return std::nullopt;
    addControl(L"STATIC", label, SS_LEFT | SS_NOPREFIX, layout.labelLeft, layout.labelTop, labelSize.cx,
               labelSize.cy, -1);
    // The password style: the system itself then refuses the text to
    // other processes.
    edit_ = addControl(L"EDIT", wide(request.initial),
                       WS_TABSTOP | ES_AUTOHSCROLL | (request.password ? ES_PASSWORD : 0), layout.editLeft,
                       layout.editTop, layout.editWidth, editHeight, 100, nullptr, WS_EX_CLIENTEDGE);
    // For a password, keepPassword sees the edit's messages before the control does.
    if (request.password) platform::win32::hookControl(edit_, keepPassword, this);
    addControl(L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, layout.buttonsLeft, layout.buttonsTop,
               kButtonWidth, kButtonHeight, IDOK);
    addControl(L"BUTTON", L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, layout.buttonsLeft + kButtonWidth + kInputButtonGap,
               layout.buttonsTop, kButtonWidth, kButtonHeight, IDCANCEL);
    // Enter acts as OK.
    defaultCommand_ = IDOK;
    // Selects the whole initial text, so typing replaces it.
    SendMessageW(edit_, EM_SETSEL, 0, -1);
    // Cancel, Esc, the close box or a failed form give no text. entered_ is set only by the OK
    // handler.
    if (runModal(DialogKind::Input, request.at, context, edit_) != IDOK) return std::nullopt;
    return entered_;
  }

 private:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The text is read at the click into entered_, which run() returns. The buffer has room for
    // the terminator and is cut to the count actually copied.
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
      const int length = GetWindowTextLengthW(edit_);
      std::wstring text(size_t(length) + 1, L'\0');
      text.resize(size_t(GetWindowTextW(edit_, text.data(), length + 1)));
      entered_ = platform::fromWide(text);
      finish(IDOK);
      return 0;
    }
    if (message == WM_DROPFILES) {
      dropped(reinterpret_cast<HDROP>(wParam));
      return 0;
    }
    return DialogForm::handleMessage(message, wParam, lParam);
  }

  // The style alone does not stop every system from handing the text to
  // another process: a read sent from another thread gets nothing.
  static bool keepPassword(void*, HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Only text reads sent from another thread are intercepted, since InSendMessage is true only
    // for those. The dialog's own thread, including the OK handler, still reads the real text.
    if ((message != WM_GETTEXT && message != WM_GETTEXTLENGTH) || !InSendMessage()) return false;
    // Blanks the caller's buffer when it has room and reports a length of 0. Returning true stops
    // the message here.
    if (message == WM_GETTEXT && lParam && wParam > 0) *reinterpret_cast<wchar_t*>(lParam) = L'\0';
    result = 0;
    return true;
  }

  // Collects every dropped path and releases the drop handle. It then lets textAfterDrop merge the
  // paths into the current edit text, telling it whether this is the form's first drop; the flag
  // is then set for later drops.
  void dropped(HDROP drop) {
    std::vector<Text> files;
    // An index of 0xFFFFFFFF makes DragQueryFileW return the number of dropped files.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      const UINT length = DragQueryFileW(drop, i, nullptr, 0);
      std::wstring name(size_t(length) + 1, L'\0');
      name.resize(DragQueryFileW(drop, i, name.data(), length + 1));
      files.push_back(platform::fromWide(name));
    }
    DragFinish(drop);
    const int length = GetWindowTextLengthW(edit_);
    std::wstring current(size_t(length) + 1, L'\0');
    current.resize(size_t(GetWindowTextW(edit_, current.data(), length + 1)));
    const Text text = textAfterDrop(platform::fromWide(current), files, !droppedBefore_);
    droppedBefore_ = true;
    SetWindowTextW(edit_, wide(text).c_str());
  }

  void cancel() override { finish(IDCANCEL); }

  UniqueFont ownFont_;
  HWND edit_ = nullptr;
  Text entered_;
  bool droppedBefore_ = false;
};

}  // namespace

// A fresh form on the stack for each call, so no state carries over from one box to the next.
int32_t showMessageBox(const RunServices& run, const MessageRequest& request) {
  MessageForm form;
  return form.run(run, request);
}

std::optional<Text> showInputBox(const RunServices& run, const InputRequest& request) {
  InputForm form;
  return form.run(run, request);
}

}  // namespace vorn::builtins::dialogs::win32
