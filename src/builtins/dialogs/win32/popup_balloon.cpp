/*
 * Holds two independent parts: the popup menu and the script balloons. The menu is built from a
 * parsed definition and cached with its definition text, so an unchanged definition reuses it; a
 * hidden owner window tracks it and returns the chosen item's index. Balloons are topmost,
 * non-activating popups, one per slot: the main script, each script thread, and the program's
 * notice. Each slot's Balloon holds its window, label, font, brush, colours and shape, and
 * balloonWindows mirrors the handles in atomics. showBalloonIn creates a slot on first use,
 * rebuilds font, colours, layering and region on every call, and hides the balloon on an empty
 * message.
 */
#include "builtins/dialogs/win32/popup_balloon.h"
#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include "builtins/dialogs/win32/dialog_form.h"
#include "platform/win32/wide.h"

namespace vorn::builtins::dialogs::win32 {

namespace {

using platform::win32::WindowDc;

// --- Popup menu ---

struct MenuTraits {
  using Handle = HMENU;
  // Lets UniqueResource own an HMENU and destroy it when reset or replaced.
  static HMENU empty() { return nullptr; }
  static bool valid(HMENU menu) { return menu != nullptr; }
  static void release(HMENU menu) { DestroyMenu(menu); }
};
using UniqueMenu = platform::win32::UniqueResource<MenuTraits>;

constexpr wchar_t kMenuOwnerClass[] = L"TPopupOwner_vorn";

// The cached menu and the definition text it was built from. showPopupMenu rebuilds when either is
// missing, the text differs, or the menu no longer exists.
UniqueMenu lastMenu;
Text lastDefinition;

// The first pass creates a popup for every item with a submenu, so an item's parent popup exists
// whatever the item order. The second pass appends each item to the top menu or its parent's
// popup. Leaf command IDs are the item index plus 1, keeping 0 for "nothing chosen" from
// TrackPopupMenuEx.
bool buildMenu(const MenuDefinition& definition, UniqueMenu& out) {
  UniqueMenu top(CreatePopupMenu());
  if (!top) return false;
  std::vector<HMENU> submenus(definition.items.size(), nullptr);
  // Submenus not yet attached to a parent are destroyed with it, or here.
  std::vector<UniqueMenu> pending;
  for (size_t i = 0; i < definition.items.size(); ++i) {
    if (!definition.items[i].hasSubmenu) continue;
    pending.emplace_back(CreatePopupMenu());
    if (!pending.back()) return false;
    submenus[i] = pending.back().get();
  }
  for (size_t i = 0; i < definition.items.size(); ++i) {
    const MenuItem& item = definition.items[i];
    HMENU into = item.parent < 0 ? top.get() : submenus[size_t(item.parent)];
    const std::wstring text = platform::toWide(item.text);
    BOOL added = item.hasSubmenu
                     ? AppendMenuW(into, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(submenus[i]), text.c_str())
                     : AppendMenuW(into, MF_STRING, UINT_PTR(item.index) + 1, text.c_str());
    if (!added) return false;
  }
  // Every submenu now belongs to its parent's menu.
  for (UniqueMenu& sub : pending) sub.release();
  out = std::move(top);
  return true;
}

// Created once and kept in the static; a new one is made only if the window no longer exists.
// Returns null when creation fails.
HWND menuOwner() {
  static HWND owner = nullptr;
  if (owner && IsWindow(owner)) return owner;
  registerFormClass(kMenuOwnerClass, nullptr);
  owner = CreateWindowExW(WS_EX_TOOLWINDOW, kMenuOwnerClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  return owner;
}

// --- Balloon ---

constexpr wchar_t kBalloonClass[] = L"TFfukidsi";
constexpr wchar_t kBalloonProperty[] = L"vorn.balloon";
constexpr int kSlots = 65;  // the main script and 64 script threads
constexpr int kNoticeSlot = kSlots;  // the program's own notice, beside the scripts'

struct Balloon {
  HWND window = nullptr;
  HWND label = nullptr;
  platform::win32::UniqueFont font;
  platform::win32::UniqueBrush background;
  BalloonLookSettings look;
  bool shown = false;
  SIZE labelSize = {};
  BalloonShape shape;
  COLORREF fill = 0, outline = 0, text = 0;
  bool drawOutline = true;
  bool fixed = false;
};

// Indexes 0 to kSlots - 1 are the script slots, and index kSlots is the notice slot.
std::array<std::unique_ptr<Balloon>, kSlots + 1> balloons;
// The window handles are published as integers in atomics, so balloonHandle reads them without
// touching balloons.
std::array<std::atomic<uintptr_t>, kSlots + 1> balloonWindows{};

LRESULT CALLBACK balloonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // createBalloon stores the Balloon as a window property. It is null before SetPropW and after
  // RemovePropW, hence the checks below.
  auto* balloon = static_cast<Balloon*>(GetPropW(hwnd, kBalloonProperty));
  switch (message) {
    case WM_WINDOWPOSCHANGING: {
      // Stays in the topmost band: a move below another window becomes a
      // move to the top, unless it is the foreground window or the change
      // leaves the order alone.
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      if (!(pos->flags & SWP_NOZORDER) && GetForegroundWindow() != hwnd && pos->hwndInsertAfter != HWND_TOPMOST)
        pos->hwndInsertAfter = HWND_TOPMOST;
      break;
    }
    // Clicking a balloon never activates it, so focus stays where it was.
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    // Reports the background as erased, because WM_PAINT fills the whole client area itself.
    case WM_ERASEBKGND:
      return 1;
    // Fills the client with the fill colour, then draws the outline with a 2-pixel pen, closed by
    // repeating the first point.
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT client = {};
      GetClientRect(hwnd, &client);
      if (balloon) {
        HBRUSH fill = CreateSolidBrush(balloon->fill);
        FillRect(dc, &client, fill);
        DeleteObject(fill);
        if (balloon->drawOutline && !balloon->shape.outline.empty()) {
          std::vector<POINT> points;
          for (const ShapePoint& p : balloon->shape.outline) points.push_back({p.x, p.y});
          points.push_back(points.front());
          HPEN pen = CreatePen(PS_SOLID, 2, balloon->outline);
          HGDIOBJ old = SelectObject(dc, pen);
          Polyline(dc, points.data(), static_cast<int>(points.size()));
          SelectObject(dc, old);
          DeleteObject(pen);
        }
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    // The label gets the text colour on the fill colour and the slot's brush, which stays owned by
    // the Balloon.
    case WM_CTLCOLORSTATIC:
      if (balloon) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, balloon->text);
        SetBkColor(dc, balloon->fill);
        return reinterpret_cast<LRESULT>(balloon->background.get());
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Registers the class once per process; later calls find it and return early.
void registerBalloonClass() {
  WNDCLASSEXW existing = {};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), kBalloonClass, &existing)) return;
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = balloonProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = kBalloonClass;
  RegisterClassExW(&wc);
}

// Clears the published handle first and removes the property before destroying the window, so
// balloonProc sees no Balloon during teardown.
void destroyBalloon(int32_t slot) {
  std::unique_ptr<Balloon>& balloon = balloons[size_t(slot)];
  if (!balloon) return;
  balloonWindows[size_t(slot)] = 0;
  if (balloon->window) {
    RemovePropW(balloon->window, kBalloonProperty);
    DestroyWindow(balloon->window);
  }
  balloon.reset();
}

// A fixed balloon gets the desktop as parent, any other gets the program's window as owner. The 10
// by 10 size is replaced by showBalloonIn. When the window cannot be made, nothing is stored and
// null is returned.
Balloon* createBalloon(int32_t slot, HWND owner, bool fixed) {
  registerBalloonClass();
  auto balloon = std::make_unique<Balloon>();
  // Fixed: a child of nobody, so hiding the program's windows leaves it.
  const DWORD exStyle = WS_EX_TOPMOST | WS_EX_NOACTIVATE | (fixed ? WS_EX_TOOLWINDOW : 0);
  balloon->window = CreateWindowExW(exStyle, kBalloonClass, L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 10, 10,
                                    fixed ? GetDesktopWindow() : owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!balloon->window) return nullptr;
  balloon->fixed = fixed;
  balloon->label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
                                   balloon->window, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetPropW(balloon->window, kBalloonProperty, balloon.get());
  balloonWindows[size_t(slot)] = reinterpret_cast<uintptr_t>(balloon->window);
  balloons[size_t(slot)] = std::move(balloon);
  return balloons[size_t(slot)].get();
}

// Keeps the low 24 bits as a COLORREF; for example, 0x1FF0000 becomes 0xFF0000.
COLORREF colour(int64_t value) { return static_cast<COLORREF>(value & 0xFFFFFF); }

}  // namespace

