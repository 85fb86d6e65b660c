// Host ordering: by UTF-16 code unit, a stable stand-in for the Windows locale.
#include "platform/collate.h"

namespace vorn::platform {

int compareLocale(TextView a, TextView b) { return a.compare(b); }

}  // namespace vorn::platform
