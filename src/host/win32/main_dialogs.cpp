// The main window's own dialogs. Built from plain windows and controls, no
// dialog templates, so they carry the program's own captions in both
// languages.
#include "host/win32/main_dialogs.h"
#include <commctrl.h>
#include <shobjidl.h>
#include "builtins/dialogs/win32/popup_balloon.h"
#include "host/main_window_rules.h"
#include "host/win32/main_window.h"
#include "platform/files.h"
#include "platform/win32/wide.h"
#include "settings/hot_key_table.h"
#include "settings/settings.h"
#include "source/text_file.h"

namespace vorn::host {

using namespace settings;

namespace {

std::wstring wide(TextView text) { return platform::toWide(text); }

// runModal sets this for the dialog it runs and restores the previous value afterwards, so a modal
// window opened from another one hands it back when it closes.
HWND openModal = nullptr;  // the dialog isDialogMessageForModal serves

// COM for the shell dialogs on this thread, for as long as one is open.
struct ComScope {
  // A repeated initialization on the same thread returns S_FALSE, which SUCCEEDED accepts, so it
  // is still balanced by CoUninitialize. A failure, such as a thread already in another apartment
  // model, leaves nothing to undo.
  HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ~ComScope() {
    if (SUCCEEDED(result)) CoUninitialize();
  }
};

// Control IDs of the two labels and two edit boxes added to the open dialog; GetEditBoxText reads
// the boxes back by these IDs.
constexpr DWORD kLoadCountId = 601, kLoadParameterId = 602, kLoadCountLabel = 603, kLoadParameterLabel = 604;

// Copies a string the shell allocated, then frees it with CoTaskMemFree; a null pointer gives
// empty text.
Text takeText(wchar_t* text) {
  Text out = text ? platform::fromWide(text) : Text();
  if (text) CoTaskMemFree(text);
  return out;
}

}  // namespace

// Reads a .lnk file through the shell link object. resolved is set only when the link yields a
// non-empty target path, and the arguments are read only in that case.
ShortcutTarget resolveShortcutFile(TextView path) {
  ShortcutTarget result;
  // Has its own COM initialization, undone only if it succeeded, so callers need none.
  HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IShellLinkW* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      if (SUCCEEDED(file->Load(wide(path).c_str(), STGM_READ))) {
        wchar_t target[MAX_PATH] = {};
        wchar_t arguments[1024] = {};
        // SLGP_RAWPATH asks for the stored path without expanding environment strings.
        if (SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)) && target[0]) {
          result.target = platform::fromWide(target);
          result.resolved = true;
          if (SUCCEEDED(link->GetArguments(arguments, 1024))) result.arguments = platform::fromWide(arguments);
        }
      }
      file->Release();
    }
    link->Release();
  }
  if (SUCCEEDED(init)) CoUninitialize();
  return result;
}