int32_t showPopupMenu(TextView definition, const MenuDefinition& menu, std::optional<DialogPoint> at) {
  if (!lastMenu || !IsMenu(lastMenu.get()) || lastDefinition != definition) {
    lastMenu.reset();
    lastDefinition.clear();
    UniqueMenu built;
    if (!buildMenu(menu, built)) return kMenuFailed;
    lastMenu = std::move(built);
    lastDefinition = Text(definition);
  }
  // Dispatches up to 20 pending messages before the menu opens. A WM_QUIT is posted again so the
  // outer loop still sees it.
  for (int i = 0; i < 20; ++i) {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) break;
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  POINT point = {};
  // With no point, or with (-1, -1), the menu opens at the cursor.
  if (!at || (at->x == -1 && at->y == -1)) GetCursorPos(&point);
  else point = {at->x, at->y};
  HWND owner = menuOwner();
  if (!owner) return kMenuFailed;
  // A menu closes on a click elsewhere only while its owner is foreground.
  SetForegroundWindow(owner);
  SetLastError(0);
  const BOOL chosen = TrackPopupMenuEx(lastMenu.get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY,
                                       point.x, point.y, owner, nullptr);
  const DWORD error = GetLastError();
  PostMessageW(owner, WM_NULL, 0, 0);
  // IDs are the item index plus 1, so ID 3 gives item 2. A dismissed menu gives -1; kMenuFailed
  // comes only with a set error and a menu that no longer exists.
  if (chosen > 0) return static_cast<int32_t>(chosen) - 1;
  return error != 0 && error != ERROR_SUCCESS && !IsMenu(lastMenu.get()) ? kMenuFailed : -1;
}

