// Scans over UTF-16 units four at a time in one 64-bit word. Texts of
// millions of units are searched and counted on every call of a string
// function (and every text an expression yields is searched for special
// sequences), so these loops set the speed of the long-text paths.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include "platform/text.h"

namespace vorn::platform {

namespace unit_scan_detail {

constexpr uint64_t kOnes = 0x0001000100010001ull;
constexpr uint64_t kHighs = 0x8000800080008000ull;

inline uint64_t load(const char16_t* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Non-zero when some 16-bit lane of `x` is zero (lanes above a zero lane
// may be flagged too, so the caller looks at the units again).
inline uint64_t anyZeroLane(uint64_t x) { return (x - kOnes) & ~x & kHighs; }

// The number of zero 16-bit lanes of `x`, exactly.
inline unsigned zeroLanes(uint64_t x) {
  uint64_t nonZero = ((x & ~kHighs) + ~kHighs) | x;
  // One bit per zero lane moved to the bottom of its lane; the multiply
  // adds the four lanes into the top one (no popcount instruction needed).
  return unsigned((((~nonZero & kHighs) >> 15) * kOnes) >> 48);
}

}  // namespace unit_scan_detail

// The first position at or after `from` holding `unit`, or TextView::npos.
inline size_t findUnit(TextView text, char16_t unit, size_t from = 0) {
  using namespace unit_scan_detail;
  const char16_t* p = text.data();
  const size_t n = text.size();
  const uint64_t pattern = kOnes * unit;
  size_t i = from;
  for (; i + 8 <= n; i += 8) {
    if ((anyZeroLane(load(p + i) ^ pattern) | anyZeroLane(load(p + i + 4) ^ pattern)) == 0) continue;
    for (size_t k = i; k < i + 8; ++k)
      if (p[k] == unit) return k;
  }
  for (; i < n; ++i)
    if (p[i] == unit) return i;
  return TextView::npos;
}

// The first position at or after `from` holding one of `a`, `b` and `c`
// (repeat one to look for fewer), or TextView::npos.
inline size_t findUnitOf(TextView text, char16_t a, char16_t b, char16_t c, size_t from = 0) {
  using namespace unit_scan_detail;
  const char16_t* p = text.data();
  const size_t n = text.size();
  const uint64_t pa = kOnes * a, pb = kOnes * b, pc = kOnes * c;
  size_t i = from;
  for (; i + 4 <= n; i += 4) {
    uint64_t w = load(p + i);
    if ((anyZeroLane(w ^ pa) | anyZeroLane(w ^ pb) | anyZeroLane(w ^ pc)) == 0) continue;
    break;
  }
  for (; i < n; ++i)
    if (p[i] == a || p[i] == b || p[i] == c) return i;
  return TextView::npos;
}

// The first position at or after `from` where `needle` starts, or npos.
inline size_t findText(TextView text, TextView needle, size_t from = 0) {
  if (needle.empty()) return from <= text.size() ? from : TextView::npos;
  if (needle.size() > text.size()) return TextView::npos;
  const size_t last = text.size() - needle.size();
  for (size_t at = findUnit(text, needle[0], from); at != TextView::npos && at <= last;
       at = findUnit(text, needle[0], at + 1)) {
    if (text.compare(at, needle.size(), needle) == 0) return at;
  }
  return TextView::npos;
}

// How many units of `text` lie in the block [base, base + 0x400) whose
// units share their top six bits (a surrogate half: 0xD800 or 0xDC00).
inline size_t countSurrogateHalves(TextView text, char16_t base) {
  using namespace unit_scan_detail;
  const char16_t* p = text.data();
  const size_t n = text.size();
  const uint64_t mask = kOnes * 0xFC00u;
  const uint64_t pattern = kOnes * base;
  size_t count = 0, i = 0;
  for (; i + 4 <= n; i += 4) count += zeroLanes((load(p + i) & mask) ^ pattern);
  for (; i < n; ++i) count += (p[i] & 0xFC00u) == base;
  return count;
}

}  // namespace vorn::platform
