// Locale-aware ordering of texts, as the user's locale sorts them
// (case-sensitive). The Windows side asks the system; the host side has no
// Windows locale and orders by code unit.
#pragma once
#include "platform/text.h"

namespace vorn::platform {

// Negative, zero or positive as `a` sorts before, with or after `b`.
int compareLocale(TextView a, TextView b);

// The shell's order of file names: without regard to case, runs of digits
// compared by their value ("FILE2" before "FILE10", "FILE02" equal to "FILE2").
int compareLogical(TextView a, TextView b);

}  // namespace vorn::platform