void freePopupMenu() {
  lastMenu.reset();
  lastDefinition.clear();
}

namespace {

void showBalloonIn(const RunServices& run, int32_t slot, const BalloonRequest& request);

}  // namespace

// Accepts only script slots 0 to 64; the notice slot is reached only through showNoticeBalloon.
void showBalloon(const RunServices& run, int32_t slot, const BalloonRequest& request) {
  if (slot < 0 || slot >= kSlots) return;
  showBalloonIn(run, slot, request);
}

// Shows the text at the cursor on yellow with a default context, then pumps messages for 16 rounds
// of 100 ms (about 1.6 seconds) before destroying it. A WM_QUIT is posted again and ends the wait
// early.
void showNoticeBalloon(TextView text) {
  POINT at = {};
  GetCursorPos(&at);
  BalloonRequest request;
  request.message = Text(text);
  request.x = at.x;
  request.y = at.y;
  request.look.backColour = kBalloonYellow;
  showBalloonIn(RunServices{}, kNoticeSlot, request);
  // Shown while the program pumps 16 rounds, then gone.
  for (int round = 0; round < 16; ++round) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        round = 16;
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(100);
  }
  destroyBalloon(kNoticeSlot);
}

namespace {

void showBalloonIn(const RunServices& run, int32_t slot, const BalloonRequest& request) {
  Balloon* balloon = balloons[size_t(slot)].get();
  // An empty message hides the balloon but keeps it for the next call.
  if (request.message.empty()) {
    if (balloon && balloon->window) {
      ShowWindow(balloon->window, SW_HIDE);
      balloon->shown = false;
    }
    return;
  }
  const FormContext context = formContext(run);
  // fixBalloon is read only when the slot's window is created, so a later change to the setting
  // does not affect an existing balloon.
  if (!balloon) balloon = createBalloon(slot, context.owner, context.settings.fixBalloon);
  if (!balloon) return;
  HWND window = balloon->window;

  // On a new look the balloon is hidden and its region dropped, then the final SWP_SHOWWINDOW
  // shows it again, rebuilt.
  const bool lookChanged = !(balloon->look == request.look);
  if (lookChanged) {
    ShowWindow(window, SW_HIDE);
    SetWindowRgn(window, nullptr, FALSE);
    balloon->look = request.look;
    balloon->shown = false;
  }

  const BalloonLookSettings& look = request.look;
  LOGFONTW spec = {};
  spec.lfCharSet = DEFAULT_CHARSET;
  spec.lfQuality = look.quality == 0 ? NONANTIALIASED_QUALITY : DEFAULT_QUALITY;
  // The face comes from the request, else from the run's settings, else Tahoma.
  Text face = look.fontName.empty() ? context.settings.fontName : look.fontName;
  if (face.empty()) face = u"Tahoma";
  const std::wstring wideFace = platform::toWide(face);
  // Copies at most LF_FACESIZE - 1 characters into the zeroed spec, so the name stays terminated.
  wcsncpy(spec.lfFaceName, wideFace.c_str(), LF_FACESIZE - 1);
  // When neither the request nor the settings give a size, the balloon's own pixel size is used;
  // otherwise balloonFontSize chooses the points.
  if (look.fontSize == 0 && context.settings.fontSize <= 0)
    spec.lfHeight = -kBalloonFontPixels;
  else
    spec.lfHeight = -pixelsOfPoints(balloonFontSize(look.fontSize, context.settings.fontSize));
  balloon->font.reset(CreateFontIndirectW(&spec));
  SendMessageW(balloon->label, WM_SETFONT, reinterpret_cast<WPARAM>(balloon->font.get()), FALSE);

  std::wstring text;
  for (size_t i = 0; i < request.message.size(); ++i) {
    char16_t c = request.message[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < request.message.size() && request.message[i + 1] == u'\n') ++i;
      text += L"\r\n";
    } else {
      text += static_cast<wchar_t>(c);
    }
  }
  const SIZE size = measureText(balloon->font.get(), text);
  // A new text size under the same look drops the old region, so the new shape replaces it.
  if (!lookChanged && (size.cx != balloon->labelSize.cx || size.cy != balloon->labelSize.cy))
    SetWindowRgn(window, nullptr, FALSE);
  balloon->labelSize = size;

