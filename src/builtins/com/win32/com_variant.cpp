/*
 * Converts script Values to VARIANTs and back. valueToVariant switches on the kind, builds arrays
 * as safe arrays of VARIANT, and uses textToVariant for strings. variantToValue unwraps
 * references, reads safe arrays element by element, maps plain types directly, and for any other
 * type asks the system to change it to a BSTR. eachIndex walks a safe array in the same flat order
 * as ArrayData, so element flat maps to data.at(flat) in both directions.
 */
#include "builtins/com/win32/com_variant.h"

#include <oleauto.h>
#include <cmath>
#include <vector>

#include "builtins/com/win32/com_object.h"
#include "platform/win32/unique_variant.h"
#include "values/array_data.h"
#include "values/convert.h"

namespace vorn::builtins::com {

using platform::win32::ComPtr;

namespace {

bool textToVariant(const Value& value, VARIANT& out, VariantRules rules) {
  Text text;
  if (!toText(value, text)) return false;
  // The marker counts only for Argument rules. Under Plain it is ordinary text.
  if (rules == VariantRules::Argument && text == kEmptyParamMarker) {
    out.vt = VT_ERROR;
    out.scode = DISP_E_PARAMNOTFOUND;
    return true;
  }
  // The explicit length keeps any embedded null characters.
  BSTR copy = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), UINT(text.size()));
  if (!copy) return false;
  out.vt = VT_BSTR;
  out.bstrVal = copy;
  return true;
}

// Walks the elements of a safe array in the row-major order of an
// ArrayData (the last index fastest); `index` holds the safe array's
// indices, first dimension first.
template <typename Step>
bool eachIndex(const std::vector<Dimension>& dims, Step step) {
  std::vector<LONG> index(dims.size());
  for (size_t d = 0; d < dims.size(); ++d) index[d] = dims[d].lower;
  size_t total = 1;
  // A dimension with count 0 makes total 0, so `step` never runs.
  for (const Dimension& d : dims) total *= size_t(d.count);
  for (size_t flat = 0; flat < total; ++flat) {
    if (!step(flat, index.data())) return false;
    // The index advances like an odometer, last dimension first, carrying on overflow. For dims
    // {1,2},{0,3}, the order is (1,0),(1,1),(1,2),(2,0), and flat runs 0 to 5.
    for (size_t d = dims.size(); d-- > 0;) {
      if (++index[d] < dims[d].lower + dims[d].count) break;
      index[d] = dims[d].lower;
    }
  }
  return true;
}

bool arrayToVariant(const Value& value, VARIANT& out, VariantRules rules) {
  const ArrayData& data = value.arrayPayload();
  std::vector<SAFEARRAYBOUND> bounds(data.dimensionCount());
  for (int d = 0; d < data.dimensionCount(); ++d) {
    bounds[d].lLbound = data.dimension(d).lower;
    bounds[d].cElements = ULONG(data.dimension(d).count);
  }
  // Elements are always VT_VARIANT, whatever kinds the values hold, and the bounds copy the
  // array's own.
  SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, UINT(bounds.size()), bounds.data());
  if (!array) return false;
  bool ok = eachIndex(data.dimensions(), [&](size_t flat, LONG* index) {
    platform::win32::UniqueVariant element;
    // Each element uses the same rules, so a nested array becomes a VARIANT holding its own safe
    // array.
    if (!valueToVariant(data.at(flat), *element.get(), rules)) return false;
    return SUCCEEDED(SafeArrayPutElement(array, index, element.get()));
  });
  if (!ok) {
    // On a partial failure the array is destroyed, so out keeps only its VariantInit state.
    SafeArrayDestroy(array);
    return false;
  }
  out.vt = VT_ARRAY | VT_VARIANT;
  out.parray = array;
  return true;
}

// One element of a typed safe array as a borrowed VARIANT (nothing to
// clear: variantToValue copies what it reads).
bool elementValue(SAFEARRAY* array, VARTYPE type, LONG* index, Value& out) {
  if (type == VT_VARIANT) {
    platform::win32::UniqueVariant element;
    // SafeArrayGetElement copies the VARIANT into `element`, which is released at the end of the
    // scope.
    if (FAILED(SafeArrayGetElement(array, index, element.get()))) return false;
    return variantToValue(*element.get(), out);
  }
  void* cell = nullptr;
  // Other types are read straight from the element's memory, which requires the array to be
  // locked.
  if (FAILED(SafeArrayPtrOfIndex(array, index, &cell)) || !cell) return false;
  VARIANT view;
  VariantInit(&view);
  view.vt = type;
  UINT size = SafeArrayGetElemsize(array);
  // Cells wider than eight bytes are accepted only for DECIMAL.
  if (type == VT_DECIMAL || size > sizeof(view.llVal)) {
    if (type != VT_DECIMAL) return false;
    // decVal overlays the whole VARIANT, including vt, so vt is set again afterwards.
    view.decVal = *static_cast<DECIMAL*>(cell);
    view.vt = VT_DECIMAL;
  } else {
    // Copies the cell's `size` bytes into the start of the union. A 2-byte VT_I2 fills only the
    // first two bytes.
    memcpy(&view.llVal, cell, size);
  }
  return variantToValue(view, out);
}

