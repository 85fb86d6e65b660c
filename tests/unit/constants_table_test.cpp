// The predefined-constant table: lookups, case rules, kinds and the families
// whose values follow a rule.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "values/constants_table.h"
#include "values/kind.h"

namespace vorn {
namespace {

// An unknown name gives nullopt, which compares unequal to any expected number.
std::optional<double> valueOf(TextView name) {
  auto id = findConstant(name);
  if (!id) return std::nullopt;
  return constantRow(*id).value;
}

// For example, ("SLCT_", 31) gives "SLCT_31".
Text numbered(const char16_t* prefix, int n) {
  return Text(prefix) + fromUtf8(std::to_string(n));
}

// The aliases share one value: VK_RENTER and VK_RRETURN are both 901, and CLK_TREEVEW and
// CLK_TREEVIEW are both 16.
TEST(ConstantsTable, LookupTable) {
  struct Case { const char16_t* name; double value; } cases[] = {
      {u"CLICK", 0},
      {u"LEFT", 0},
      {u"F_READ", 2},
      {u"F_LINECOUNT", -1},
      {u"F_INSERT", -1},
      {u"SLCT_3", 4},
      {u"SLCT_31", 1073741824},
      {u"VK_A", 65},
      {u"VK_RENTER", 901},
      {u"VK_RRETURN", 901},
      {u"VK_ENTER", 13},
      {u"CLK_TREEVEW", 16},
      {u"CLK_TREEVIEW", 16},
      {u"CHK_LISTVIEW", 134217760},
      {u"ITM_ACCTXT2", 276824064},
      {u"FOM_GETVALUE", -59999999},
      {u"GET_SLIDER", -10000000},  // a GET_ name that is a plain number
      {u"GET_VORN_VER", 5.302},
      {u"HASH_REMOVEALL", -109},
      {u"SNSR_LOCATION_COUNTRYREGION", 67},
      {u"IMG_MSK_BGR6", 4144959},
  };
  for (const auto& c : cases) {
    auto value = valueOf(c.name);
    ASSERT_TRUE(value.has_value()) << toUtf8(c.name);
    EXPECT_EQ(*value, c.value) << toUtf8(c.name);
  }
}

TEST(ConstantsTable, ErrValueIsTheSharedFailureNumber) {
  EXPECT_EQ(valueOf(u"ERR_VALUE"), kErrValue);
  EXPECT_EQ(kErrValue, -999999);
}

// Any ASCII case finds the row, and the row keeps the upper-case canonical name.
TEST(ConstantsTable, CaseRules) {
  struct Case { const char16_t* name; const char16_t* canonical; } cases[] = {
      {u"click", u"CLICK"},
      {u"Vk_Return", u"VK_RETURN"},
      {u"slct_31", u"SLCT_31"},
      {u"get_vorn_ver", u"GET_VORN_VER"},
  };
  for (const auto& c : cases) {
    auto id = findConstant(c.name);
    ASSERT_TRUE(id.has_value()) << toUtf8(c.name);
    EXPECT_EQ(constantRow(*id).name, TextView(c.canonical));
  }
}

TEST(ConstantsTable, UnknownNames) {
  const Text cases[] = {
      u"",
      u"CLIC",             // a prefix of a name
      u"CLICKS",           // a name as a prefix
      u"CLICK ",           // blanks are part of the name
      u" CLICK",
      Text(u"CLICK\0", 6),  // an embedded NUL does not end the name
      u"\uFF23\uFF2C\uFF29\uFF23\uFF2B",  // full-width CLICK: only ASCII folds
      u"cl\u0131ck",       // dotless i does not fold to I
      u"SLCT_0",
      u"SLCT_32",
      u"VK_F13",
      u"VK_LWIN",
      u"G_MOUSE_X",        // a system variable, not a constant
      u"EMPTYPARAM",
      u"TRUE",
      u"PARAM_STR",
      u"AAAA",             // before the first name
      u"ZZZZ",             // after the last
      u"\uFFFF",
  };
  for (const auto& name : cases) EXPECT_FALSE(findConstant(name).has_value()) << toUtf8(name);
}

// Every row must be found again from its lower-cased name at its own index and must read as that
// row's value with the Double kind. Names must also strictly ascend, which rules out duplicates.
TEST(ConstantsTable, EveryRowIsFoundUnderAnySpellingAndReadsAsDouble) {
  auto rows = allConstants();
  ASSERT_FALSE(rows.empty());
  for (size_t i = 0; i < rows.size(); ++i) {
    Text lower(rows[i].name);
    for (auto& c : lower)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    auto id = findConstant(lower);
    ASSERT_TRUE(id.has_value()) << toUtf8(lower);
    EXPECT_EQ(*id, i);
    Value value = constantValue(*id);
    EXPECT_EQ(value.code(), code(Kind::Double)) << toUtf8(lower);
    EXPECT_EQ(value.realPayload(), rows[i].value);
    if (i > 0) {
      EXPECT_LT(rows[i - 1].name, rows[i].name);
    }
  }
}

TEST(ConstantsTable, ClickReadsAsDoubleZero) {
  Value click = constantValue(*findConstant(u"CLICK"));
  // 5 is the Double kind code that VARTYPE reports.
  EXPECT_EQ(click.code(), 5);  // VARTYPE(CLICK)
  EXPECT_EQ(click.realPayload(), 0);
}

// SLCT_n is 2 to the power n-1, so SLCT_3 is 4. IMG_MSK_Rn is the low n bits set, G is that value
// shifted up one byte (times 256), and B is shifted up two bytes (times 65536).
TEST(ConstantsTable, NumberedFamiliesFollowTheirRule) {
  for (int n = 1; n <= 31; ++n)
    EXPECT_EQ(valueOf(numbered(u"SLCT_", n)), std::ldexp(1.0, n - 1)) << n;
  for (int n = 1; n <= 8; ++n) {
    double r = std::ldexp(1.0, n) - 1;
    EXPECT_EQ(valueOf(numbered(u"IMG_MSK_R", n)), r) << n;
    EXPECT_EQ(valueOf(numbered(u"IMG_MSK_G", n)), r * 256) << n;
    EXPECT_EQ(valueOf(numbered(u"IMG_MSK_B", n)), r * 65536) << n;
    if (n <= 6) {
      // 65793 is 1 + 256 + 65536, which puts the mask in all three bytes. For example, BGR6 is 63
      // × 65793 = 4144959.
      EXPECT_EQ(valueOf(numbered(u"IMG_MSK_BGR", n)), r * 65793) << n;
    }
  }
  EXPECT_FALSE(findConstant(u"IMG_MSK_R9"));
  EXPECT_FALSE(findConstant(u"IMG_MSK_BGR7"));
  // VK_0 to VK_9 and VK_A to VK_Z equal their character codes, so VK_A is 65.
  for (char16_t c = u'0'; c <= u'9'; ++c)
    EXPECT_EQ(valueOf(Text(u"VK_") + c), static_cast<double>(c));
  for (char16_t c = u'A'; c <= u'Z'; ++c)
    EXPECT_EQ(valueOf(Text(u"VK_") + c), static_cast<double>(c));
  for (int n = 0; n <= 9; ++n)
    EXPECT_EQ(valueOf(numbered(u"VK_NUMPAD", n)), 0x60 + n) << n;
  // VK_Fn is 0x6F + n, so VK_F1 is 0x70 (112) and VK_F12 is 0x7B. There is no VK_F13.
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(valueOf(numbered(u"VK_F", n)), 0x6F + n) << n;
}

// VARTYPE answers with the kind codes of the value model: the VAR_ names must
// stay in step with them.
TEST(ConstantsTable, VarNamesMatchTheKindCodes) {
  // VAR_ARRAY is the array flag rather than a Kind code.
  struct Case { const char16_t* name; uint16_t code; } cases[] = {
      {u"VAR_EMPTY", code(Kind::Empty)},       {u"VAR_NULL", code(Kind::Null)},
      {u"VAR_SMALLINT", code(Kind::SmallInt)}, {u"VAR_INTEGER", code(Kind::Integer)},
      {u"VAR_SINGLE", code(Kind::Single)},     {u"VAR_DOUBLE", code(Kind::Double)},
      {u"VAR_CURRENCY", code(Kind::Currency)}, {u"VAR_DATE", code(Kind::Date)},
      {u"VAR_OLESTR", code(Kind::OleStr)},     {u"VAR_DISPATCH", code(Kind::Dispatch)},
      {u"VAR_ERROR", code(Kind::Error)},       {u"VAR_BOOLEAN", code(Kind::Boolean)},
      {u"VAR_VARIANT", code(Kind::Variant)},   {u"VAR_UNKNOWN", code(Kind::Unknown)},
      {u"VAR_SBYTE", code(Kind::SByte)},       {u"VAR_BYTE", code(Kind::Byte)},
      {u"VAR_WORD", code(Kind::Word)},         {u"VAR_DWORD", code(Kind::DWord)},
      {u"VAR_INT64", code(Kind::Int64)},       {u"VAR_ASTR", code(Kind::AStr)},
      {u"VAR_USTR", code(Kind::UStr)},         {u"VAR_ARRAY", kArrayFlag},
  };
  for (const auto& c : cases) EXPECT_EQ(valueOf(c.name), c.code) << toUtf8(c.name);
}

}  // namespace
}  // namespace vorn
