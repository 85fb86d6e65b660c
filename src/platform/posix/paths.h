// How the host build maps the scripts' Windows paths onto the Linux tree: a
// drive letter names the root (as Wine's Z: drive does), backslashes are
// separators, and each component matches without regard to ASCII case.
#pragma once
#include <string>
#include "platform/text.h"

namespace vorn::platform::posix {

// The POSIX path for a Windows path, resolved case-insensitively against the
// file system component by component (components that do not exist are kept).
std::string toNativePath(TextView windowsPath);

// "Z:\..." form of an absolute POSIX path.
Text toWindowsPath(const std::string& nativePath);

}  // namespace vorn::platform::posix
