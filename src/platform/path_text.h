// Path texts cut apart without touching the file system.
#pragma once
#include "platform/text.h"

namespace vorn {

// Position of the last "\" or "/", or npos.
size_t lastPathSeparator(TextView path);

// The folder part without its trailing separator, except at a drive's root:
// "C:\a\b.vrn" -> "C:\a", "C:\b.vrn" -> "C:\", "b.vrn" -> "".
Text directoryOf(TextView path);

// The part after the last separator.
TextView fileNameOf(TextView path);

}  // namespace vorn
