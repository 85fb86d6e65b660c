// How the host build maps the scripts' Windows paths onto the Linux tree: a
// drive letter names the root (as Wine's Z: drive does), backslashes are
// separators, and each component matches without regard to ASCII case.
#pragma once
#include <string>
#include "platform/text.h"

namespace vorn::platform::posix {

// The POSIX path for a Windows path, resolved case-insensitively against the
// file system component by component (components that do not exist are kept).
// A path holding a NUL, or a lone surrogate (which Linux names cannot
// hold), gives "", which names nothing.
std::string toNativePath(TextView windowsPath);

// The path with "/" separators and without a "\\?\" prefix; "" for a network
// path ("\\server\share"), which names nothing here.
std::string hostForm(TextView windowsPath);

// True for a path with a lone surrogate: it has no UTF-8 form, and toUtf8
// would make it U+FFFD and reach a file named with that character instead.
bool holdsLoneSurrogate(TextView path);

// "Z:\..." form of an absolute POSIX path.
Text toWindowsPath(const std::string& nativePath);

}  // namespace vorn::platform::posix
