// Folder listing on Windows: FindFirstFileW over the pattern.
#include "platform/directory_list.h"
#include "platform/win32/wide.h"

namespace vorn::platform {

namespace {

// Joins the two halves into one 64-bit count of 100-nanosecond ticks since 1601, the FILETIME
// scale.
int64_t fileTime(const FILETIME& time) {
  return (int64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

// The pattern names a folder and a wildcard, such as "C:\dir\*.txt". No match or a missing folder
// gives an empty list and no error; other failures carry the system's text.
FileError listMatches(TextView pattern, std::vector<DirectoryEntry>& out) {
  out.clear();
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(toWidePath(pattern).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_NO_MORE_FILES)
      return {};
    return {FileFailure::Other, systemErrorText(code)};
  }
  do {
    Text name = fromWide(data.cFileName, wcslen(data.cFileName));
    // The folder's own and parent entries are left out of the list.
    if (name == u"." || name == u"..") continue;
    DirectoryEntry entry;
    entry.name = std::move(name);
    entry.folder = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    entry.hidden = data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN;
    // Size is rebuilt from its high and low 32-bit halves.
    entry.size = (int64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    entry.created = fileTime(data.ftCreationTime);
    entry.written = fileTime(data.ftLastWriteTime);
    entry.accessed = fileTime(data.ftLastAccessTime);
    out.push_back(std::move(entry));
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return {};
}

}  // namespace vorn::platform
