// The COM test server (vorn_probe.dll, built next to this test) from C++:
// members reached by name through its type library, events through its
// connection point with by-reference write-back, the timer event from the
// message loop, its failures and its running-object registration. The COM
// and event tests of the program stand on these.
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/com_ptr.h"
#include "platform/win32/unique_variant.h"
#include <initguid.h>

#include "probe.h"

namespace {

using vorn::platform::win32::ComPtr;
using vorn::platform::win32::UniqueBstr;
using vorn::platform::win32::UniqueVariant;

// A sink that records every event and answers Fired's by-reference
// arguments with fixed values.
class RecordingSink : public IDispatch {
 public:
  struct Event {
    DISPID id;
    std::vector<std::wstring> arguments;  // declaration order, "vt:text"
  };
  std::vector<Event> events;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) || IsEqualIID(id, DIID_ProbeEvents)) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    Event event{id, {}};
    for (UINT i = params->cArgs; i-- > 0;) {
      VARIANT& arg = params->rgvarg[i];
      VARIANT plain;
      VariantInit(&plain);
      VariantCopyInd(&plain, &arg);
      VARIANT text;
      VariantInit(&text);
      VariantChangeType(&text, &plain, 0, VT_BSTR);
      event.arguments.push_back(std::to_wstring(V_VT(&arg)) + L":" +
                                (V_VT(&text) == VT_BSTR ? std::wstring(V_BSTR(&text)) : L"?"));
      VariantClear(&text);
      VariantClear(&plain);
    }
    if (id == 1 && params->cArgs == 6) {
      *V_I4REF(&params->rgvarg[3]) = 42;
      *V_BOOLREF(&params->rgvarg[2]) = VARIANT_TRUE;
      *V_R8REF(&params->rgvarg[1]) = 2.25;
    }
    events.push_back(event);
    return S_OK;
  }
  ULONG references = 1;
};

class ComServer : public testing::Test {
 protected:
  void SetUp() override {
    initialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    module_ = LoadLibraryW(L"vorn_probe.dll");
    ASSERT_NE(module_, nullptr) << "vorn_probe.dll next to the tests";
    auto getClass = reinterpret_cast<HRESULT(__stdcall*)(REFCLSID, REFIID, void**)>(
        GetProcAddress(module_, "DllGetClassObject"));
    ASSERT_NE(getClass, nullptr);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClass(CLSID_Probe, IID_IClassFactory, factory.putVoid()), S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, probe_.putVoid()), S_OK);
  }
  void TearDown() override {
    point_.reset();
    probe_.reset();
    if (initialized_) CoUninitialize();
  }

  DISPID id(const wchar_t* name) {
    DISPID found = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    EXPECT_EQ(probe_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &found), S_OK) << name;
    return found;
  }
  // Calls a member by name; arguments in declaration order.
  HRESULT call(const wchar_t* name, WORD flags, std::vector<VARIANT> args, VARIANT* result,
               EXCEPINFO* exception = nullptr) {
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    EXCEPINFO ignored{};
    HRESULT hr = probe_->Invoke(id(name), IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result,
                                exception ? exception : &ignored, nullptr);
    if (!exception) {
      SysFreeString(ignored.bstrSource);
      SysFreeString(ignored.bstrDescription);
      SysFreeString(ignored.bstrHelpFile);
    }
    return hr;
  }
  static VARIANT i4(LONG n) {
    VARIANT v;
    V_VT(&v) = VT_I4;
    V_I4(&v) = n;
    return v;
  }
  // A BSTR argument the fixture owns (Invoke only reads its arguments).
  VARIANT text(const wchar_t* s) {
    texts_.emplace_back(SysAllocString(s));
    VARIANT v;
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = texts_.back().get();
    return v;
  }
  std::wstring textOf(const wchar_t* name, std::vector<VARIANT> args = {}) {
    UniqueVariant result;
    EXPECT_EQ(call(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, result.get()), S_OK) << name;
    if (FAILED(VariantChangeType(result.get(), result.get(), 0, VT_BSTR))) return L"?";
    return std::wstring(V_BSTR(result.get()), SysStringLen(V_BSTR(result.get())));
  }
  DWORD connect(RecordingSink& sink) {
    auto container = probe_.query<IConnectionPointContainer>(IID_IConnectionPointContainer);
    EXPECT_TRUE(container);
    EXPECT_EQ(container->FindConnectionPoint(DIID_ProbeEvents, point_.put()), S_OK);
    DWORD cookie = 0;
    EXPECT_EQ(point_->Advise(&sink, &cookie), S_OK);
    return cookie;
  }

  HMODULE module_ = nullptr;
  bool initialized_ = false;
  ComPtr<IDispatch> probe_;
  ComPtr<IConnectionPoint> point_;
  std::vector<UniqueBstr> texts_;
};

