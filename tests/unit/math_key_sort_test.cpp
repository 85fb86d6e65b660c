// QSORT's linear sort of whole numbers gives exactly what the quicksort
// gives, and refuses the keys where equal keys could be told apart.
#include <gtest/gtest.h>
#include <cmath>
#include <algorithm>
#include <functional>
#include <random>
#include "builtins/math/key_sort.h"

namespace vorn::testing {
namespace {

using builtins::math::applyPermutation;
using builtins::math::sortPermutation;
using builtins::math::SortOrder;
using builtins::math::sortWholeNumbers;

// Two lists match when every position has the same kind code and the same payload compared with
// ==, so the order of equal keys that differ in kind would be caught.
bool sameElements(const std::vector<Value>& a, const std::vector<Value>& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    if (a[k].code() != b[k].code()) return false;
    if (a[k].isDouble() ? a[k].realPayload() != b[k].realPayload() : a[k].integerPayload() != b[k].integerPayload())
      return false;
  }
  return true;
}

std::vector<Value> byQuicksort(std::vector<Value> values, bool descending) {
  // The reference result is the quicksort's ascending permutation, reversed for descending order
  // and then applied to the values.
  std::vector<uint32_t> from = sortPermutation(values, values.size(), SortOrder::Value);
  if (descending) std::reverse(from.begin(), from.end());
  applyPermutation(values, from);
  return values;
}

TEST(KeySort, WholeNumbersSortAsTheQuicksortDoes) {
  // A fixed seed makes every run draw the same values.
  std::mt19937 random(7);
  struct Case {
    const char* name;
    std::function<Value()> make;
  } cases[] = {
      {"doubles with repeats", [&] { return Value::number(double(int(random() % 50) - 25) / 4); }},
      {"wide doubles", [&] { return Value::number(std::ldexp(double(random()) - 2e9, int(random() % 200) - 100)); }},
      {"integers", [&] { return Value::integer(int32_t(random())); }},
      {"small integers", [&] { return Value::integer(int32_t(random() % 5) - 2); }},
      {"whole doubles", [&] { return Value::number(double(int64_t(random() % 2000001) - 1000000)); }},
      {"whole doubles far apart", [&] { return Value::number(std::ldexp(double(random() % 1000) - 500, 40)); }},
      {"whole doubles and some fractions",
       [&] { return Value::number(double(int(random() % 1000)) + (random() % 50 == 0 ? 0.5 : 0)); }},
      {"whole doubles beyond 2^53", [&] { return Value::number(std::ldexp(double(random() % 100), 50 + int(random() % 8))); }},
      {"integers at both ends", [&] { return Value::integer(random() % 2 ? INT32_MIN + int32_t(random() % 9) : INT32_MAX - int32_t(random() % 9)); }},
  };
  // The cases cover repeats, wide exponents, both integer ends, values beyond 2^53 and a few
  // halves mixed among whole doubles.
  for (const Case& c : cases) {
    for (bool descending : {false, true}) {
      std::vector<Value> values;
      // Each case draws 3000 values for each order. The fast sort must accept them, and its result
      // must match the reference element by element.
      for (int k = 0; k < 3000; ++k) values.push_back(c.make());
      std::vector<Value> fast = values;
      ASSERT_TRUE(sortWholeNumbers(fast, descending)) << c.name;
      EXPECT_TRUE(sameElements(fast, byQuicksort(values, descending))) << c.name << (descending ? " descending" : "");
    }
  }
}

// Each list mixes in something that could tell equal keys apart: minus zero, NaN, an Integer
// beside a Double, a text or an inner Empty.
TEST(KeySort, WholeNumberSortRefusesTellableKeys) {
  struct Case {
    const char* name;
    std::vector<Value> values;
  } cases[] = {
      {"minus zero beside zero", {Value::number(0), Value::number(-0.0), Value::number(1)}},
      {"NaN", {Value::number(std::nan("")), Value::number(1)}},
      {"Integer beside Double", {Value::integer(1), Value::number(1)}},
      {"text", {Value::number(1), Value::text(u"1")}},
      {"Empty inside", {Value::number(1), Value(), Value::number(0)}},
      {"NaN after whole numbers", {Value::number(1), Value::number(2), Value::number(std::nan(""))}},
      {"minus zero after a fraction", {Value::number(0.5), Value::number(0), Value::number(-0.0)}},
      {"Integer after whole doubles", {Value::number(1), Value::number(2), Value::integer(1)}},
  };
  // The fast sort must refuse, even when the telling element comes after whole numbers or a
  // fraction. It must also leave the size, and the kind code at every position, as they were.
  for (Case& c : cases) {
    std::vector<Value> before = c.values;
    EXPECT_FALSE(sortWholeNumbers(c.values, false)) << c.name;
    EXPECT_EQ(c.values.size(), before.size());
    for (size_t k = 0; k < before.size(); ++k) EXPECT_EQ(c.values[k].code(), before[k].code()) << c.name;
  }
}

}  // namespace
}  // namespace vorn::testing