  const BalloonTransparency t = balloonTransparency(look.transparency);
  balloon->text = colour(look.textColour);
  balloon->fill = colour(balloonBackground(t, look.backColour, look.textColour));
  // SeeThroughNoOutline draws no outline. SeeThrough outlines in the back colour, and every other
  // look outlines in black.
  balloon->drawOutline = t.look != BalloonLook::SeeThroughNoOutline;
  balloon->outline = t.look == BalloonLook::SeeThrough ? colour(look.backColour) : RGB(0, 0, 0);
  balloon->background.reset(CreateSolidBrush(balloon->fill));

  LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
  // Opaque drops layering. Translucent applies t.opacity as alpha. Any other look makes the fill
  // colour a colour key, so the fill shows through and only the text and outline stay.
  if (t.look == BalloonLook::Opaque) {
    SetWindowLongW(window, GWL_EXSTYLE, exStyle & ~WS_EX_LAYERED);
  } else {
    SetWindowLongW(window, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    if (t.look == BalloonLook::Translucent)
      SetLayeredWindowAttributes(window, 0, t.opacity, LWA_ALPHA);
    else
      SetLayeredWindowAttributes(window, balloon->fill, 0, LWA_COLORKEY);
  }

  // The shape follows from the direction and the label size; the label sits at shape.label, and
  // the window takes shape.width by shape.height at the requested point.
  balloon->shape = balloonShape(look.direction, size.cx, size.cy);
  const BalloonShape& shape = balloon->shape;
  SetWindowTextW(balloon->label, text.c_str());
  MoveWindow(balloon->label, shape.label.x, shape.label.y, size.cx, size.cy, FALSE);
  SetWindowPos(window, HWND_TOPMOST, request.x, request.y, shape.width, shape.height, SWP_NOACTIVATE);
  // Clipped shapes cut the window to the outline polygon; others drop any region.
  if (shape.clipped) {
    std::vector<POINT> points;
    for (const ShapePoint& p : shape.outline) points.push_back({p.x, p.y});
    HRGN region = CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING);
    // The window owns the region from here.
    if (region && !SetWindowRgn(window, region, TRUE)) DeleteObject(region);
  } else {
    SetWindowRgn(window, nullptr, TRUE);
  }
  InvalidateRect(window, nullptr, TRUE);
  InvalidateRect(balloon->label, nullptr, TRUE);
  // The balloon is shown only after the font, colours, layering and region are set, and without
  // activation.
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  balloon->shown = true;
}

}  // namespace

// Gives 0 for an out-of-range slot or for a slot with no balloon.
uintptr_t balloonHandle(int32_t slot) {
  if (slot < 0 || slot >= kSlots) return 0;
  return balloonWindows[size_t(slot)];
}

void destroyThreadBalloon(int32_t slot) {
  // Slot 0 (the main script) is not touched here; only thread slots 1 to 64 are.
  if (slot < 1 || slot >= kSlots) return;
  destroyBalloon(slot);
}

// Covers the script slots only; showNoticeBalloon destroys the notice slot itself.
void destroyBalloons() {
  for (int32_t slot = 0; slot < kSlots; ++slot) destroyBalloon(slot);
}

}  // namespace vorn::builtins::dialogs::win32