bool safeArrayToValue(SAFEARRAY* array, VARTYPE type, Value& out) {
  if (!array) {
    // A null array becomes an empty one-dimensional array with lower bound 0.
    out = makeArray({Dimension{0, 0}});
    return true;
  }
  UINT count = SafeArrayGetDim(array);
  if (count < 1 || count > UINT(ArrayData::kMaxDimensions)) return false;
  std::vector<Dimension> dims(count);
  for (UINT d = 0; d < count; ++d) {
    LONG low = 0, high = -1;
    if (FAILED(SafeArrayGetLBound(array, d + 1, &low)) || FAILED(SafeArrayGetUBound(array, d + 1, &high)))
      return false;
    // This is computed in 64 bits: low 1 and high 3 give 3, and an empty dimension with high = low
    // - 1 gives 0.
    int64_t n = int64_t(high) - low + 1;
    if (n < 0 || n > ArrayData::kMaxElements) return false;
    dims[d] = Dimension{int32_t(low), int32_t(n)};
  }
  int64_t elements = 0;
  // The dimensions pass one by one, and validShape still checks their combined shape.
  if (!ArrayData::validShape(dims, elements)) return false;
  Value result = makeArray(dims);
  ArrayData& data = result.arrayForWrite();
  // The lock covers the whole walk, and the unlock below runs whether or not every element
  // converted.
  if (FAILED(SafeArrayLock(array))) return false;
  bool ok = eachIndex(dims, [&](size_t flat, LONG* index) { return elementValue(array, type, index, data.at(flat)); });
  SafeArrayUnlock(array);
  if (!ok) return false;
  // `out` changes only when every element converted.
  out = std::move(result);
  return true;
}

}  // namespace

bool valueToVariant(const Value& value, VARIANT& out, VariantRules rules) {
  // Initialised first, so `out` is valid on every path, failures included.
  VariantInit(&out);
  if (value.isArray()) return arrayToVariant(value, out, rules);
  switch (value.kind()) {
    case Kind::Empty: return true;
    case Kind::Null: out.vt = VT_NULL; return true;
    case Kind::Boolean:
      // The engine's TRUE is 1; servers test for VARIANT_TRUE.
      out.vt = VT_BOOL;
      out.boolVal = value.integerPayload() ? VARIANT_TRUE : VARIANT_FALSE;
      return true;
    case Kind::Double: {
      double d = value.realPayload();
      // Under Argument rules, 3.0 becomes VT_I4 3, while 3.5, 2147483648.0 and NaN (which never
      // equals its floor) stay VT_R8.
      if (rules == VariantRules::Argument && d == std::floor(d) && d >= -2147483648.0 && d <= 2147483647.0) {
        out.vt = VT_I4;
        out.lVal = LONG(d);
        return true;
      }
      out.vt = VT_R8;
      out.dblVal = d;
      return true;
    }
    case Kind::Date: out.vt = VT_DATE; out.date = value.realPayload(); return true;
    case Kind::Single: out.vt = VT_R4; out.fltVal = value.singlePayload(); return true;
    // These narrowing casts keep only the low bits of the integer payload.
    case Kind::SmallInt: out.vt = VT_I2; out.iVal = SHORT(value.integerPayload()); return true;
    case Kind::Integer: out.vt = VT_I4; out.lVal = LONG(value.integerPayload()); return true;
    case Kind::SByte: out.vt = VT_I1; out.cVal = CHAR(value.integerPayload()); return true;
    case Kind::Byte: out.vt = VT_UI1; out.bVal = BYTE(value.integerPayload()); return true;
    case Kind::Word: out.vt = VT_UI2; out.uiVal = USHORT(value.integerPayload()); return true;
    case Kind::DWord: out.vt = VT_UI4; out.ulVal = ULONG(value.integerPayload()); return true;
    case Kind::Int64: out.vt = VT_I8; out.llVal = value.integerPayload(); return true;
    case Kind::Currency: out.vt = VT_CY; out.cyVal.int64 = value.integerPayload(); return true;
    case Kind::Error: out.vt = VT_ERROR; out.scode = SCODE(value.integerPayload()); return true;
    case Kind::UStr: case Kind::OleStr: case Kind::AStr: return textToVariant(value, out, rules);
    case Kind::Dispatch: {
      if (value.isNothing()) {
        out.vt = VT_DISPATCH;
        out.pdispVal = nullptr;
        return true;
      }
      ComPtr<IDispatch> dispatch = dispatchOf(value);
      if (!dispatch) return false;
      out.vt = VT_DISPATCH;
      // detach hands this reference to `out`, which must clear it.
      out.pdispVal = dispatch.detach();
      return true;
    }
    case Kind::Unknown: {
      out.vt = VT_UNKNOWN;
      if (value.isNothing()) {
        out.punkVal = nullptr;
        return true;
      }
      ComPtr<IUnknown> unknown = unknownOf(value);
      if (!unknown) return false;
      out.punkVal = unknown.detach();
      return true;
    }
    // Any other kind cannot become a VARIANT.
    default: return false;
  }
}

