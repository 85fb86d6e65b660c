// vorn_probe.dll: the in-process COM server the COM and event tests drive.
// One class, "Vorn.Probe", dual, its members described by the type library
// embedded in the DLL; events go out through one connection point
// (ProbeEvents). Fire fires at once, FireLater from a thread timer, that is
// from the message loop of the thread that made the object.
#include <windows.h>
#include <ole2.h>
#include <olectl.h>
#include <oleauto.h>
#include <cstdio>
#include <cwchar>
#include <map>
#include <string>
#include <vector>
#include <initguid.h>
#include "probe.h"

namespace {

// Set in DllMain; GetModuleFileNameW uses it to find this DLL's own path, both to load the
// embedded type library and to register it.
HMODULE module = nullptr;
// Counts the live Probe and ItemEnum objects; together with serverLocks it decides
// ProbeCanUnloadNow.
LONG liveObjects = 0;
LONG serverLocks = 0;
const wchar_t kProgId[] = L"Vorn.Probe";
const wchar_t kDescription[] = L"vorn COM test probe";
// What FailQuiet reports: an interface code the system has no text for.
constexpr HRESULT kQuietFailure = static_cast<HRESULT>(0x8004F001);
// Upper bound on BigArray's count; larger requests return E_INVALIDARG before anything is
// allocated.
constexpr LONG kMostArrayItems = 10000000;

ITypeLib* typeLibrary() {
  // Loaded once from the DLL file itself. REGKIND_NONE loads without registering. A failed load is
  // cached as null and not retried.
  static ITypeLib* library = [] {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(module, path, MAX_PATH);
    ITypeLib* loaded = nullptr;
    if (FAILED(LoadTypeLibEx(path, REGKIND_NONE, &loaded))) return static_cast<ITypeLib*>(nullptr);
    return loaded;
  }();
  return library;
}

ITypeInfo* probeTypeInfo() {
  // Also resolved once. It is null when the library failed to load; every IDispatch method checks
  // for that.
  static ITypeInfo* info = [] {
    ITypeInfo* found = nullptr;
    if (ITypeLib* library = typeLibrary()) library->GetTypeInfoOfGuid(IID_IProbe, &found);
    return found;
  }();
  return info;
}

// Takes an explicit length, so embedded null characters survive into the BSTR.
BSTR copyText(const std::wstring& text) { return SysAllocStringLen(text.data(), static_cast<UINT>(text.size())); }

std::wstring textOf(const VARIANT& value) {
  VARIANT converted;
  VariantInit(&converted);
  std::wstring text;
  // VARIANT_ALPHABOOL makes a Boolean convert to a word rather than a number. Anything that cannot
  // become a BSTR reads as "?".
  if (SUCCEEDED(VariantChangeType(&converted, const_cast<VARIANT*>(&value), VARIANT_ALPHABOOL, VT_BSTR)))
    text.assign(V_BSTR(&converted), SysStringLen(V_BSTR(&converted)));
  else
    text = L"?";
  VariantClear(&converted);
  return text;
}

const wchar_t* typeName(VARTYPE type) {
  switch (type) {
    case VT_EMPTY: return L"EMPTY";
    case VT_NULL: return L"NULL";
    case VT_I2: return L"I2";
    case VT_I4: return L"I4";
    case VT_R4: return L"R4";
    case VT_R8: return L"R8";
    case VT_BSTR: return L"BSTR";
    case VT_DISPATCH: return L"DISPATCH";
    case VT_ERROR: return L"ERROR";
    case VT_BOOL: return L"BOOL";
    case VT_UNKNOWN: return L"UNKNOWN";
    case VT_I1: return L"I1";
    case VT_UI1: return L"UI1";
    case VT_I8: return L"I8";
    // An array of any element type reports ARRAY; any other type that is not listed reports OTHER.
    default: return (type & VT_ARRAY) ? L"ARRAY" : L"OTHER";
  }
}

// The type and text of one argument: "I4:3", "missing" for an omitted one.
std::wstring describe(const VARIANT& given) {
  const VARIANT* value = &given;
  while (V_VT(value) == (VT_BYREF | VT_VARIANT) && V_VARIANTREF(value)) value = V_VARIANTREF(value);
  // An omitted optional argument arrives as VT_ERROR holding DISP_E_PARAMNOTFOUND.
  if (V_VT(value) == VT_ERROR && V_ERROR(value) == DISP_E_PARAMNOTFOUND) return L"missing";
  std::wstring out = typeName(V_VT(value));
  // Objects and arrays get no text part, only their type name.
  if (V_VT(value) == VT_DISPATCH || V_VT(value) == VT_UNKNOWN || (V_VT(value) & VT_ARRAY)) return out;
  return out + L":" + textOf(*value);
}

// An enumerator over a copy of the probe's items.
class ItemEnum : public IEnumVARIANT {
 public:
  // Deep-copies the items, so a later put_Item on the probe does not change an enumeration that is
  // already running.
  explicit ItemEnum(const std::vector<VARIANT>& items, ULONG next = 0) : next_(next) {
    InterlockedIncrement(&liveObjects);
    items_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      VariantInit(&items_[i]);
      VariantCopy(&items_[i], const_cast<VARIANT*>(&items[i]));
    }
  }
  virtual ~ItemEnum() {
    for (VARIANT& v : items_) VariantClear(&v);
    InterlockedDecrement(&liveObjects);
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IEnumVARIANT)) {
      *out = static_cast<IEnumVARIANT*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
  }
  // Copies at most `wanted` items from the current position. For example, with 3 items, next_ 2
  // and wanted 2, one item is copied, fetched is 1 and the result is S_FALSE. `fetched` may be
  // null.
  HRESULT STDMETHODCALLTYPE Next(ULONG wanted, VARIANT* out, ULONG* fetched) override {
    if (!out) return E_POINTER;
    ULONG given = 0;
    while (given < wanted && next_ < items_.size()) {
      VariantInit(&out[given]);
      VariantCopy(&out[given], &items_[next_]);
      ++given;
      ++next_;
    }
    if (fetched) *fetched = given;
    return given == wanted ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    // Clamps the position at the end: with 3 items, next_ 1 and Skip(5), next_ becomes 3 and the
    // result is S_FALSE.
    next_ = next_ + count > items_.size() ? static_cast<ULONG>(items_.size()) : next_ + count;
    return next_ < items_.size() ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    next_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
    if (!out) return E_POINTER;
    *out = new ItemEnum(items_, next_);
    return S_OK;
  }

 private:
  // The creator holds the first reference. delete runs when Release brings the count to 0.
  LONG references_ = 1;
  std::vector<VARIANT> items_;
  ULONG next_;
};

