// Host ordering: by UTF-16 code unit, a stable stand-in for the Windows
// locale; file names in natural order, as the shell lists them.
#include "platform/collate.h"
#include "platform/natural_order.h"

namespace vorn::platform {

int compareLocale(TextView a, TextView b) { return a.compare(b); }

int compareLogical(TextView a, TextView b) { return compareNatural(a, b); }

}  // namespace vorn::platform
