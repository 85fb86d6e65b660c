// File-system seam on Windows.
#include "platform/files.h"
#include <shlobj.h>
#include "platform/win32/file_error.h"
#include "platform/win32/wide.h"

namespace vorn::platform {

namespace {

struct Handle {
  HANDLE h;
  explicit Handle(HANDLE handle) : h(handle) {}
  ~Handle() { if (h != INVALID_HANDLE_VALUE) CloseHandle(h); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
};


Text knownFolder(int csidl) {
  wchar_t buffer[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, 0, buffer))) return {};
  return fromWide(buffer, wcslen(buffer));
}

}  // namespace

FileError fileErrorFromCode(DWORD code) {
  FileError error;
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: error.kind = FileFailure::NotFound; break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: error.kind = FileFailure::Sharing; break;
    case ERROR_ACCESS_DENIED: error.kind = FileFailure::Denied; break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: error.kind = FileFailure::OutOfMemory; break;
    default: error.kind = FileFailure::Other; break;
  }
  error.message = systemErrorText(code);
  return error;
}

bool fileExists(TextView path) {
  DWORD attributes = GetFileAttributesW(toWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool directoryExists(TextView path) {
  DWORD attributes = GetFileAttributesW(toWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

FileError readFileBytes(TextView path, Bytes& out) {
  Handle file(CreateFileW(toWide(path).c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.h == INVALID_HANDLE_VALUE) return fileErrorFromCode(GetLastError());
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.h, &size)) return fileErrorFromCode(GetLastError());
  // A 32-bit process cannot hold more than this as text anyway.
  if (size.QuadPart > 0x40000000) return fileErrorFromCode(ERROR_NOT_ENOUGH_MEMORY);
  try {
    out.resize(static_cast<size_t>(size.QuadPart));
  } catch (const std::bad_alloc&) {
    return fileErrorFromCode(ERROR_NOT_ENOUGH_MEMORY);
  }
  DWORD done = 0;
  size_t total = 0;
  while (total < out.size()) {
    if (!ReadFile(file.h, out.data() + total, static_cast<DWORD>(out.size() - total), &done,
                  nullptr))
      return fileErrorFromCode(GetLastError());
    if (done == 0) break;
    total += done;
  }
  out.resize(total);
  return {};
}

FileError writeFileBytes(TextView path, std::string_view bytes) {
  Handle file(CreateFileW(toWide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.h == INVALID_HANDLE_VALUE) return fileErrorFromCode(GetLastError());
  size_t total = 0;
  while (total < bytes.size()) {
    DWORD done = 0;
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - total, 1 << 24));
    if (!WriteFile(file.h, bytes.data() + total, chunk, &done, nullptr))
      return fileErrorFromCode(GetLastError());
    total += done;
  }
  return {};
}

FileStamp fileStamp(TextView path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  FileStamp stamp;
  if (!GetFileAttributesExW(toWide(path).c_str(), GetFileExInfoStandard, &data)) return stamp;
  stamp.exists = true;
  stamp.modified = (int64_t(data.ftLastWriteTime.dwHighDateTime) << 32) |
                   data.ftLastWriteTime.dwLowDateTime;
  stamp.size = (int64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return stamp;
}

bool deleteFile(TextView path) { return DeleteFileW(toWide(path).c_str()); }

bool copyFileNoOverwrite(TextView from, TextView to) {
  return CopyFileW(toWide(from).c_str(), toWide(to).c_str(), TRUE);
}

bool createDirectories(TextView path) {
  if (path.empty() || directoryExists(path)) return true;
  size_t cut = path.find_last_of(u"\\/");
  if (cut != TextView::npos && cut > 0 && path[cut - 1] != u':')
    createDirectories(path.substr(0, cut));
  return CreateDirectoryW(toWide(path).c_str(), nullptr) || directoryExists(path);
}

Text fullPath(TextView path) {
  std::wstring wide = toWide(path);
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
  if (out.size() > 3 && out.back() == L'\\') out.pop_back();
  return fromWide(out);
}

bool setCurrentDirectory(TextView path) { return SetCurrentDirectoryW(toWide(path).c_str()); }

Text programPath() {
  std::wstring out(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, out.data(), static_cast<DWORD>(out.size()));
    if (n < out.size()) { out.resize(n); return fromWide(out); }
    out.resize(out.size() * 2);
  }
}

Text appDataDirectory() { return knownFolder(CSIDL_APPDATA); }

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
