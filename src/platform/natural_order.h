// Natural order of texts, as file lists show names: runs of digits compare
// by their value, letters without regard to case.
#pragma once
#include "platform/text.h"

namespace vorn::platform {

// -1, 0 or 1. "x9" sorts before "x10", and "x9" equals "x09".
int compareNatural(TextView a, TextView b);

}  // namespace vorn::platform
