// The vector scans agree with a plain loop at every position: in the
// vector part, in the tail and across the step boundaries.
#include <gtest/gtest.h>
#include "platform/unit_scan.h"

namespace vorn::testing {
namespace {

using platform::countSurrogateHalves;
using platform::countUnit;
using platform::findText;
using platform::findUnit;
using platform::findUnitOf;

// For every size, '<' is placed at each position with '#' after it, and the search starts from
// every index up to and including size. The expected result is at when from <= at, and npos
// otherwise. The sizes straddle steps of 8 and 16 units.
TEST(UnitScan, FindsEveryPositionFromEveryStart) {
  for (size_t size : {0, 1, 7, 8, 15, 16, 17, 33, 40}) {
    for (size_t at = 0; at < size; ++at) {
      Text text(size, u'a');
      text[at] = u'<';
      if (at + 1 < size) text[at + 1] = u'#';
      for (size_t from = 0; from <= size; ++from) {
        size_t want = from <= at ? at : TextView::npos;
        EXPECT_EQ(findUnit(text, u'<', from), want) << size << " " << at << " " << from;
        // Only the middle unit of the three occurs in the text, so the result must match that of
        // findUnit.
        EXPECT_EQ(findUnitOf(text, u'x', u'<', u'y', from), want) << size << " " << at << " " << from;
        if (at + 1 < size) {
          EXPECT_EQ(findText(text, u"<#", from), want) << size << " " << at << " " << from;
        }
      }
    }
    EXPECT_EQ(findUnit(Text(size, u'a'), u'b'), TextView::npos);
  }
  // High bytes equal to the searched low byte are no match.
  EXPECT_EQ(findUnit(u"\u3C00\u003C", u'<'), 1u);
  // The first '<' starts a partial match that fails, and the next '<' must still be tried, giving
  // 1.
  EXPECT_EQ(findText(u"<<#", u"<#"), 1u);
  EXPECT_EQ(findText(u"ab", u"abc"), TextView::npos);
}

// Every fifth unit is a low surrogate, other multiples of 7 are high surrogates, and the rest are
// private-use units. k % 0x400 spreads the values over each block. The range counts cover whole
// blocks, while exact 0xDC00 appears only at multiples of 5120 (k = 0, 5120, ...).
TEST(UnitScan, CountsSurrogateHalvesAndSingleUnits) {
  for (size_t size : {0, 3, 8, 9, 64, 70, 600000}) {
    Text text;
    size_t low = 0, high = 0, exact = 0;
    for (size_t k = 0; k < size; ++k) {
      char16_t c = k % 5 == 0 ? char16_t(0xDC00 + k % 0x400) : k % 7 == 0 ? char16_t(0xD800 + k % 0x400)
                                                                           : char16_t(0xE000 + k % 0x100);
      low += c >= 0xDC00 && c <= 0xDFFF;
      high += c >= 0xD800 && c <= 0xDBFF;
      exact += c == 0xDC00;
      text.push_back(c);
    }
    EXPECT_EQ(countSurrogateHalves(text, 0xDC00), low) << size;
    EXPECT_EQ(countSurrogateHalves(text, 0xD800), high) << size;
    EXPECT_EQ(countUnit(text, 0xDC00), exact) << size << ": the other units of its block are no match";
  }
}

}  // namespace
}  // namespace vorn::testing