// Returns the chosen file with the text of the count and parameter boxes, or nothing when the
// dialog is cancelled or cannot be created.
std::optional<LoadChoice> showLoadDialog(HWND owner, bool japanese) {
  ComScope com;
  IFileOpenDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                              reinterpret_cast<void**>(&dialog))))
    return std::nullopt;
  COMDLG_FILTERSPEC filter[] = {{L"VornScript Files", L"*.vrn"}};
  dialog->SetFileTypes(1, filter);
  IFileDialogCustomize* custom = nullptr;
  if (SUCCEEDED(dialog->QueryInterface(IID_IFileDialogCustomize, reinterpret_cast<void**>(&custom)))) {
    custom->AddText(kLoadCountLabel, japanese ? L"実行回数(&T):" : L"Number of times(&T):");
    custom->AddEditBox(kLoadCountId, L"1");
    custom->AddText(kLoadParameterLabel, japanese ? L"パラメータ(&M):" : L"Parameter(&M):");
    custom->AddEditBox(kLoadParameterId, L"");
  }
  // Shortcuts come back as themselves: their arguments count.
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_NODEREFERENCELINKS);
  std::optional<LoadChoice> choice;
  bool again = true;
  // The dialog is shown again when a shortcut could not be resolved or led to a folder. Cancelling
  // ends the loop and leaves choice empty.
  while (again && SUCCEEDED(dialog->Show(owner))) {
    again = false;
    IShellItem* item = nullptr;
    if (SUCCEEDED(dialog->GetResult(&item))) {
      wchar_t* path = nullptr;
      if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
        LoadChoice c;
        c.file = takeText(path);
        // The count stays "1" when the customize interface is not available.
        c.count = u"1";
        if (endsWithNoCase(c.file, u".lnk")) {
          ShortcutTarget target = resolveShortcutFile(c.file);
          IShellItem* folder = nullptr;
          if (!target.resolved) {
            MessageBoxW(owner, wide((japanese ? u"ショートカットの先が見つかりません：" : u"The shortcut leads nowhere: ") + c.file).c_str(),
                        L"VORN", MB_OK | MB_ICONEXCLAMATION);
            again = true;
          } else if (platform::directoryExists(target.target) &&
                     SUCCEEDED(SHCreateItemFromParsingName(wide(target.target).c_str(), nullptr, IID_IShellItem,
                                                           reinterpret_cast<void**>(&folder)))) {
            // A shortcut to a folder opens that folder in the dialog.
            dialog->SetFolder(folder);
            folder->Release();
            again = true;
          } else {
            c.file = target.target;
            // A shortcut to a file becomes its target, then a blank, then its arguments, for
            // example C:\s\a.vrn p1.
            if (!target.arguments.empty()) c.file += u" " + target.arguments;
          }
          if (again) {
            // The item is released here because continue skips the release at the end of the loop.
            item->Release();
            continue;
          }
        }
        if (custom) {
          wchar_t* text = nullptr;
          if (SUCCEEDED(custom->GetEditBoxText(kLoadCountId, &text))) c.count = takeText(text);
          text = nullptr;
          if (SUCCEEDED(custom->GetEditBoxText(kLoadParameterId, &text))) c.parameters = takeText(text);
        }
        choice = std::move(c);
      }
      item->Release();
    }
  }
  if (custom) custom->Release();
  dialog->Release();
  return choice;
}

// Returns the chosen path, or nothing on cancel, on failure, or when overwriting is refused.
std::optional<Text> showSaveDialog(HWND owner, bool japanese) {
  ComScope com;
  IFileSaveDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileSaveDialog,
                              reinterpret_cast<void**>(&dialog))))
    return std::nullopt;
  COMDLG_FILTERSPEC filter[] = {{L"VornScript Files (*.vrn)", L"*.vrn"}};
  dialog->SetFileTypes(1, filter);
  // When no extension is typed, the dialog appends VRN.
  dialog->SetDefaultExtension(L"VRN");
  // The overwrite question is ours, with our caption.
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options & ~FOS_OVERWRITEPROMPT);
  std::optional<Text> file;
  if (SUCCEEDED(dialog->Show(owner))) {
    IShellItem* item = nullptr;
    if (SUCCEEDED(dialog->GetResult(&item))) {
      wchar_t* path = nullptr;
      if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) file = takeText(path);
      item->Release();
    }
  }
  dialog->Release();
  // The question is asked after the dialog has closed, and only for a file that already exists.
  if (file && platform::fileExists(*file)) {
    const wchar_t* question = japanese ? L"上書きしてもよろしいですか？" : L"Are you sure you want to overwrite it?";
    if (MessageBoxW(owner, question, L"VORN Confirm", MB_YESNO | MB_ICONQUESTION) != IDYES) return std::nullopt;
  }
  return file;
}

bool saveRecordedLines(TextView file, const std::vector<Text>& lines) {
  Lines all(lines.begin(), lines.end());
  // kEncodingAuto leaves the choice of encoding to writeTextFile.
  return !writeTextFile(file, all, kEncodingAuto).failed;
}

// ---- Options ------------------------------------------------------------