bool variantToValue(const VARIANT& variant, Value& out) {
  const VARIANT* v = &variant;
  // A VARIANT holding a reference to another one.
  if (v->vt == (VT_BYREF | VT_VARIANT)) {
    if (!v->pvarVal) return false;
    v = v->pvarVal;
  }
  if (v->vt & VT_ARRAY) {
    // A by-reference array goes through pparray. A null pparray gives a null array, which converts
    // to an empty one.
    SAFEARRAY* array = (v->vt & VT_BYREF) ? (v->pparray ? *v->pparray : nullptr) : v->parray;
    // The element type is the vt with its array and reference flags masked off.
    return safeArrayToValue(array, VARTYPE(v->vt & VT_TYPEMASK), out);
  }
  if (v->vt & VT_BYREF) {
    // A typed reference: read through it as a VARIANT of that type.
    if (!v->byref) return false;
    VARIANT view;
    VariantInit(&view);
    // VariantCopyInd gives an owned copy of the referenced value, which is cleared after
    // conversion.
    if (FAILED(VariantCopyInd(&view, const_cast<VARIANT*>(v)))) return false;
    bool ok = variantToValue(view, out);
    VariantClear(&view);
    return ok;
  }
  switch (v->vt) {
    case VT_EMPTY: out = Value(); return true;
    case VT_NULL: out = Value::null(); return true;
    case VT_BOOL: out = Value::boolean(v->boolVal != VARIANT_FALSE); return true;
    case VT_R8: out = Value::number(v->dblVal); return true;
    case VT_DATE: out = Value::date(v->date); return true;
    case VT_R4: out = Value::single(v->fltVal); return true;
    case VT_I2: out = Value::smallInt(v->iVal); return true;
    case VT_I4: case VT_INT: out = Value::integer(v->lVal); return true;
    case VT_I1: out = Value::sbyte(int8_t(v->cVal)); return true;
    case VT_UI1: out = Value::byte(v->bVal); return true;
    case VT_UI2: out = Value::word(v->uiVal); return true;
    case VT_UI4: case VT_UINT: out = Value::dword(v->ulVal); return true;
    case VT_I8: out = Value::int64(v->llVal); return true;
    case VT_CY: out = Value::currencyScaled(v->cyVal.int64); return true;
    case VT_ERROR: out = Value::errorCode(v->scode); return true;
    case VT_BSTR:
      // A null BSTR becomes empty text.
      out = Value::text(v->bstrVal ? Text(reinterpret_cast<const char16_t*>(v->bstrVal), SysStringLen(v->bstrVal))
                                   : Text());
      return true;
    case VT_DISPATCH: out = objectValue(ComPtr<IDispatch>::share(v->pdispVal)); return true;
    case VT_UNKNOWN: out = unknownValue(ComPtr<IUnknown>::share(v->punkVal)); return true;
    default: {
      VARIANT text;
      VariantInit(&text);
      // Any remaining type is converted to text by the system, and a failed conversion fails the
      // whole call.
      if (FAILED(VariantChangeType(&text, const_cast<VARIANT*>(v), 0, VT_BSTR))) return false;
      out = Value::text(Text(reinterpret_cast<const char16_t*>(text.bstrVal), SysStringLen(text.bstrVal)));
      VariantClear(&text);
      return true;
    }
  }
}

}  // namespace vorn::builtins::com
