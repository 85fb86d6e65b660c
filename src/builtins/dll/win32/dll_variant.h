// Script values as OLE VARIANTs for VARIANT parameters and results, and back.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include "values/value.h"

namespace vorn::dll {

// Numbers, texts, Boolean, Empty, Null, Error and Currency; objects and
// arrays do not convert (false). `out` is initialised either way and owns
// what it holds (VariantClear it).
bool valueToVariant(const Value& value, VARIANT& out);

// The value of a VARIANT (by reference too); kinds without a script value
// are changed to text by the system, and false when even that fails.
bool variantToValue(const VARIANT& variant, Value& out);

}  // namespace vorn::dll