TEST_F(ComServer, FireDeliversArgumentsAndKeepsWhatTheSinkWroteBack) {
  RecordingSink sink;
  DWORD cookie = connect(sink);
  EXPECT_EQ(textOf(L"Sinks"), L"1");
  EXPECT_EQ(call(L"Fire", DISPATCH_METHOD, {i4(5), text(L"five")}, nullptr), S_OK);
  ASSERT_EQ(sink.events.size(), 1u);
  EXPECT_EQ(sink.events[0].id, 1);
  const std::vector<std::wstring> expected = {L"3:5",        L"8:five",     L"16387:5",
                                              L"16395:0", L"16389:0.5", L"16392:orig"};
  EXPECT_EQ(sink.events[0].arguments, expected);
  EXPECT_EQ(textOf(L"LastCount"), L"42");
  EXPECT_EQ(textOf(L"LastFlag"), L"-1");  // VARIANT_TRUE
  EXPECT_EQ(textOf(L"LastReal"), L"2.25");
  EXPECT_EQ(textOf(L"LastText"), L"orig");
  EXPECT_EQ(call(L"Ping", DISPATCH_METHOD, {}, nullptr), S_OK);
  ASSERT_EQ(sink.events.size(), 2u);
  EXPECT_EQ(sink.events[1].id, 3);
  EXPECT_EQ(point_->Unadvise(cookie), S_OK);
  EXPECT_EQ(textOf(L"Sinks"), L"0");
  EXPECT_EQ(call(L"Fire", DISPATCH_METHOD, {i4(1), text(L"x")}, nullptr), S_OK);
  EXPECT_EQ(sink.events.size(), 2u);
  EXPECT_EQ(sink.references, 1u);
}

TEST_F(ComServer, FireLaterArrivesThroughTheMessageLoop) {
  RecordingSink sink;
  DWORD cookie = connect(sink);
  ASSERT_EQ(call(L"FireLater", DISPATCH_METHOD, {i4(20)}, nullptr), S_OK);
  EXPECT_TRUE(sink.events.empty());
  for (int i = 0; i < 500 && sink.events.empty(); ++i) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(10);
  }
  ASSERT_EQ(sink.events.size(), 1u);
  EXPECT_EQ(sink.events[0].id, 2);
  EXPECT_EQ(sink.events[0].arguments, std::vector<std::wstring>{L"3:20"});
  point_->Unadvise(cookie);
}

TEST_F(ComServer, MembersByNameThroughTheTypeLibrary) {
  EXPECT_EQ(textOf(L"Name"), L"probe");
  VARIANT name = text(L"renamed");
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params = {&name, &put, 1, 1};
  EXPECT_EQ(probe_->Invoke(id(L"Name"), IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(textOf(L"Name"), L"renamed");
  EXPECT_EQ(textOf(L"Item", {i4(1)}), L"two");
  EXPECT_EQ(textOf(L"Count"), L"3");
  EXPECT_EQ(textOf(L"Describe", {i4(3)}), L"a=I4:3;b=missing;c=7");
  VARIANT omitted;
  V_VT(&omitted) = VT_ERROR;
  V_ERROR(&omitted) = DISP_E_PARAMNOTFOUND;
  EXPECT_EQ(textOf(L"Describe", {text(L"x"), omitted, i4(9)}), L"a=BSTR:x;b=missing;c=9");

  UniqueVariant child;
  ASSERT_EQ(call(L"Child", DISPATCH_PROPERTYGET, {}, child.get()), S_OK);
  ASSERT_EQ(V_VT(child.get()), VT_DISPATCH);

  UniqueVariant held;
  V_VT(held.get()) = VT_I4;
  V_I4(held.get()) = 21;
  VARIANT reference;
  V_VT(&reference) = VT_BYREF | VT_VARIANT;
  V_VARIANTREF(&reference) = held.get();
  EXPECT_EQ(call(L"Twice", DISPATCH_METHOD, {reference}, nullptr), S_OK);
  EXPECT_EQ(V_VT(held.get()), VT_I4);
  EXPECT_EQ(V_I4(held.get()), 42);
}

TEST_F(ComServer, NewEnumGivesTheItemsInOrder) {
  UniqueVariant enumerator;
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  ASSERT_EQ(probe_->Invoke(DISPID_NEWENUM, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &none,
                           enumerator.get(), nullptr, nullptr),
            S_OK);
  ASSERT_EQ(V_VT(enumerator.get()), VT_UNKNOWN);
  ComPtr<IEnumVARIANT> items;
  ASSERT_EQ(V_UNKNOWN(enumerator.get())->QueryInterface(IID_IEnumVARIANT, items.putVoid()), S_OK);
  std::vector<std::wstring> seen;
  UniqueVariant item;
  ULONG fetched = 0;
  while (items->Next(1, item.put(), &fetched) == S_OK && fetched == 1)
    seen.emplace_back(V_BSTR(item.get()));
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"one", L"two", L"three"}));
}

