// Script values as OLE VARIANTs and back: the one conversion of COM member
// calls, COM events and DLL VARIANT parameters. Values become VARIANTs only
// at those boundaries.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include "values/value.h"

namespace vorn::builtins::com {

enum class VariantRules : uint8_t {
  // Every kind as it is: a Double stays VT_R8 (DLL parameters).
  Plain,
  // A COM argument: a whole Double within the 32-bit range becomes VT_I4,
  // and the text "__EMPTYPARAM__" an omitted argument (VT_ERROR,
  // DISP_E_PARAMNOTFOUND).
  Argument,
};

// `out` is initialised either way and owns what it holds (VariantClear it).
// Booleans become VARIANT_TRUE / VARIANT_FALSE, objects VT_DISPATCH or
// VT_UNKNOWN (a reference of their own), arrays safe arrays of VARIANTs with
// the same bounds. False when the value cannot be one (out of memory, an
// object the run has let go of, an element that cannot convert).
bool valueToVariant(const Value& value, VARIANT& out, VariantRules rules = VariantRules::Plain);

// The value of a VARIANT, by reference too: objects become object Values
// numbered by the run's table, safe arrays arrays of their elements with
// their bounds; other kinds without a script value are changed to text by
// the system. False when even that fails.
bool variantToValue(const VARIANT& variant, Value& out);

// The omitted-argument marker the constant EMPTYPARAM stands for.
inline constexpr char16_t kEmptyParamMarker[] = u"__EMPTYPARAM__";

}  // namespace vorn::builtins::com
