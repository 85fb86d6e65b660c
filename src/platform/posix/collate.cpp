// Host ordering: by UTF-16 code unit, a stable stand-in for the Windows
// locale; file names in the shell's logical order, written out here.
#include "platform/collate.h"

namespace vorn::platform {

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

int compareLocale(TextView a, TextView b) { return a.compare(b); }

int compareLogical(TextView a, TextView b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      // Compare the runs by value: skip leading zeros, then length, then digits.
      while (i < a.size() && a[i] == u'0') ++i;
      while (j < b.size() && b[j] == u'0') ++j;
      size_t startA = i, startB = j;
      while (i < a.size() && isDigit(a[i])) ++i;
      while (j < b.size() && isDigit(b[j])) ++j;
      size_t lengthA = i - startA, lengthB = j - startB;
      if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
      int order = a.substr(startA, lengthA).compare(b.substr(startB, lengthB));
      if (order != 0) return order < 0 ? -1 : 1;
      continue;
    }
    char16_t x = asciiUpper(a[i]), y = asciiUpper(b[j]);
    if (x != y) return x < y ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace vorn::platform
