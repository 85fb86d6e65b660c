// Conversions between Values and VARIANTs at the DLL-call boundary.
#include "builtins/dll/win32/dll_variant.h"

#include <oleauto.h>

#include "values/convert.h"

namespace vorn::dll {

// VariantInit runs first, so `out` is VT_EMPTY on every false return and holds nothing to free.
// The Empty kind returns that same empty VARIANT. The integer kinds are cast to the width of their
// VARIANT field.
bool valueToVariant(const Value& value, VARIANT& out) {
  VariantInit(&out);
  switch (value.kind()) {
    case Kind::Empty: return true;
    case Kind::Null: out.vt = VT_NULL; return true;
    case Kind::Boolean:
      out.vt = VT_BOOL;
      // Any nonzero payload becomes VARIANT_TRUE and zero becomes VARIANT_FALSE.
      out.boolVal = value.integerPayload() ? VARIANT_TRUE : VARIANT_FALSE;
      return true;
    case Kind::Double: out.vt = VT_R8; out.dblVal = value.realPayload(); return true;
    case Kind::Date: out.vt = VT_DATE; out.date = value.realPayload(); return true;
    case Kind::Single: out.vt = VT_R4; out.fltVal = value.singlePayload(); return true;
    case Kind::SmallInt: out.vt = VT_I2; out.iVal = SHORT(value.integerPayload()); return true;
    case Kind::Integer: out.vt = VT_I4; out.lVal = LONG(value.integerPayload()); return true;
    case Kind::SByte: out.vt = VT_I1; out.cVal = CHAR(value.integerPayload()); return true;
    case Kind::Byte: out.vt = VT_UI1; out.bVal = BYTE(value.integerPayload()); return true;
    case Kind::Word: out.vt = VT_UI2; out.uiVal = USHORT(value.integerPayload()); return true;
    case Kind::DWord: out.vt = VT_UI4; out.ulVal = ULONG(value.integerPayload()); return true;
    case Kind::Int64: out.vt = VT_I8; out.llVal = value.integerPayload(); return true;
    // The payload goes unchanged into the CY's 64-bit integer, which by OLE convention counts
    // ten-thousandths, so 1.5 travels as 15000. variantToValue reads it back the same way through
    // currencyScaled.
    case Kind::Currency: out.vt = VT_CY; out.cyVal.int64 = value.integerPayload(); return true;
    case Kind::Error: out.vt = VT_ERROR; out.scode = SCODE(value.integerPayload()); return true;
    case Kind::UStr: case Kind::OleStr: case Kind::AStr: {
      Text text;
      if (!toText(value, text)) return false;
      // The length is passed explicitly, so characters after an embedded NUL are copied too.
      BSTR copy = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), UINT(text.size()));
      // If allocation fails, `out` is still VT_EMPTY.
      if (!copy) return false;
      out.vt = VT_BSTR;
      out.bstrVal = copy;
      return true;
    }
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
  switch (v->vt) {
    case VT_EMPTY: out = Value(); return true;
    case VT_NULL: out = Value::null(); return true;
    case VT_BOOL: out = Value::boolean(v->boolVal != VARIANT_FALSE); return true;
    case VT_R8: out = Value::number(v->dblVal); return true;
    case VT_DATE: out = Value::date(v->date); return true;
    case VT_R4: out = Value::single(v->fltVal); return true;
    case VT_I2: out = Value::smallInt(v->iVal); return true;
    // VT_INT and VT_UINT share the same 32-bit storage as lVal and ulVal in the VARIANT union.
    case VT_I4: case VT_INT: out = Value::integer(v->lVal); return true;
    // The cast fixes the sign whatever the signedness of CHAR, so the byte 0xFF becomes -1.
    case VT_I1: out = Value::sbyte(int8_t(v->cVal)); return true;
    case VT_UI1: out = Value::byte(v->bVal); return true;
    case VT_UI2: out = Value::word(v->uiVal); return true;
    case VT_UI4: case VT_UINT: out = Value::dword(v->ulVal); return true;
    case VT_I8: out = Value::int64(v->llVal); return true;
    case VT_CY: out = Value::currencyScaled(v->cyVal.int64); return true;
    case VT_ERROR: out = Value::errorCode(v->scode); return true;
    case VT_BSTR:
      // A null BSTR reads as empty text. SysStringLen gives the length, so embedded NULs survive.
      out = Value::text(v->bstrVal ? Text(reinterpret_cast<const char16_t*>(v->bstrVal), SysStringLen(v->bstrVal))
                                   : Text());
      return true;
    default: {
      VARIANT text;
      VariantInit(&text);
      // The system converts the value to a BSTR in a temporary VARIANT. The const_cast is needed
      // only because the API takes a non-const source. On failure `out` is left as it was.
      if (FAILED(VariantChangeType(&text, const_cast<VARIANT*>(v), 0, VT_BSTR))) return false;
      out = Value::text(Text(reinterpret_cast<const char16_t*>(text.bstrVal), SysStringLen(text.bstrVal)));
      // The converted string is freed only after its characters have been copied into the Text.
      VariantClear(&text);
      return true;
    }
  }
}

}  // namespace vorn::dll
