// The cost of d.Item("k") made directly from C++: GetIDsOfNames and Invoke
// on a Scripting.Dictionary, as a member call makes them, per call.
//   com_call_bench CALLS
#include <windows.h>
#include <oleauto.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int wmain(int argc, wchar_t** argv) {
  long calls = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 100000;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  CLSID id;
  IDispatch* d = nullptr;
  if (FAILED(CLSIDFromProgID(L"Scripting.Dictionary", &id)) ||
      FAILED(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&d)))) {
    std::puts("no Scripting.Dictionary");
    return 1;
  }
  auto call = [&](const wchar_t* name, VARIANT* args, UINT count, VARIANT* result) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID member;
    d->GetIDsOfNames(IID_NULL, names, 1, GetUserDefaultLCID(), &member);
    DISPPARAMS params{args, nullptr, count, 0};
    EXCEPINFO info{};
    UINT bad = 0;
    d->Invoke(member, IID_NULL, GetUserDefaultLCID(), DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, result, &info,
              &bad);
  };
  VARIANT add[2];
  VariantInit(&add[0]);
  add[0].vt = VT_I4;
  add[0].lVal = 1;
  VariantInit(&add[1]);
  add[1].vt = VT_BSTR;
  add[1].bstrVal = SysAllocString(L"k");
  call(L"Add", add, 2, nullptr);
  auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < calls; ++i) {
    // As the member call does: the key made from the script's text each time.
    VARIANT key;
    VariantInit(&key);
    key.vt = VT_BSTR;
    key.bstrVal = SysAllocString(L"k");
    VARIANT result;
    VariantInit(&result);
    call(L"Item", &key, 1, &result);
    VariantClear(&result);
    VariantClear(&key);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("direct GetIDsOfNames+Invoke: %.3f us per call (%ld calls)\n", seconds * 1e6 / double(calls), calls);
  VariantClear(&add[1]);
  d->Release();
  CoUninitialize();
  return 0;
}
