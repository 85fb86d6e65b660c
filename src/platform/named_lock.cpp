// The part of the named lock both sides share.
#include "platform/named_lock.h"

namespace vorn::platform {

Text lockNameForPath(TextView prefix, TextView path) {
  // A 64-bit FNV-1a hash keeps the name short; the path's case is folded
  // because Windows file names compare without it.
  uint64_t hash = 1469598103934665603ull;
  for (char16_t c : asciiUpper(path)) {
    if (c == u'/') c = u'\\';
    hash = (hash ^ c) * 1099511628211ull;
  }
  Text name(prefix);
  for (int shift = 60; shift >= 0; shift -= 4) name += u"0123456789ABCDEF"[(hash >> shift) & 0xF];
  return name;
}

}  // namespace vorn::platform
