// Listing the entries that match a wildcard pattern ("C:\dir\*.txt": "*" and
// "?" in the last component), as GETDIR and DELETEFILE see a folder.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/files.h"

namespace vorn::platform {

struct DirectoryEntry {
  Text name;  // without the folder
  bool folder = false;
  bool hidden = false;
  int64_t size = 0;
  // File times as the system's 64-bit counts; only compared with each other.
  int64_t created = 0;
  int64_t written = 0;
  int64_t accessed = 0;
};

// Every match except "." and "..", in the order the system gives them. A
// missing folder or no match gives an empty list and no error.
FileError listMatches(TextView pattern, std::vector<DirectoryEntry>& out);

}  // namespace vorn::platform
