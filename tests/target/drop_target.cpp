// The OLE file drop target (drop_target.h).
#include "drop_target.h"
#include "command_words.h"
#include "event_log.h"
#include <shellapi.h>
#include <string>

namespace vorn::target {

namespace {

// The medium GetData filled, released once.
class Medium {
 public:
  // Releases only when put() was handed out and not cancelled, so a failed GetData never releases
  // an unfilled medium.
  ~Medium() {
    if (filled_) ReleaseStgMedium(&medium_);
  }
  // Marks the medium filled before GetData runs, so the caller must call cancel when GetData
  // fails.
  STGMEDIUM* put() {
    filled_ = true;
    return &medium_;
  }
  void cancel() { filled_ = false; }
  HGLOBAL global() const { return medium_.hGlobal; }

 private:
  STGMEDIUM medium_ = {};
  bool filled_ = false;
};

// CF_HDROP in global memory, content aspect, index -1 for all of the data.
FORMATETC fileFormat() { return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

class FileDropTarget : public IDropTarget {
 public:
  explicit FileDropTarget(HWND window) : window_(window) {}

  // Returns the same object for IUnknown and IDropTarget and adds a reference for the caller.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropTarget)) {
      *out = static_cast<IDropTarget*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  // Deletes the object on the last release. The destructor is private, so Release is the only way
  // it ends.
  ULONG STDMETHODCALLTYPE Release() override {
    LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return ULONG(left);
  }

  // Decides once per drag whether the data offers files, and DragOver reuses that answer through
  // files_. Only the copy effect is offered, and only if the source allows it.
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at,
                                      DWORD* effect) override {
    FORMATETC format = fileFormat();
    files_ = data && data->QueryGetData(&format) == S_OK;
    eventLog().write("ole_dragenter " + windowField(window_) + clientPoint(at) +
                     " keys=" + hex(keys, 4) + (files_ ? "" : " nofiles"));
    *effect = files_ ? (*effect & DROPEFFECT_COPY) : DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
    *effect = files_ ? (*effect & DROPEFFECT_COPY) : DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override {
    eventLog().write("ole_dragleave " + windowField(window_));
    return S_OK;
  }
  // Every drop is logged; when the data has no CF_HDROP, the line ends with nofiles.
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at,
                                 DWORD* effect) override {
    std::string line = "ole_drop " + windowField(window_) + clientPoint(at) + " keys=" + hex(keys, 4);
    FORMATETC format = fileFormat();
    Medium medium;
    if (!data || FAILED(data->GetData(&format, medium.put()))) {
      medium.cancel();
      eventLog().write(line + " nofiles");
      *effect = DROPEFFECT_NONE;
      return S_OK;
    }
    if (auto drop = static_cast<HDROP>(GlobalLock(medium.global()))) {
      // The first call returns the file count. For each file, one call gets the length without the
      // terminator and a second copies the name; the resize then drops the terminator.
      UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
      for (UINT i = 0; i < count; ++i) {
        std::wstring name(size_t(DragQueryFileW(drop, i, nullptr, 0)) + 1, L'\0');
        name.resize(DragQueryFileW(drop, i, name.data(), UINT(name.size())));
        line += " " + quoteText(utf8(name));
      }
      GlobalUnlock(medium.global());
    }
    eventLog().write(line);
    *effect &= DROPEFFECT_COPY;
    return S_OK;
  }

 private:
  virtual ~FileDropTarget() = default;

  std::string clientPoint(POINTL at) const {
    POINT p = {at.x, at.y};
    ScreenToClient(window_, &p);
    return " x=" + std::to_string(p.x) + " y=" + std::to_string(p.y);
  }

  // Starts at 1: the reference that makeFileDropTarget's attach takes over for the caller.
  LONG references_ = 1;
  HWND window_;
  bool files_ = false;
};

}  // namespace

platform::win32::ComPtr<IDropTarget> makeFileDropTarget(HWND window) {
  return platform::win32::ComPtr<IDropTarget>::attach(new FileDropTarget(window));
}

}  // namespace vorn::target