TEST_F(ComServer, FailuresFillTheExceptionRecord) {
  struct Case {
    const wchar_t* member;
    std::vector<VARIANT> args;
    HRESULT code;
    const wchar_t* description;
  } cases[] = {
      {L"Fail", {text(L"it broke")}, E_FAIL, L"it broke"},
      {L"FailQuiet", {}, static_cast<HRESULT>(0x8004F001), nullptr},
  };
  for (const Case& c : cases) {
    EXCEPINFO exception{};
    EXPECT_EQ(call(c.member, DISPATCH_METHOD, c.args, nullptr, &exception), DISP_E_EXCEPTION) << c.member;
    EXPECT_EQ(exception.scode, c.code) << c.member;
    if (c.description)
      EXPECT_STREQ(exception.bstrDescription, c.description);
    else
      EXPECT_EQ(exception.bstrDescription, nullptr) << c.member;
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
  }
}

TEST_F(ComServer, BigArrayHasEveryElement) {
  UniqueVariant items;
  ASSERT_EQ(call(L"BigArray", DISPATCH_METHOD, {i4(1000000)}, items.get()), S_OK);
  ASSERT_EQ(V_VT(items.get()), VT_ARRAY | VT_VARIANT);
  LONG low = -1, high = -1;
  SafeArrayGetLBound(V_ARRAY(items.get()), 1, &low);
  SafeArrayGetUBound(V_ARRAY(items.get()), 1, &high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 999999);
  EXCEPINFO exception{};
  EXPECT_NE(call(L"BigArray", DISPATCH_METHOD, {i4(-1)}, items.put(), &exception), S_OK);
}

TEST_F(ComServer, RegisteredObjectIsFoundUntilRevoked) {
  UniqueVariant registered;
  ASSERT_EQ(call(L"Register", DISPATCH_METHOD, {}, registered.get()), S_OK);
  ComPtr<IUnknown> found;
  ASSERT_EQ(GetActiveObject(CLSID_Probe, nullptr, found.put()), S_OK);
  auto unknown = probe_.query<IUnknown>(IID_IUnknown);
  auto foundUnknown = found.query<IUnknown>(IID_IUnknown);
  EXPECT_EQ(unknown.get(), foundUnknown.get());
  found.reset();
  foundUnknown.reset();
  EXPECT_EQ(call(L"Revoke", DISPATCH_METHOD, {}, nullptr), S_OK);
  EXPECT_EQ(GetActiveObject(CLSID_Probe, nullptr, found.put()), MK_E_UNAVAILABLE);
}

TEST_F(ComServer, TypeLibraryNamesTheSourceInterface) {
  ComPtr<ITypeInfo> info;
  ASSERT_EQ(probe_->GetTypeInfo(0, 0, info.put()), S_OK);
  ComPtr<ITypeLib> library;
  UINT index = 0;
  ASSERT_EQ(info->GetContainingTypeLib(library.put(), &index), S_OK);
  ComPtr<ITypeInfo> coclass;
  ASSERT_EQ(library->GetTypeInfoOfGuid(CLSID_Probe, coclass.put()), S_OK);
  HREFTYPE reference = 0;
  ASSERT_EQ(coclass->GetRefTypeOfImplType(1, &reference), S_OK);
  INT flags = 0;
  ASSERT_EQ(coclass->GetImplTypeFlags(1, &flags), S_OK);
  EXPECT_TRUE(flags & IMPLTYPEFLAG_FSOURCE);
  ComPtr<ITypeInfo> events;
  ASSERT_EQ(coclass->GetRefTypeInfo(reference, events.put()), S_OK);
  BSTR name = nullptr;
  ASSERT_EQ(events->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr), S_OK);
  EXPECT_STREQ(name, L"ProbeEvents");
  SysFreeString(name);
}

}  // namespace