class Probe;
// Maps each thread-timer id that SetTimer returns to the probe waiting on it. `later` removes the
// entry when the timer fires.
std::map<UINT_PTR, Probe*> pendingTimers;  // the thread's FireLater timers

class Probe : public IProbe, public IConnectionPointContainer, public IConnectionPoint, public IProvideClassInfo {
 public:
  // Every probe starts with the three BSTR items "one", "two", "three".
  Probe() {
    InterlockedIncrement(&liveObjects);
    for (const wchar_t* text : {L"one", L"two", L"three"}) {
      VARIANT v;
      V_VT(&v) = VT_BSTR;
      V_BSTR(&v) = SysAllocString(text);
      items_.push_back(v);
    }
  }
  virtual ~Probe() {
    for (VARIANT& v : items_) VariantClear(&v);
    // Sinks still connected at destruction lose the reference that Advise took.
    for (auto& sink : sinks_) sink.second->Release();
    SysFreeString(lastText_);
    InterlockedDecrement(&liveObjects);
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (!out) return E_POINTER;
    // The interface is dual, so IUnknown and IDispatch are both answered with the IProbe pointer.
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) || IsEqualIID(id, IID_IProbe))
      *out = static_cast<IProbe*>(this);
    else if (IsEqualIID(id, IID_IConnectionPointContainer))
      *out = static_cast<IConnectionPointContainer*>(this);
    else if (IsEqualIID(id, IID_IProvideClassInfo))
      *out = static_cast<IProvideClassInfo*>(this);
    else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
  }

  // IDispatch, through the type library but for the members that fail on
  // purpose: those fill the exception record themselves.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = probeTypeInfo() ? 1 : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    if (!probeTypeInfo()) return TYPE_E_CANTLOADLIBRARY;
    *out = probeTypeInfo();
    (*out)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (!probeTypeInfo()) return TYPE_E_CANTLOADLIBRARY;
    return DispGetIDsOfNames(probeTypeInfo(), names, count, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* exception, UINT* badArgument) override {
    // Ids 9 and 10 bypass DispInvoke and fill the EXCEPINFO themselves. Id 9 gives a source, a
    // description and E_FAIL. Id 10 gives only kQuietFailure, with no texts.
    if (id == 9 || id == 10) {
      if (exception) {
        ZeroMemory(exception, sizeof *exception);
        if (id == 9) {
          // rgvarg holds the arguments last-first, so index cArgs - 1 is the first argument.
          // Without arguments the description falls back to "probe failure".
          const VARIANT* given = params && params->cArgs > 0 ? &params->rgvarg[params->cArgs - 1] : nullptr;
          exception->bstrSource = SysAllocString(kProgId);
          exception->bstrDescription = SysAllocString(given ? textOf(*given).c_str() : L"probe failure");
          exception->scode = E_FAIL;
        } else {
          exception->scode = kQuietFailure;
        }
      }
      return DISP_E_EXCEPTION;
    }
    // Calls Crash before the type-library check, so the fault happens even when the library could
    // not be loaded.
    if (id == 12) Crash();
    if (!probeTypeInfo()) return TYPE_E_CANTLOADLIBRARY;
    return DispInvoke(static_cast<IProbe*>(this), probeTypeInfo(), id, flags, params, result, exception,
                      badArgument);
  }

  // IProbe
  HRESULT STDMETHODCALLTYPE Fire(LONG n, BSTR s) override {
    // The by-reference targets are reset before firing, so LastCount, LastFlag, LastReal and
    // LastText afterwards show what the sinks wrote back.
    lastCount_ = n;
    lastFlag_ = VARIANT_FALSE;
    lastReal_ = 0.5;
    SysFreeString(lastText_);
    lastText_ = SysAllocString(L"orig");
    VARIANT args[6];
    // Reversed: the last declared argument comes first.
    V_VT(&args[0]) = VT_BYREF | VT_BSTR;
    V_BSTRREF(&args[0]) = &lastText_;
    V_VT(&args[1]) = VT_BYREF | VT_R8;
    V_R8REF(&args[1]) = &lastReal_;
    V_VT(&args[2]) = VT_BYREF | VT_BOOL;
    V_BOOLREF(&args[2]) = &lastFlag_;
    V_VT(&args[3]) = VT_BYREF | VT_I4;
    V_I4REF(&args[3]) = &lastCount_;
    V_VT(&args[4]) = VT_BSTR;
    V_BSTR(&args[4]) = s;
    V_VT(&args[5]) = VT_I4;
    V_I4(&args[5]) = n;
    // Six positional arguments and no named ones; event 1 receives them.
    DISPPARAMS params = {args, nullptr, 6, 0};
    fireEvent(1, params);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FireLater(LONG ms) override {
    // A negative delay is rejected before any timer exists.
    if (ms < 0) return E_INVALIDARG;
    // A thread timer with no window: `later` runs from the message loop of the calling thread.
    UINT_PTR timer = SetTimer(nullptr, 0, static_cast<UINT>(ms), later);
    if (!timer) return HRESULT_FROM_WIN32(GetLastError());
    // Keeps the probe alive until the timer fires; `later` releases this reference.
    AddRef();
    laterMs_ = ms;
    QueryPerformanceCounter(&laterStart_);
    pendingTimers[timer] = this;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Twice(VARIANT* value) override {
    if (!value) return E_POINTER;
    VARIANT* target = value;
    while (V_VT(target) == (VT_BYREF | VT_VARIANT) && V_VARIANTREF(target)) target = V_VARIANTREF(target);
    // A text is doubled by repetition: "ab" becomes "abab".
    if (V_VT(target) == VT_BSTR) {
      std::wstring text(V_BSTR(target), SysStringLen(V_BSTR(target)));
      BSTR doubled = copyText(text + text);
      SysFreeString(V_BSTR(target));
      V_BSTR(target) = doubled;
      return S_OK;
    }
    if (V_VT(target) == VT_I4) {
      V_I4(target) *= 2;
      return S_OK;
    }
    // Any other type goes through R8: an I2 holding 3 comes back as R8 6. A value that cannot
    // convert gives DISP_E_TYPEMISMATCH.
    VARIANT number;
    VariantInit(&number);
    HRESULT hr = VariantChangeType(&number, target, 0, VT_R8);
    if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
    VariantClear(target);
    V_VT(target) = VT_R8;
    V_R8(target) = V_R8(&number) * 2;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Describe(VARIANT a, VARIANT b, LONG c, BSTR* text) override {
    if (!text) return E_POINTER;
    // For a = I4 3, b omitted and c = 7 the text is "a=I4:3;b=missing;c=7".
    std::wstring out = L"a=" + describe(a) + L";b=" + describe(b) + L";c=" + std::to_wstring(c);
    *text = copyText(out);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    *name = copyText(name_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override {
    // A null BSTR sets the name to the empty text.
    name_.assign(name ? name : L"", name ? SysStringLen(name) : 0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, VARIANT* value) override {
    if (!value) return E_POINTER;
    // Indexes start at 0; for example, with 3 items the valid indexes are 0 to 2.
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) return DISP_E_BADINDEX;
    VariantInit(value);
    return VariantCopy(value, &items_[index]);
  }
  HRESULT STDMETHODCALLTYPE put_Item(LONG index, VARIANT value) override {
    // An index equal to the count appends: with 3 items, index 3 adds a fourth and index 4 gives
    // DISP_E_BADINDEX.
    if (index < 0 || static_cast<size_t>(index) > items_.size()) return DISP_E_BADINDEX;
    VARIANT copy;
    VariantInit(&copy);
    // VariantCopyInd copies through a by-reference VARIANT, so the stored item does not point into
    // the caller's memory.
    HRESULT hr = VariantCopyInd(&copy, &value);
    if (FAILED(hr)) return hr;
    if (static_cast<size_t>(index) == items_.size()) {
      items_.push_back(copy);
    } else {
      VariantClear(&items_[index]);
      items_[index] = copy;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Child(IDispatch** child) override {
    if (!child) return E_POINTER;
    // Each read makes a new probe whose first reference goes to the caller. Its name extends this
    // one's: "probe" gives "probe.child".
    Probe* made = new Probe;
    made->name_ = name_ + L".child";
    *child = static_cast<IProbe*>(made);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** items) override {
    if (!items) return E_POINTER;
    *items = new ItemEnum(items_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(items_.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Fail(BSTR) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE FailQuiet() override { return kQuietFailure; }
  HRESULT STDMETHODCALLTYPE BigArray(LONG count, VARIANT* items) override {
    if (!items) return E_POINTER;
    if (count < 0 || count > kMostArrayItems) return E_INVALIDARG;
    // A zero-based vector of VARIANTs holding the I4 values 0 to count - 1. A count of 0 gives an
    // empty array.
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(count));
    if (!array) return E_OUTOFMEMORY;
    VARIANT* data = nullptr;
    SafeArrayAccessData(array, reinterpret_cast<void**>(&data));
    for (LONG i = 0; i < count; ++i) {
      V_VT(&data[i]) = VT_I4;
      V_I4(&data[i]) = i;
    }
    SafeArrayUnaccessData(array);
    VariantInit(items);
    V_VT(items) = VT_ARRAY | VT_VARIANT;
    V_ARRAY(items) = array;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Crash() override {
    // A fault inside the server, as a broken server would have.
    *static_cast<volatile int*>(nullptr) = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Register(LONG* registered) override {
    if (!registered) return E_POINTER;
    // Registers in the running object table only once. A second call returns 1 without registering
    // again.
    if (!activeCookie_) {
      HRESULT hr = RegisterActiveObject(static_cast<IProbe*>(this), CLSID_Probe, ACTIVEOBJECT_STRONG, &activeCookie_);
      if (FAILED(hr)) {
        // A failed registration leaves the probe unregistered, so a later call tries again.
        activeCookie_ = 0;
        return hr;
      }
    }
    *registered = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Revoke() override {
    // S_FALSE when nothing is registered. The cookie is cleared before revoking, so a second
    // Revoke returns S_FALSE.
    if (!activeCookie_) return S_FALSE;
    DWORD cookie = activeCookie_;
    activeCookie_ = 0;
    return RevokeActiveObject(cookie, nullptr);
  }
  HRESULT STDMETHODCALLTYPE get_LastCount(LONG* value) override {
    if (!value) return E_POINTER;
    *value = lastCount_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_LastFlag(VARIANT_BOOL* value) override {
    if (!value) return E_POINTER;
    *value = lastFlag_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_LastReal(double* value) override {
    if (!value) return E_POINTER;
    *value = lastReal_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_LastText(BSTR* value) override {
    if (!value) return E_POINTER;
    *value = SysAllocStringLen(lastText_, SysStringLen(lastText_));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Sinks(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(sinks_.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Elapsed(double* ms) override {
    if (!ms) return E_POINTER;
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    *ms = laterStart_.QuadPart ? double(now.QuadPart - laterStart_.QuadPart) * 1000.0 / double(frequency.QuadPart) : -1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FireTyped() override {
    float r4 = 0.5f;
    CHAR i1 = -1;
    BYTE ui1 = 1;
    SHORT i2 = 2;
    IDispatch* object = nullptr;
    VARIANT args[5];
    V_VT(&args[0]) = VT_BYREF | VT_DISPATCH;
    V_DISPATCHREF(&args[0]) = &object;
    V_VT(&args[1]) = VT_BYREF | VT_I2;
    V_I2REF(&args[1]) = &i2;
    V_VT(&args[2]) = VT_BYREF | VT_UI1;
    V_UI1REF(&args[2]) = &ui1;
    V_VT(&args[3]) = VT_BYREF | VT_I1;
    V_I1REF(&args[3]) = &i1;
    V_VT(&args[4]) = VT_BYREF | VT_R4;
    V_R4REF(&args[4]) = &r4;
    DISPPARAMS params = {args, nullptr, 5, 0};
    // Event 4 gets five by-reference arguments. The values read afterwards are whatever the sinks
    // left in them.
    fireEvent(4, params);
    wchar_t text[160];
    // With no sink writing, the text is "R4:0.5;I1:-1;UI1:1;I2:2;DISPATCH:none".
    swprintf(text, 160, L"R4:%g;I1:%d;UI1:%u;I2:%d;DISPATCH:", double(r4), int(i1), unsigned(ui1), int(i2));
    lastTyped_ = text;
    // An object stored by a sink adds its Name if it answers IProbe, otherwise "?". The probe then
    // releases the object, whose reference the sink handed over.
    if (object) {
      IProbe* probe = nullptr;
      BSTR name = nullptr;
      if (SUCCEEDED(object->QueryInterface(IID_IProbe, reinterpret_cast<void**>(&probe))) &&
          SUCCEEDED(probe->get_Name(&name)))
        lastTyped_ += name;
      else
        lastTyped_ += L"?";
      SysFreeString(name);
      if (probe) probe->Release();
      object->Release();
    } else {
      lastTyped_ += L"none";
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_LastTyped(BSTR* text) override {
    if (!text) return E_POINTER;
    *text = copyText(lastTyped_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Ping() override {
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    // Event 3 has no arguments.
    fireEvent(3, none);
    return S_OK;
  }

  // IConnectionPointContainer: one point, for ProbeEvents.
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** out) override {
    if (out) *out = nullptr;
    // Connection points cannot be listed; FindConnectionPoint is the only way to reach one.
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID id, IConnectionPoint** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualIID(id, DIID_ProbeEvents)) return CONNECT_E_NOCONNECTION;
    *out = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }

  // IConnectionPoint
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* id) override {
    if (!id) return E_POINTER;
    *id = DIID_ProbeEvents;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** out) override {
    if (!out) return E_POINTER;
    *out = static_cast<IConnectionPointContainer*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
    if (!sink || !cookie) return E_POINTER;
    IDispatch* events = nullptr;
    // The sink is asked for the event interface first and for plain IDispatch second. The
    // reference that QueryInterface adds is the one sinks_ keeps.
    if (FAILED(sink->QueryInterface(DIID_ProbeEvents, reinterpret_cast<void**>(&events))) &&
        FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&events))))
      return CONNECT_E_CANNOTCONNECT;
    *cookie = ++lastCookie_;
    sinks_[*cookie] = events;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
    auto found = sinks_.find(cookie);
    if (found == sinks_.end()) return CONNECT_E_NOCONNECTION;
    IDispatch* events = found->second;
    sinks_.erase(found);
    // Drops the reference Advise took.
    events->Release();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }

  // IProvideClassInfo
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    ITypeLib* library = typeLibrary();
    return library ? library->GetTypeInfoOfGuid(CLSID_Probe, out) : TYPE_E_CANTLOADLIBRARY;
  }

 private:
  // Calls every connected sink; a sink may disconnect itself meanwhile.
  void fireEvent(DISPID id, DISPPARAMS& params) {
    // Takes a snapshot with an extra reference on each sink, so an Unadvise during a call neither
    // changes the loop nor frees a sink that is still in use.
    std::vector<IDispatch*> targets;
    for (auto& sink : sinks_) {
      sink.second->AddRef();
      targets.push_back(sink.second);
    }
    // Holds the probe itself, so a sink that drops the last outside reference cannot destroy it
    // during the loop. The result of each Invoke is ignored.
    AddRef();
    for (IDispatch* target : targets) {
      target->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
      target->Release();
    }
    Release();
  }

  static void CALLBACK later(HWND, UINT, UINT_PTR timer, DWORD) {
    // A thread timer repeats, so it is killed first to make the event fire only once.
    KillTimer(nullptr, timer);
    auto found = pendingTimers.find(timer);
    // A timer id that is not in the map is ignored.
    if (found == pendingTimers.end()) return;
    Probe* probe = found->second;
    pendingTimers.erase(found);
    VARIANT arg;
    V_VT(&arg) = VT_I4;
    V_I4(&arg) = probe->laterMs_;
    DISPPARAMS params = {&arg, nullptr, 1, 0};
    probe->fireEvent(2, params);
    // Balances the AddRef in FireLater, and may destroy the probe.
    probe->Release();
  }

  LONG references_ = 1;
  std::wstring name_ = L"probe";
  std::vector<VARIANT> items_;
  std::map<DWORD, IDispatch*> sinks_;
  DWORD lastCookie_ = 0;
  // 0 means the probe is not in the running object table.
  DWORD activeCookie_ = 0;
  LONG laterMs_ = 0;
  std::wstring lastTyped_;
  // Zero until the first FireLater; Elapsed reports -1 while it is zero.
  LARGE_INTEGER laterStart_{};
  LONG lastCount_ = 0;
  VARIANT_BOOL lastFlag_ = VARIANT_FALSE;
  double lastReal_ = 0;
  BSTR lastText_ = nullptr;
};

// Lives for the whole process as a global. It counts no references and holds no count in
// liveObjects.
class Factory : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IClassFactory)) {
      *out = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID id, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    // The new probe starts with one reference, QueryInterface adds the caller's, and Release
    // removes the first. If QueryInterface fails, the probe is freed.
    Probe* probe = new Probe;
    HRESULT hr = probe->QueryInterface(id, out);
    probe->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock)
      InterlockedIncrement(&serverLocks);
    else
      InterlockedDecrement(&serverLocks);
    return S_OK;
  }
};

Factory factory;

std::wstring guidText(REFGUID id) {
  wchar_t text[64];
  // StringFromGUID2 writes the GUID in its braced registry form.
  StringFromGUID2(id, text, 64);
  return text;
}

LONG setKey(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
  HKEY opened;
  LONG rc = RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  // The stored size includes the terminating null character.
  rc = RegSetValueExW(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(opened);
  return rc;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) {
    module = instance;
    // No per-thread attach or detach calls are needed.
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

extern "C" HRESULT __stdcall ProbeGetClassObject(REFCLSID id, REFIID wanted, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // Only CLSID_Probe is served; the single static factory answers every request.
  if (!IsEqualCLSID(id, CLSID_Probe)) return CLASS_E_CLASSNOTAVAILABLE;
  return factory.QueryInterface(wanted, out);
}

extern "C" HRESULT __stdcall ProbeCanUnloadNow() { return liveObjects == 0 && serverLocks == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT __stdcall ProbeRegisterServer() {
  wchar_t path[MAX_PATH];
  if (!GetModuleFileNameW(module, path, MAX_PATH)) return HRESULT_FROM_WIN32(GetLastError());
  const std::wstring clsid = L"CLSID\\" + guidText(CLSID_Probe);
  LONG rc = ERROR_SUCCESS;
  // Every setKey call in the list runs before the loop begins, so one failure does not stop the
  // rest. rc keeps the last failing code.
  for (LONG step : {setKey(clsid, nullptr, kDescription), setKey(clsid + L"\\InprocServer32", nullptr, path),
                    setKey(clsid + L"\\InprocServer32", L"ThreadingModel", L"Apartment"),
                    setKey(clsid + L"\\ProgID", nullptr, kProgId),
                    setKey(clsid + L"\\TypeLib", nullptr, guidText(LIBID_VornProbeLib)),
                    setKey(kProgId, nullptr, kDescription), setKey(std::wstring(kProgId) + L"\\CLSID", nullptr,
                                                                   guidText(CLSID_Probe))})
    if (step != ERROR_SUCCESS) rc = step;
  if (rc != ERROR_SUCCESS) return HRESULT_FROM_WIN32(rc);
  ITypeLib* library = typeLibrary();
  if (!library) return TYPE_E_CANTLOADLIBRARY;
  // The type library is registered with this DLL's own path.
  return RegisterTypeLib(library, path, nullptr);
}

extern "C" HRESULT __stdcall ProbeUnregisterServer() {
  // The results of the deletions are ignored; the function always returns S_OK. The type library
  // is removed as version 1.0.
  RegDeleteTreeW(HKEY_CLASSES_ROOT, (L"CLSID\\" + guidText(CLSID_Probe)).c_str());
  RegDeleteTreeW(HKEY_CLASSES_ROOT, kProgId);
  UnRegisterTypeLib(LIBID_VornProbeLib, 1, 0, LOCALE_NEUTRAL, SYS_WIN32);
  return S_OK;
}
