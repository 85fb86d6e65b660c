// Test tool: drops files by OLE drag and drop at a screen point, as a user
// dragging them from a file window would, on whatever window is there.
//   drop_files X Y FILE...
// The drop happens at once: the source answers the first "continue?" with
// "drop". Prints the effect the target chose (0: none, 1: copy, ...); exit
// code 0 when the target took the files, 1 when it did not, 2 for bad
// arguments.
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// One reference count for the two small objects below (they live on the stack
// for the length of the drag).
class StackObject {
 protected:
  ULONG add() { return ++references_; }
  ULONG drop() { return --references_; }

 private:
  ULONG references_ = 1;
};

class FileData : public IDataObject, StackObject {
 public:
  explicit FileData(std::wstring names) : names_(std::move(names)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDataObject)) {
      *out = static_cast<IDataObject*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return add(); }
  ULONG STDMETHODCALLTYPE Release() override { return drop(); }

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    // DROPFILES, then the wide names, each ended by a NUL, then one more NUL.
    SIZE_T bytes = sizeof(DROPFILES) + (names_.size() + 1) * sizeof(wchar_t);
    HGLOBAL global = GlobalAlloc(GHND, bytes);
    if (!global) return E_OUTOFMEMORY;
    auto* header = static_cast<DROPFILES*>(GlobalLock(global));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::memcpy(header + 1, names_.c_str(), (names_.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(global);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = global;
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    return format && format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL)
               ? S_OK
               : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
    if (direction != DATADIR_GET) return E_NOTIMPL;
    FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return SHCreateStdEnumFmtEtc(1, &format, out);
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  std::wstring names_;  // NUL-separated
};

class DropAtOnce : public IDropSource, StackObject {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropSource)) {
      *out = static_cast<IDropSource*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return add(); }
  ULONG STDMETHODCALLTYPE Release() override { return drop(); }
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL, DWORD) override { return DRAGDROP_S_DROP; }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    std::fputs("usage: drop_files X Y FILE...\n", stderr);
    return 2;
  }
  std::wstring names;
  for (int i = 3; i < argc; ++i) {
    wchar_t full[MAX_PATH];
    DWORD n = GetFullPathNameW(argv[i], MAX_PATH, full, nullptr);
    if (n == 0 || n >= MAX_PATH) {
      std::fprintf(stderr, "drop_files: bad path %ls\n", argv[i]);
      return 2;
    }
    names.append(full, n);
    names.push_back(L'\0');
  }
  if (FAILED(OleInitialize(nullptr))) return 2;
  SetCursorPos(_wtoi(argv[1]), _wtoi(argv[2]));
  FileData data(names);
  DropAtOnce source;
  DWORD effect = DROPEFFECT_NONE;
  HRESULT result = DoDragDrop(&data, &source, DROPEFFECT_COPY, &effect);
  OleUninitialize();
  std::printf("%lu\n", effect);
  return result == DRAGDROP_S_DROP && effect != DROPEFFECT_NONE ? 0 : 1;
}
