// DROPFILE on Windows: the shell's data object for the files, handed to the
// system's drag loop with a drop source that lets go at once.
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>
#include <memory>
#include <string>
#include "builtins/files/drop_file.h"
#include "builtins/windows/pump_step.h"
#include "builtins/windows/window_activation.h"
#include "platform/scope_guard.h"
#include "platform/win32/com_ptr.h"
#include "platform/win32/wide.h"

namespace vorn::builtins::files {

namespace {

using platform::win32::ComPtr;

// The drop source: one for the process, never freed, so its reference count
// means nothing. The drop happens as soon as the left button is up, which
// it is unless the user holds it.
class MyIDropSource final : public IDropSource {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropSource)) {
      *out = static_cast<IDropSource*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keys) override {
    if (escapePressed || (keys & MK_RBUTTON)) return DRAGDROP_S_CANCEL;
    if (keys & MK_LBUTTON) return S_OK;
    return DRAGDROP_S_DROP;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

MyIDropSource& dropSource() {
  static MyIDropSource source;
  return source;
}

// OLE for the calling thread, for as long as the drop lasts.
class OleScope {
 public:
  OleScope() : result_(OleInitialize(nullptr)) {}
  ~OleScope() {
    if (SUCCEEDED(result_)) OleUninitialize();
  }
  HRESULT result() const { return result_; }

 private:
  HRESULT result_;
};

struct ItemIdFree {
  void operator()(ITEMIDLIST* id) const { CoTaskMemFree(id); }
};
using ItemId = std::unique_ptr<ITEMIDLIST, ItemIdFree>;

HRESULT parseName(IShellFolder& folder, const Text& name, ItemId& out) {
  std::wstring buffer(reinterpret_cast<const wchar_t*>(name.c_str()), name.size());
  ITEMIDLIST* id = nullptr;
  const HRESULT result = folder.ParseDisplayName(nullptr, nullptr, buffer.data(), nullptr, &id, nullptr);
  out.reset(id);
  if (SUCCEEDED(result) && !id) return E_FAIL;
  return result;
}

Text currentFolder() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetCurrentDirectoryW(DWORD(buffer.size()), buffer.data());
    if (length < buffer.size()) return platform::fromWide(buffer.data(), length);
    buffer.resize(length);
  }
}

// The shell's data object for the files in the folder, as a file window
// would offer them.
HRESULT shellDataObject(const DropRequest& request, ComPtr<IDataObject>& out) {
  ComPtr<IShellFolder> desktop;
  HRESULT result = SHGetDesktopFolder(desktop.put());
  if (FAILED(result)) return result;
  ItemId folderId;
  result = parseName(*desktop.get(), request.folder.empty() ? currentFolder() : request.folder, folderId);
  if (FAILED(result)) return result;
  ComPtr<IShellFolder> folder;
  result = desktop->BindToObject(folderId.get(), nullptr, IID_IShellFolder, folder.putVoid());
  if (FAILED(result)) return result;
  if (request.files.empty()) return E_INVALIDARG;
  std::vector<ItemId> ids(request.files.size());
  std::vector<LPCITEMIDLIST> raw;
  for (size_t i = 0; i < request.files.size(); ++i) {
    result = parseName(*folder.get(), request.files[i], ids[i]);
    if (FAILED(result)) return result;
    raw.push_back(ids[i].get());
  }
  return folder->GetUIObjectOf(nullptr, UINT(raw.size()), raw.data(), IID_IDataObject, nullptr, out.putVoid());
}

std::optional<windows::ScreenRect> shownTaskbar() {
  HWND bar = FindWindowW(L"Shell_TrayWnd", nullptr);
  if (!bar || !IsWindowVisible(bar)) return std::nullopt;
  return windows::windowRect(reinterpret_cast<uintptr_t>(bar));
}

Text failureText(HRESULT result) { return platform::systemErrorText(DWORD(result)); }

}  // namespace

uintptr_t dropTargetWindow(uintptr_t handle) {
  HWND window = reinterpret_cast<HWND>(handle);
  if (!window || !IsWindow(window) || !IsWindowVisible(window)) return 0;
  if (IsIconic(window)) {
    ShowWindow(window, SW_SHOW);
    ShowWindow(window, SW_SHOWNORMAL);
  }
  return handle;
}

Text dropOnWindow(uintptr_t handle, const DropRequest& request, uintptr_t programMainWindow) {
  POINT saved{};
  const bool cursorKnown = GetCursorPos(&saved) != FALSE;
  platform::ScopeGuard putCursorBack([&] {
    if (cursorKnown) SetCursorPos(saved.x, saved.y);
  });
  OleScope ole;
  if (FAILED(ole.result())) return failureText(ole.result());
  ComPtr<IDataObject> data;
  if (HRESULT result = shellDataObject(request, data); FAILED(result)) return failureText(result);

  windows::activateWindow(handle, windows::Activation::Forced, programMainWindow);
  HWND window = reinterpret_cast<HWND>(handle);
  RECT client{};
  GetClientRect(window, &client);
  const DropGeometry geometry{windows::visibleFrame(handle), int32_t(client.right), int32_t(client.bottom),
                              windows::virtualDesktop(), shownTaskbar()};
  const std::optional<ScreenPoint> point = dropPoint(geometry, request.position);
  if (!point) return {};

  SetCursorPos(point->x, point->y);
  // Pointer events still queued from before (a previous drop putting the
  // cursor back) would otherwise move the drag's cursor off the point:
  // measured under Wine, every drop after the first then fell on nothing.
  windows::pumpSteps(20);
  // The drag loop starts from a button that went down and comes up at the
  // point; without a main window the messages go to this thread's queue.
  HWND mouseWindow = reinterpret_cast<HWND>(programMainWindow);
  const LPARAM at = MAKELPARAM(point->x, point->y);
  PostMessageW(mouseWindow, WM_MOUSEMOVE, MK_LBUTTON, at);
  PostMessageW(mouseWindow, WM_LBUTTONUP, 0, at);
  DWORD effect = DROPEFFECT_NONE;
  const HRESULT result = DoDragDrop(data.get(), &dropSource(), DROPEFFECT_COPY, &effect);
  if (FAILED(result)) return failureText(result);
  return {};
}

}  // namespace vorn::builtins::files
