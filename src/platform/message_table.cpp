// Filling message patterns.
#include "platform/message_table.h"

namespace vorn {

Text fillMessage(TextView pattern, TextView first, TextView second) {
  Text out;
  out.reserve(pattern.size() + first.size() + second.size());
  // Only "%1" and "%2" are replaced; "%3" or a lone trailing "%" is copied unchanged, so "100%"
  // stays "100%".
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'%' && i + 1 < pattern.size() &&
        (pattern[i + 1] == u'1' || pattern[i + 1] == u'2')) {
      out += pattern[i + 1] == u'1' ? first : second;
      ++i;
    } else {
      out.push_back(pattern[i]);
    }
  }
  return out;
}

}  // namespace vorn
