// File-system seam on Windows.
#include "platform/files.h"
#include <atomic>
#include <cwchar>
#include <shlobj.h>
#include "platform/win32/file_error.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide.h"

namespace vorn::platform {

namespace {


// Gives empty text when the shell cannot resolve the folder.
Text knownFolder(int csidl) {
  wchar_t buffer[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, 0, buffer))) return {};
  return fromWide(buffer, wcslen(buffer));
}

}  // namespace

// Groups Win32 codes into the kinds callers branch on; any code not listed becomes Other, and
// every result carries the system's message for the code.
FileError fileErrorFromCode(DWORD code) {
  FileError error;
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: error.kind = FileFailure::NotFound; break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_LOCK_VIOLATION: error.kind = FileFailure::Sharing; break;
    case ERROR_ACCESS_DENIED: error.kind = FileFailure::Denied; break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: error.kind = FileFailure::OutOfMemory; break;
    default: error.kind = FileFailure::Other; break;
  }
  error.message = systemErrorText(code);
  return error;
}

// False for folders and for any path whose attributes cannot be read.
bool fileExists(TextView path) {
  DWORD attributes = GetFileAttributesW(toWidePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool directoryExists(TextView path) {
  DWORD attributes = GetFileAttributesW(toWidePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Opened with full sharing, so a file another program holds open for writing or deleting can still
// be read.
FileError readFileBytes(TextView path, Bytes& out) {
  win32::UniqueHandle file(CreateFileW(toWidePath(path).c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return fileErrorFromCode(GetLastError());
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size)) return fileErrorFromCode(GetLastError());
  // A 32-bit process cannot hold more than this as text anyway.
  if (size.QuadPart > 0x40000000) return fileErrorFromCode(ERROR_NOT_ENOUGH_MEMORY);
  try {
    // resize may throw on a 32-bit address space, which is reported as out of memory.
    out.resize(static_cast<size_t>(size.QuadPart));
  } catch (const std::bad_alloc&) {
    return fileErrorFromCode(ERROR_NOT_ENOUGH_MEMORY);
  }
  DWORD done = 0;
  size_t total = 0;
  while (total < out.size()) {
    if (!ReadFile(file.get(), out.data() + total, static_cast<DWORD>(out.size() - total), &done,
                  nullptr))
      return fileErrorFromCode(GetLastError());
    // Zero bytes means the file ended sooner than its size said; out is then cut to what was read.
    if (done == 0) break;
    total += done;
  }
  out.resize(total);
  return {};
}

namespace {

// A name for the new content beside the file: same folder, so the final move
// stays on one volume, and short, so a long target name still leaves room.
std::wstring siblingName(const std::wstring& target, unsigned attempt) {
  // Shared by all calls and threads, so two writes in one process get different names. Example:
  // process id 0x12345, counter 7, attempt 3 give "~vorn2345000703.tmp".
  static std::atomic<unsigned> counter{0};
  size_t cut = target.find_last_of(L"\\/:");
  std::wstring folder = cut == std::wstring::npos ? std::wstring() : target.substr(0, cut + 1);
  wchar_t name[40];
  swprintf(name, 40, L"~vorn%04lx%04x%02x.tmp", GetCurrentProcessId() & 0xFFFF, counter++ & 0xFFFF,
           attempt & 0xFF);
  return folder + name;
}

FileError writeWhole(HANDLE file, std::string_view bytes) {
  size_t total = 0;
  while (total < bytes.size()) {
    DWORD done = 0;
    // Writes at most 16 MiB per call so the count fits a DWORD; a short write just loops for the
    // rest.
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - total, 1 << 24));
    if (!WriteFile(file, bytes.data() + total, chunk, &done, nullptr)) return fileErrorFromCode(GetLastError());
    total += done;
  }
  // Flushed so the content is on disk before the file is swapped in.
  if (!FlushFileBuffers(file)) return fileErrorFromCode(GetLastError());
  return {};
}

}  // namespace

// Writes to a sibling file and then swaps it in, so the target holds either its old content or the
// whole new content. A folder at the path is refused as denied, and an empty path as not found.
FileError replaceFileBytes(TextView path, std::string_view bytes) {
  std::wstring target = toWidePath(path);
  DWORD attributes = GetFileAttributesW(target.c_str());
  const bool existed = attributes != INVALID_FILE_ATTRIBUTES;
  if (existed) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return fileErrorFromCode(ERROR_ACCESS_DENIED);
    // A read-only file, or one held without sharing, refuses the write as
    // writing in place would, before anything is written.
    win32::UniqueHandle probe(CreateFileW(target.c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!probe) return fileErrorFromCode(GetLastError());
  } else if (target.empty()) {
    return fileErrorFromCode(ERROR_PATH_NOT_FOUND);
  }
  std::wstring sibling;
  win32::UniqueHandle file;
  // A sibling name already taken is retried with the next attempt number, up to about a hundred
  // tries; any other failure ends the write.
  for (unsigned attempt = 0; !file; ++attempt) {
    sibling = siblingName(target, attempt);
    file.reset(CreateFileW(sibling.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD code = GetLastError();
    if (!file && (attempt >= 100 || (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS)))
      return fileErrorFromCode(code);
  }
  FileError error = writeWhole(file.get(), bytes);
  // Closed before the swap, since the sibling was opened with no sharing.
  file.reset();
  if (!error) {
    // ReplaceFileW keeps the old file's attributes, security and creation
    // time; a new file is simply moved into place.
    BOOL moved = existed ? ReplaceFileW(target.c_str(), sibling.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                        nullptr, nullptr)
                         : MoveFileExW(sibling.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!moved) error = fileErrorFromCode(GetLastError());
  }
  // On any failure the sibling is removed and the target is left as it was.
  if (error) DeleteFileW(sibling.c_str());
  return error;
}

// A missing or unreadable path leaves the stamp default-constructed; modified is raw FILETIME
// ticks.
FileStamp fileStamp(TextView path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  FileStamp stamp;
  if (!GetFileAttributesExW(toWidePath(path).c_str(), GetFileExInfoStandard, &data)) return stamp;
  stamp.exists = true;
  stamp.modified = (int64_t(data.ftLastWriteTime.dwHighDateTime) << 32) |
                   data.ftLastWriteTime.dwLowDateTime;
  stamp.size = (int64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return stamp;
}

bool deleteFile(TextView path) { return DeleteFileW(toWidePath(path).c_str()); }

bool copyFileNoOverwrite(TextView from, TextView to) {
  return CopyFileW(toWidePath(from).c_str(), toWidePath(to).c_str(), TRUE);
}

// Makes parents first by recursion. For "C:\a\b" it recurses to "C:\a", whose separator follows
// "C:", so recursion stops there; "C:\a" is then made, then "C:\a\b".
bool createDirectories(TextView path) {
  // The folders on the way may be free of the NUL; none of them is made.
  if (namesNoFile(path)) return false;
  if (path.empty() || directoryExists(path)) return true;
  size_t cut = path.find_last_of(u"\\/");
  if (cut != TextView::npos && cut > 0 && path[cut - 1] != u':')
    createDirectories(path.substr(0, cut));
  // A folder that already exists, for example one made by another process meanwhile, also counts
  // as success.
  return CreateDirectoryW(toWidePath(path).c_str(), nullptr) || directoryExists(path);
}

// The first call gives the needed size including the terminator and the second the length without
// it; on failure the path comes back unchanged.
Text fullPath(TextView path) {
  std::wstring wide = toWidePath(path);
  DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (n == 0) return Text(path);
  std::wstring out(n, L'\0');
  n = GetFullPathNameW(wide.c_str(), n, out.data(), nullptr);
  out.resize(n);
  return fromWide(out);
}

Text currentDirectory() {
  DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring out(n, L'\0');
  n = GetCurrentDirectoryW(n, out.data());
  out.resize(n);
  // A trailing backslash is dropped except on a drive root: "C:\dir\" becomes "C:\dir" but "C:\"
  // stays.
  if (out.size() > 3 && out.back() == L'\\') out.pop_back();
  return fromWide(out);
}

bool setCurrentDirectory(TextView path) { return SetCurrentDirectoryW(toWidePath(path).c_str()); }

// A result equal to the buffer size means the name was cut, so the buffer doubles (260, 520, ...)
// until it fits.
Text programPath() {
  std::wstring out(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, out.data(), static_cast<DWORD>(out.size()));
    if (n < out.size()) { out.resize(n); return fromWide(out); }
    out.resize(out.size() * 2);
  }
}

Text appDataDirectory() { return knownFolder(CSIDL_APPDATA); }

// A failing call returns 0, which gives empty text.
Text windowsDirectory() {
  wchar_t buffer[MAX_PATH] = {};
  UINT n = GetWindowsDirectoryW(buffer, MAX_PATH);
  return fromWide(buffer, n);
}

Text systemDirectory() {
  wchar_t buffer[MAX_PATH] = {};
  UINT n = GetSystemDirectoryW(buffer, MAX_PATH);
  return fromWide(buffer, n);
}

}  // namespace vorn::platform
