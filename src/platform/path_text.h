// Path texts cut apart without touching the file system.
#pragma once
#include "platform/text.h"

namespace vorn {

// Position of the last "\" or "/", or npos.
size_t lastPathSeparator(TextView path);

// The folder part without its trailing separator, except at a drive's root:
// "C:\a\b.vrn" -> "C:\a", "C:\b.vrn" -> "C:\", "b.vrn" -> "".
Text directoryOf(TextView path);

// True for a path holding a NUL. Such a path names no file: a Windows call
// reads a path only up to its first NUL, so "a.txt" NUL "\..\*" would reach
// a file the text does not name. The path seams of both sides (toWidePath,
// toNativePath) turn it into the empty path, which every system call
// refuses as not found.
bool namesNoFile(TextView path);

// The part after the last separator.
TextView fileNameOf(TextView path);

}  // namespace vorn
