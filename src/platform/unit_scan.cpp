// The unit scans: GCC vector extensions, so the same code is SSE2 on x86
// and plain code on a target without vectors.
#include "platform/unit_scan.h"
#include <cstdint>
#include <cstring>

namespace vorn::platform {

// The first position at or after `from` holding `unit`, or TextView::npos.
// Sixteen units a step; a step with a hit is looked at unit by unit.
size_t findUnit(TextView text, char16_t unit, size_t from) {
  typedef uint16_t Lanes __attribute__((vector_size(16)));
  const char16_t* p = text.data();
  const size_t n = text.size();
  size_t i = from;
  // Compared as a whole vector: clang 14 crashes on a char16_t scalar here.
  const Lanes wanted = Lanes{} + static_cast<uint16_t>(unit);
  for (; n >= 16 && i <= n - 16; i += 16) {
    Lanes a, b;
    std::memcpy(&a, p + i, sizeof a);
    std::memcpy(&b, p + i + 8, sizeof b);
    Lanes hits = (Lanes)((a == wanted) | (b == wanted));
    uint64_t halves[2];
    std::memcpy(halves, &hits, sizeof halves);
    if ((halves[0] | halves[1]) != 0) break;
  }
  for (; i < n; ++i)
    if (p[i] == unit) return i;
  return TextView::npos;
}

// The first position at or after `from` holding one of `a`, `b` and `c`
// (repeat one to look for fewer), or TextView::npos.
size_t findUnitOf(TextView text, char16_t a, char16_t b, char16_t c, size_t from) {
  typedef uint16_t Lanes __attribute__((vector_size(16)));
  const char16_t* p = text.data();
  const size_t n = text.size();
  size_t i = from;
  const Lanes wantA = Lanes{} + static_cast<uint16_t>(a), wantB = Lanes{} + static_cast<uint16_t>(b),
              wantC = Lanes{} + static_cast<uint16_t>(c);
  for (; n >= 8 && i <= n - 8; i += 8) {
    Lanes units;
    std::memcpy(&units, p + i, sizeof units);
    Lanes hits = (Lanes)((units == wantA) | (units == wantB) | (units == wantC));
    uint64_t halves[2];
    std::memcpy(halves, &hits, sizeof halves);
    if ((halves[0] | halves[1]) != 0) break;
  }
  for (; i < n; ++i)
    if (p[i] == a || p[i] == b || p[i] == c) return i;
  return TextView::npos;
}

// The first position at or after `from` where `needle` starts, or npos.
size_t findText(TextView text, TextView needle, size_t from) {
  if (needle.empty()) return from <= text.size() ? from : TextView::npos;
  if (needle.size() > text.size()) return TextView::npos;
  const size_t last = text.size() - needle.size();
  for (size_t at = findUnit(text, needle[0], from); at != TextView::npos && at <= last;
       at = findUnit(text, needle[0], at + 1)) {
    if (text.compare(at, needle.size(), needle) == 0) return at;
  }
  return TextView::npos;
}

// How many units u of `text` have (u & mask) == value. Eight units a step
// in a vector of the compiler's (SSE2 on x86); lane counters are emptied
// before they could overflow. The text is asked for ahead (readAhead).
size_t countMaskedUnits(TextView text, char16_t mask, char16_t value) {
  typedef uint16_t Lanes __attribute__((vector_size(16)));
  const char16_t* p = text.data();
  const size_t n = text.size();
  size_t count = 0, i = 0;
  // Compared as whole vectors: clang 14 crashes on a char16_t scalar here.
  const Lanes wantedMask = Lanes{} + static_cast<uint16_t>(mask);
  const Lanes wantedValue = Lanes{} + static_cast<uint16_t>(value);
  while (i + 8 <= n) {
    Lanes sum = {};
    for (size_t steps = 0; steps < 0xFFFF && i + 8 <= n; ++steps, i += 8) {
      if (i % 32 == 0) readAhead(text, i);
      Lanes units;
      std::memcpy(&units, p + i, sizeof units);
      sum -= (Lanes)((units & wantedMask) == wantedValue);  // a match is all ones: -1
    }
    for (int k = 0; k < 8; ++k) count += sum[k];
  }
  for (; i < n; ++i) count += (p[i] & mask) == value;
  return count;
}

}  // namespace vorn::platform
