// The one Value-VARIANT conversion: the argument rules (whole doubles in
// the 32-bit range as VT_I4, Booleans as VARIANT_TRUE, EMPTYPARAM as an
// omitted argument), objects through the run's table and safe arrays with
// their bounds, both ways.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "builtins/com/object_table.h"
#include "builtins/com/win32/com_object.h"
#include "builtins/com/win32/com_variant.h"
#include "platform/win32/unique_variant.h"
#include "values/array_data.h"

namespace vorn::builtins::com {
namespace {

using platform::win32::UniqueVariant;

// Under Argument rules, a whole double inside the int32 range becomes VT_I4, including -0.0 and
// both limits. One step past either limit, a fraction, a huge value and NaN all stay VT_R8. A
// small int becomes VT_I2, and true becomes VARIANT_TRUE (-1).
TEST(ComVariant, ArgumentRules) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    Value value;
    VARTYPE type;
    double number;  // the payload read as a number (Booleans: their word)
  } cases[] = {
      {Value::number(3.0), VT_I4, 3},
      {Value::number(3.5), VT_R8, 3.5},
      {Value::number(-0.0), VT_I4, 0},
      {Value::number(2147483647.0), VT_I4, 2147483647.0},
      {Value::number(-2147483648.0), VT_I4, -2147483648.0},
      {Value::number(2147483648.0), VT_R8, 2147483648.0},
      {Value::number(-2147483649.0), VT_R8, -2147483649.0},
      {Value::number(1e300), VT_R8, 1e300},
      {Value::number(nan), VT_R8, nan},
      {Value::smallInt(7), VT_I2, 7},
      {Value::integer(9), VT_I4, 9},
      {Value::boolean(true), VT_BOOL, -1},
      {Value::boolean(false), VT_BOOL, 0},
  };
  for (const Case& c : cases) {
    UniqueVariant v;
    ASSERT_TRUE(valueToVariant(c.value, *v.get(), VariantRules::Argument));
    EXPECT_EQ(v->vt, c.type) << c.number;
    // Reads the payload through the union member that matches vt.
    double read = v->vt == VT_I4 ? v->lVal : v->vt == VT_I2 ? v->iVal : v->vt == VT_BOOL ? v->boolVal : v->dblVal;
    // NaN never equals itself, so NaN cases are checked with isnan.
    if (std::isnan(c.number)) EXPECT_TRUE(std::isnan(read));
    else EXPECT_EQ(read, c.number);
  }
}

// Plain rules keep a whole double as VT_R8 and send the omitted marker as an ordinary BSTR.
TEST(ComVariant, PlainRulesKeepDoubles) {
  UniqueVariant v;
  ASSERT_TRUE(valueToVariant(Value::number(3.0), *v.get(), VariantRules::Plain));
  EXPECT_EQ(v->vt, VT_R8);
  UniqueVariant marker;
  ASSERT_TRUE(valueToVariant(Value::text(kEmptyParamMarker), *marker.get(), VariantRules::Plain));
  EXPECT_EQ(marker->vt, VT_BSTR);
}

// Only the marker text becomes an omitted argument, VT_ERROR with DISP_E_PARAMNOTFOUND. An empty
// text is a zero-length BSTR. A BSTR is length-counted, so an embedded NUL survives both ways.
TEST(ComVariant, TextsAndTheOmittedMarker) {
  UniqueVariant omitted, empty, text;
  ASSERT_TRUE(valueToVariant(Value::text(kEmptyParamMarker), *omitted.get(), VariantRules::Argument));
  EXPECT_EQ(omitted->vt, VT_ERROR);
  EXPECT_EQ(omitted->scode, DISP_E_PARAMNOTFOUND);
  ASSERT_TRUE(valueToVariant(Value::text(u""), *empty.get(), VariantRules::Argument));
  EXPECT_EQ(empty->vt, VT_BSTR);
  EXPECT_EQ(SysStringLen(empty->bstrVal), 0u);
  ASSERT_TRUE(valueToVariant(Value::text(Text(u"a\0b", 3)), *text.get(), VariantRules::Argument));
  EXPECT_EQ(SysStringLen(text->bstrVal), 3u);
  Value back;
  ASSERT_TRUE(variantToValue(*text.get(), back));
  EXPECT_EQ(back.textPayload(), Text(u"a\0b", 3));
}

