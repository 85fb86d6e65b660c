/*
 * Calls IDispatch's GetIdsOfNames and Invoke by their slot in the object's method table through
 * the guarded DLL caller, so a fault inside the server comes back as a failed call with its fault
 * code in ComFailure. callByName ties the steps together: it resolves one name, converts the
 * arguments to VARIANTs, invokes, and converts the result back. failureText then turns any
 * ComFailure into the text shown to the script.
 */
#include "builtins/com/win32/com_invoke.h"

#include <oleauto.h>
#include <cstdio>

#include "builtins/com/com_messages.h"
#include "builtins/dll/win32/dll_invoke.h"

namespace vorn::builtins::com {

namespace {

// Positions in IDispatch's table of methods.
constexpr int kGetIdsOfNames = 5;
constexpr int kInvoke = 6;

// Reads the method-table pointer stored at the start of the object, then the entry at `index`.
void* method(IDispatch* object, int index) { return (*reinterpret_cast<void***>(object))[index]; }

// Formats "0x" plus eight uppercase hex digits, for example 255 gives "0x000000FF". The output is
// ASCII only, so each char widens directly to char16_t.
Text hex(uint32_t code) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08X", unsigned(code));
  Text out;
  for (const char* p = buffer; *p; ++p) out.push_back(char16_t(*p));
  return out;
}

Text systemText(HRESULT code) {
  wchar_t* buffer = nullptr;
  DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                    FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, DWORD(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  Text out;
  if (length && buffer) out.assign(reinterpret_cast<const char16_t*>(buffer), length);
  if (buffer) LocalFree(buffer);
  while (!out.empty() && (out.back() == u'\r' || out.back() == u'\n' || out.back() == u' ')) out.pop_back();
  return out;
}

void takeDescription(EXCEPINFO& info, ComFailure& failure) {
  // The server may defer filling the fields, so its callback runs before any field is read.
  if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
  if (info.bstrDescription && SysStringLen(info.bstrDescription))
    failure.description.assign(reinterpret_cast<const char16_t*>(info.bstrDescription),
                               SysStringLen(info.bstrDescription));
  // A non-zero scode wins. Otherwise wCode is offset, so wCode 5 gives 0x80040205.
  if (info.scode) failure.code = info.scode;
  else if (info.wCode) failure.code = HRESULT(0x80040200 + info.wCode);
  // The caller owns the three BSTRs in EXCEPINFO, so all are freed after the description is
  // copied.
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
}

}  // namespace

Text failureText(const ComFailure& failure) {
  // A fault outranks everything else, then the server's description, then the system text, then
  // bare hex.
  if (failure.fault) return comMessage(ComMessage::ServerFault, hex(failure.fault));
  if (!failure.description.empty()) return failure.description;
  Text text = systemText(failure.code);
  return text.empty() ? hex(uint32_t(failure.code)) : text;
}

void ensureCom() {
  // The flag is per thread and is set before the call, so a thread tries CoInitializeEx once and
  // its result is not kept.
  thread_local bool joined = false;
  if (joined) return;
  joined = true;
  // A thread already in an apartment keeps it (RPC_E_CHANGED_MODE).
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

bool dispatchIds(IDispatch* object, const std::vector<Text>& names, std::vector<DISPID>& ids, ComFailure& failure) {
  std::vector<LPOLESTR> pointers;
  pointers.reserve(names.size());
  // The pointers point into the `names` strings, so `names` must outlive the call. The cast only
  // matches the API's non-const parameter type.
  for (const Text& name : names) pointers.push_back(reinterpret_cast<LPOLESTR>(const_cast<char16_t*>(name.c_str())));
  // Entries the server leaves untouched read as DISPID_UNKNOWN.
  ids.assign(names.size(), DISPID_UNKNOWN);
  // The words follow GetIdsOfNames' stack order: this, riid, rgszNames, cNames, lcid, rgDispId.
  const uint32_t block[] = {uint32_t(uintptr_t(object)), uint32_t(uintptr_t(&IID_NULL)),
                            uint32_t(uintptr_t(pointers.data())), uint32_t(names.size()),
                            uint32_t(GetUserDefaultLCID()), uint32_t(uintptr_t(ids.data()))};
  dll::RawResult raw;
  if (!dll::invokeGuarded(method(object, kGetIdsOfNames), block, sizeof block, false, raw, &failure.fault)) {
    failure.code = E_UNEXPECTED;
    return false;
  }
  failure.code = HRESULT(raw.eax);
  return SUCCEEDED(failure.code);
}

bool invoke(IDispatch* object, DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, ComFailure& failure) {
  EXCEPINFO info{};
  UINT argumentError = 0;
  // The words follow Invoke's stack order: this, dispIdMember, riid, lcid, wFlags, pDispParams,
  // pVarResult, pExcepInfo, puArgErr.
  const uint32_t block[] = {uint32_t(uintptr_t(object)),  uint32_t(id),
                            uint32_t(uintptr_t(&IID_NULL)), uint32_t(GetUserDefaultLCID()),
                            uint32_t(flags),               uint32_t(uintptr_t(&params)),
                            uint32_t(uintptr_t(result)),   uint32_t(uintptr_t(&info)),
                            uint32_t(uintptr_t(&argumentError))};
  dll::RawResult raw;
  if (!dll::invokeGuarded(method(object, kInvoke), block, sizeof block, false, raw, &failure.fault)) {
    failure.code = E_UNEXPECTED;
    return false;
  }
  failure.code = HRESULT(raw.eax);
  // EXCEPINFO is read only for DISP_E_EXCEPTION, the one result that fills it.
  if (failure.code == DISP_E_EXCEPTION) takeDescription(info, failure);
  return SUCCEEDED(raw.eax);
}

}  // namespace vorn::builtins::com

#include "builtins/com/win32/com_variant.h"
#include "platform/win32/unique_variant.h"

namespace vorn::builtins::com {

bool callByName(IDispatch* object, TextView name, const std::vector<Value>& arguments, Value* out,
                ComFailure& failure, WORD flags) {
  if (!object) {
    failure.code = E_POINTER;
    return false;
  }
  std::vector<DISPID> ids;
  // Only the member name is resolved. No named arguments are looked up.
  if (!dispatchIds(object, {Text(name)}, ids, failure)) return false;
  std::vector<platform::win32::UniqueVariant> slots(arguments.size());
  std::vector<VARIANT> rgvarg(arguments.size());
  for (size_t i = 0; i < arguments.size(); ++i) {
    // DISPPARAMS lists arguments last-first. For (a, b, c), i = 0 takes from = 2, so rgvarg[0]
    // holds c.
    size_t from = arguments.size() - 1 - i;
    if (!valueToVariant(arguments[from], *slots[i].get(), VariantRules::Argument)) {
      // Any argument that cannot convert fails the whole call before Invoke runs.
      failure.code = DISP_E_TYPEMISMATCH;
      return false;
    }
    // This is a bitwise copy of the slot's VARIANT, so ownership stays with the slot.
    rgvarg[i] = *slots[i].get();
  }
  DISPID put = DISPID_PROPERTYPUT;
  // A property put must name its single value DISPID_PROPERTYPUT. `put` lives until after the
  // invoke below.
  bool isPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
  DISPPARAMS params{rgvarg.empty() ? nullptr : rgvarg.data(), isPut ? &put : nullptr, UINT(rgvarg.size()),
                    isPut ? 1u : 0u};
  platform::win32::UniqueVariant returned;
  // A result VARIANT is requested only when the caller wants a value.
  if (!invoke(object, ids[0], flags, params, out ? returned.put() : nullptr, failure)) return false;
  // An unconvertible result still counts as success and yields an Empty value.
  if (out && !variantToValue(*returned.get(), *out)) *out = Value();
  return true;
}

}  // namespace vorn::builtins::com