namespace {

// kLowId to kClipboardId take 101 to 106. The four hot-key rows use 110 to 117, which stays below
// kScheduleId.
enum OptionId : int {
  kLowId = 101, kHighId, kExtraMoveId, kRelativeId, kBackgroundId, kClipboardId,
  kComboBase = 110,  // modifier at kComboBase + 2i, key at + 2i + 1
  kScheduleId = 120,
};

struct CheckSetting { int id; const char16_t* key; const wchar_t* english; const wchar_t* japanese; };
// The first row gets WS_GROUP when the controls are made, so these checkboxes start a tab group.
// Each key holds "0" or "1" in section SET.
constexpr CheckSetting kChecks[] = {
    {kExtraMoveId, u"NotExtraMovRec", L"Useless mouse movement isn't recorded", L"余分な時間、マウス移動は記録しない"},
    {kRelativeId, u"MouseOrg", L"Mouse is recorded by relative coordinate", L"マウス座標を相対座標で記録する"},
    {kBackgroundId, u"RecBackGround", L"Background execution record", L"バックグランドで実行できる形で記録"},
    {kClipboardId, u"Cp2Clipboard", L"Copy to clipboard", L"記録後クリップボードへコピーする"},
};

struct HotKeyRow { const HotKeySetting* setting; const wchar_t* english; const wchar_t* japanese; };
const HotKeyRow kHotKeyRows[] = {
    {&kPlayHotKey, L"Play", L"再生"},
    {&kStopHotKey, L"Stop", L"停止"},
    {&kRecHotKey, L"Rec", L"記録"},
    {&kTrayHotKey, L"Tray", L"トレイ"},
};

// Lives on showOptionsDialog's stack; the window's user data points to it until runModal destroys
// the window.
struct OptionsState {
  Text settingsFile;
  bool done = false;
  bool saved = false;
};

// The three recording checkboxes apply only to low-level recording. When background recording is
// checked, relative coordinates are disabled as well.
void updateEnabling(HWND dialog) {
  const bool low = IsDlgButtonChecked(dialog, kLowId) == BST_CHECKED;
  for (int id : {kExtraMoveId, kRelativeId, kBackgroundId}) EnableWindow(GetDlgItem(dialog, id), low);
  if (low && IsDlgButtonChecked(dialog, kBackgroundId) == BST_CHECKED) EnableWindow(GetDlgItem(dialog, kRelativeId), FALSE);
}

void fillOptions(HWND dialog, TextView file) {
  int level = 0;
  // A missing or unreadable RecLevel counts as 0, which selects low-level recording.
  const bool high = parseSettingInteger(readSetting(file, u"SET", u"RecLevel"), level) && level != 0;
  CheckRadioButton(dialog, kLowId, kHighId, high ? kHighId : kLowId);
  for (const CheckSetting& c : kChecks)
    CheckDlgButton(dialog, c.id, readSetting(file, u"SET", c.key) == u"1" ? BST_CHECKED : BST_UNCHECKED);
  for (size_t i = 0; i < std::size(kHotKeyRows); ++i) {
    HotKey key = parseHotKey(readSetting(file, u"SET", kHotKeyRows[i].setting->key), kHotKeyRows[i].setting->fallback);
    // A stored key out of range shows as the default: the dialog cannot show it.
    if (!key.inRange()) key = kHotKeyRows[i].setting->fallback;
    // The combo lists are filled in the order of kHotKeyModifiers and kHotKeyKeys, so the stored
    // modifier and key serve directly as list indexes.
    SendDlgItemMessageW(dialog, kComboBase + 2 * static_cast<int>(i), CB_SETCURSEL, key.modifier, 0);
    SendDlgItemMessageW(dialog, kComboBase + 2 * static_cast<int>(i) + 1, CB_SETCURSEL, key.key, 0);
  }
  updateEnabling(dialog);
}

void saveOptions(HWND dialog, TextView file) {
  const bool high = IsDlgButtonChecked(dialog, kHighId) == BST_CHECKED;
  writeSetting(file, u"SET", u"RecLevel", high ? u"1" : u"0");
  for (const CheckSetting& c : kChecks)
    writeSetting(file, u"SET", c.key, IsDlgButtonChecked(dialog, c.id) == BST_CHECKED ? u"1" : u"0");
  for (size_t i = 0; i < std::size(kHotKeyRows); ++i) {
    int modifier = static_cast<int>(SendDlgItemMessageW(dialog, kComboBase + 2 * static_cast<int>(i), CB_GETCURSEL, 0, 0));
    int key = static_cast<int>(SendDlgItemMessageW(dialog, kComboBase + 2 * static_cast<int>(i) + 1, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected; such a row keeps its stored hot
    // key.
    if (modifier < 0 || key < 0) continue;
    writeSetting(file, u"SET", kHotKeyRows[i].setting->key, formatHotKey({key, modifier}));
  }
}

LRESULT CALLBACK optionsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until showOptionsDialog stores the state, which covers the messages sent while the window
  // is being created.
  auto* state = reinterpret_cast<OptionsState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_COMMAND:
      if (!state) break;
      switch (LOWORD(wParam)) {
        case IDOK:
          saveOptions(hwnd, state->settingsFile);
          state->saved = true;
          state->done = true;
          // Settings are written before done is set, so state.saved becomes true only after the
          // write.
          return 0;
        case IDCANCEL: state->done = true; return 0;
        case kLowId: case kHighId: case kBackgroundId: updateEnabling(hwnd); return 0;
        case kScheduleId:
          // The schedule list belongs to the scheduler, not built yet.
          return 0;
        default: break;
      }
      break;
    case WM_CLOSE:
      // Closing counts as cancel. The window is not destroyed here; runModal destroys it once it
      // sees done.
      if (state) state->done = true;
      return 0;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND control(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w, int h, int id) {
  HWND c = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  // Each control gets DEFAULT_GUI_FONT instead of the default system font.
  SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return c;
}

// Runs the dialog's own message loop, with the owner disabled, until the window procedure sets
// done or WM_QUIT arrives; done is checked between messages.
void runModal(HWND owner, HWND dialog, const bool& done) {
  HWND previous = openModal;
  openModal = dialog;
  EnableWindow(owner, FALSE);
  ShowWindow(dialog, SW_SHOW);
  SetForegroundWindow(dialog);
  MSG msg = {};
  while (!done && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // IsDialogMessageW supplies Tab navigation, Enter for the default button and Escape as
    // IDCANCEL, all delivered through WM_COMMAND.
    if (IsDialogMessageW(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // A WM_QUIT taken here is posted again with its exit code, so the outer message loop ends as
  // well.
  if (msg.message == WM_QUIT) PostQuitMessage(static_cast<int>(msg.wParam));
  // The owner is enabled before the dialog is destroyed, so activation can return to it rather
  // than to another application.
  EnableWindow(owner, TRUE);
  openModal = previous;
  DestroyWindow(dialog);
  SetForegroundWindow(owner);
}

HWND createDialogWindow(const wchar_t* cls, WNDPROC proc, const wchar_t* caption, int width, int height, HWND owner) {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = cls;
  RegisterClassExW(&windowClass);  // once; later calls fail harmlessly
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  RECT frame = {0, 0, width, height};
  // Grows the rectangle by the frame size so that the client area is width by height.
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
  RECT ownerRect = {};
  GetWindowRect(owner, &ownerRect);
  // At the owner's place, but whole on the desktop: the main window often
  // sits in the bottom right corner.
  HWND dialog = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, cls, caption, style, ownerRect.left,
                                ownerRect.top, frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  if (dialog) keepOnDesktop(dialog);
  return dialog;
}

}  // namespace

bool showOptionsDialog(HWND owner, TextView settingsFile, bool japanese) {
  OptionsState state{Text(settingsFile)};
  // Returns true only when OK wrote the settings; it also returns false when the window cannot be
  // created.
  HWND dialog = createDialogWindow(L"TFSetset", optionsProc, japanese ? L"設定" : L"Options", 346, 380, owner);
  if (!dialog) return false;
  SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  auto pick = [japanese](const wchar_t* e, const wchar_t* j) { return japanese ? j : e; };
  control(dialog, L"BUTTON", pick(L"&How to &record", L"記録方法(&R)"), BS_GROUPBOX, 8, 4, 330, 136, 0);
  control(dialog, L"BUTTON", pick(L"Low-level Rec", L"低レベル記録"), BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 16, 22, 150, 18, kLowId);
  control(dialog, L"BUTTON", pick(L"High-level Rec", L"高レベル記録"), BS_AUTORADIOBUTTON, 176, 22, 150, 18, kHighId);
  int y = 44;
  for (const CheckSetting& c : kChecks) {
    control(dialog, L"BUTTON", pick(c.english, c.japanese), BS_AUTOCHECKBOX | WS_TABSTOP | (y == 44 ? WS_GROUP : 0),
            32, y, 300, 20, c.id);
    y += 23;
  }
  control(dialog, L"BUTTON", pick(L"&HotKey", L"ホットキー(&H)"), BS_GROUPBOX, 8, 146, 330, 130, 0);
  // Row i's modifier and key combos get IDs kComboBase + 2i and kComboBase + 2i + 1, so row 1 gets
  // 112 and 113, the IDs that fillOptions and saveOptions use.
  for (size_t i = 0; i < std::size(kHotKeyRows); ++i) {
    int rowY = 166 + static_cast<int>(i) * 26;
    control(dialog, L"STATIC", pick(kHotKeyRows[i].english, kHotKeyRows[i].japanese), 0, 16, rowY + 3, 54, 18, 0);
    HWND modifiers = control(dialog, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 74, rowY, 120, 200,
                             kComboBase + 2 * static_cast<int>(i));
    for (const HotKeyModifier& m : kHotKeyModifiers) SendMessageW(modifiers, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(m.name).c_str()));
    HWND keys = control(dialog, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 200, rowY, 120, 300,
                        kComboBase + 2 * static_cast<int>(i) + 1);
    for (const HotKeyKey& k : kHotKeyKeys) SendMessageW(keys, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(k.name).c_str()));
  }
  control(dialog, L"BUTTON", pick(L"Schedule", L"スケジューラー"), BS_GROUPBOX, 8, 282, 330, 52, 0);
  control(dialog, L"BUTTON", pick(L"&Schedule Setup...", L"スケジュール設定をする(&S)..."), BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP,
          16, 300, 220, 24, kScheduleId);
  control(dialog, L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 170, 346, 80, 26, IDOK);
  control(dialog, L"BUTTON", pick(L"Cancel", L"キャンセル"), BS_PUSHBUTTON | WS_TABSTOP, 258, 346, 80, 26, IDCANCEL);
  // Filled only after all controls exist, since fillOptions selects radio buttons, checkboxes and
  // combo items by ID.
  fillOptions(dialog, settingsFile);
  runModal(owner, dialog, state.done);
  return state.saved;
}

// ---- About ----------------------------------------------------------------

Text programVersion() {
  // Looks up version resource 1 of type 16; without it the version is "?".
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16) /*RT_VERSION*/);
  if (!found) return u"?";
  HGLOBAL loaded = LoadResource(nullptr, found);
  const auto* bytes = static_cast<const uint8_t*>(LockResource(loaded));
  DWORD size = SizeofResource(nullptr, found);
  // Scans the resource in 4-byte steps for the fixed file info block, recognized by its signature
  // field.
  for (DWORD i = 0; bytes && i + sizeof(VS_FIXEDFILEINFO) <= size; i += 4) {
    const auto* info = reinterpret_cast<const VS_FIXEDFILEINFO*>(bytes + i);
    if (info->dwSignature != 0xFEEF04BD) continue;
    // Gives three parts, major.minor.build: MS 0x00010002 and LS 0x00030004 give "1.2.3", and the
    // last part is left out.
    return fromUtf8(std::to_string(HIWORD(info->dwFileVersionMS)) + "." + std::to_string(LOWORD(info->dwFileVersionMS)) +
                    "." + std::to_string(HIWORD(info->dwFileVersionLS)));
  }
  return u"?";
}

namespace {

// Shared with aboutProc, which has no other state, and reset before each showing.
bool aboutDone = false;

LRESULT CALLBACK aboutProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) || message == WM_CLOSE) {
    aboutDone = true;
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

void showAboutWindow(HWND owner, bool japanese) {
  // No about window opens while another modal window run by runModal is open.
  if (openModal) return;
  aboutDone = false;
  HWND dialog = createDialogWindow(L"TFVER", aboutProc, japanese ? L"バージョン情報" : L"About VORN", 240, 96, owner);
  if (!dialog) return;
  control(dialog, L"STATIC", (L"vorn " + wide(u"version ") + wide(programVersion())).c_str(), SS_CENTER, 8, 16, 224, 20, 0);
  control(dialog, L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 80, 56, 80, 26, IDOK);
  runModal(owner, dialog, aboutDone);
}

// ---- Hints and notices -----------------------------------------------------

HWND createHints(HWND owner, const HWND* buttons, const char16_t* const* hints, int count) {
  // The tooltip class comes with comctl32, loaded only when hints are shown.
  if (!LoadLibraryW(L"comctl32.dll")) return nullptr;
  // TTS_ALWAYSTIP shows the hints even when the owner window is not active.
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, L"tooltips_class32", nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!tip) return nullptr;
  // buttons and hints are read side by side, so both arrays need count entries.
  for (int i = 0; i < count; ++i) {
    std::wstring text = wide(hints[i]);
    TOOLINFOW info = {};
    info.cbSize = sizeof info;
    // TTF_IDISHWND makes uId the button's handle, and TTF_SUBCLASS lets the tooltip watch that
    // button's mouse messages by itself.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = owner;
    info.uId = reinterpret_cast<UINT_PTR>(buttons[i]);
    info.lpszText = text.data();
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
  return tip;
}

void showRunningNotice(TextView text) { builtins::dialogs::win32::showNoticeBalloon(text); }

// For the main message loop: false when no modal window from this file is open; otherwise true
// when the open one consumed the message.
bool isDialogMessageForModal(MSG* msg) { return openModal && IsDialogMessageW(openModal, msg); }

}  // namespace vorn::host