// A two-dimensional array keeps its bounds and every element's place.
TEST(ComVariant, SafeArraysBothWays) {
  Value array = makeArray({Dimension{1, 2}, Dimension{0, 3}});
  ArrayData& data = array.arrayForWrite();
  // Whole doubles 0, 10, 20 and so on, which under Argument rules go out as VT_I4.
  for (size_t i = 0; i < data.size(); ++i) data.at(i) = Value::number(double(i * 10));
  UniqueVariant v;
  ASSERT_TRUE(valueToVariant(array, *v.get(), VariantRules::Argument));
  ASSERT_EQ(v->vt, VT_ARRAY | VT_VARIANT);
  EXPECT_EQ(SafeArrayGetDim(v->parray), 2u);
  LONG indices[2] = {2, 1};  // first dimension first: row 2 (second), column 1
  UniqueVariant element;
  ASSERT_HRESULT_SUCCEEDED(SafeArrayGetElement(v->parray, indices, element.get()));
  EXPECT_EQ(element->vt, VT_I4);
  // The second dimension holds 3 elements, so row offset 1, column 1 is flat 1*3+1 = 4, value 40.
  EXPECT_EQ(element->lVal, 40);  // flat position 1 * 3 + 1
  Value back;
  ASSERT_TRUE(variantToValue(*v.get(), back));
  ASSERT_TRUE(back.isArray());
  const ArrayData& read = back.arrayPayload();
  ASSERT_EQ(read.dimensionCount(), 2);
  EXPECT_EQ(read.dimension(0), (Dimension{1, 2}));
  EXPECT_EQ(read.dimension(1), (Dimension{0, 3}));
  for (size_t i = 0; i < read.size(); ++i) {
    // The elements come back as Integers, because they were sent as VT_I4.
    ASSERT_TRUE(read.at(i).is(Kind::Integer)) << i;
    EXPECT_EQ(read.at(i).integerPayload(), int64_t(i * 10)) << i;
  }
}

TEST(ComVariant, TypedSafeArrayOfTexts) {
  SAFEARRAYBOUND bound{2, 0};
  SAFEARRAY* array = SafeArrayCreate(VT_BSTR, 1, &bound);
  ASSERT_NE(array, nullptr);
  LONG i0 = 0, i1 = 1;
  BSTR a = SysAllocStringLen(L"one", 3), b = SysAllocStringLen(L"two", 3);
  // SafeArrayPutElement stores its own copy of a BSTR, so freeing a and b right after is correct.
  SafeArrayPutElement(array, &i0, a);
  SafeArrayPutElement(array, &i1, b);
  SysFreeString(a);
  SysFreeString(b);
  UniqueVariant v;
  // The array goes to v, which from here on holds it as a VT_ARRAY | VT_BSTR variant.
  v->vt = VT_ARRAY | VT_BSTR;
  v->parray = array;
  Value back;
  ASSERT_TRUE(variantToValue(*v.get(), back));
  ASSERT_EQ(back.arrayPayload().size(), 2u);
  EXPECT_EQ(back.arrayPayload().at(1).textPayload(), Text(u"two"));
}

// A made object as a Value: numbered, found by its number while alive,
// passed back as the same interface.
TEST(ComVariant, ObjectsThroughTheTable) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  CLSID id;
  ASSERT_HRESULT_SUCCEEDED(CLSIDFromProgID(L"Scripting.Dictionary", &id));
  platform::win32::ComPtr<IDispatch> dictionary;
  ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, dictionary.putVoid()));
  UniqueVariant in;
  in->vt = VT_DISPATCH;
  in->pdispVal = dictionary.get();
  // The variant gets its own reference, separate from the one dictionary holds.
  in->pdispVal->AddRef();
  Value object;
  ASSERT_TRUE(variantToValue(*in.get(), object));
  ASSERT_TRUE(object.is(Kind::Dispatch));
  Value found;
  // While any Value holds the object, its identity number finds that same object.
  ASSERT_TRUE(objectFromNumber(Value::number(double(object.objectPayload()->identity())), found));
  EXPECT_EQ(found.objectPayload(), object.objectPayload());
  UniqueVariant out;
  ASSERT_TRUE(valueToVariant(object, *out.get(), VariantRules::Argument));
  EXPECT_EQ(out->vt, VT_DISPATCH);
  EXPECT_EQ(out->pdispVal, dictionary.get());
  uint64_t number = object.objectPayload()->identity();
  object = Value();
  found = Value();
  // Once both Values are gone, the number no longer finds the object.
  EXPECT_FALSE(objectFromNumber(Value::number(double(number)), found));
  UniqueVariant nothing;
  // Nothing is passed as VT_DISPATCH with a null pointer.
  ASSERT_TRUE(valueToVariant(Value::nothing(), *nothing.get(), VariantRules::Argument));
  EXPECT_EQ(nothing->vt, VT_DISPATCH);
  EXPECT_EQ(nothing->pdispVal, nullptr);
}

TEST(ComVariant, RunEndLetsGoOfTheServer) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  CLSID id;
  ASSERT_HRESULT_SUCCEEDED(CLSIDFromProgID(L"Scripting.Dictionary", &id));
  platform::win32::ComPtr<IDispatch> dictionary;
  ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, dictionary.putVoid()));
  Value object = objectValue(dictionary);
  // After letGoAll the Value remains, but it no longer yields an interface and cannot be converted
  // to a variant.
  runObjects().letGoAll();
  EXPECT_FALSE(dispatchOf(object));
  UniqueVariant v;
  EXPECT_FALSE(valueToVariant(object, *v.get(), VariantRules::Argument)) << "an object let go of cannot be passed";
  // Only our own reference is left.
  EXPECT_EQ(dictionary->AddRef(), 2u);
  // Undoes the AddRef that was used only to read the count.
  dictionary->Release();
}

}  // namespace
}  // namespace vorn::builtins::com
