// Held files on Windows: CreateFileW with the sharing the request names.
#include "platform/open_file.h"
#include "platform/win32/file_error.h"
#include "platform/win32/wide.h"

namespace vorn::platform {

namespace {

// handle_ stores the Win32 HANDLE as an integer.
HANDLE asHandle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Reads the thread's last error, so it must follow the failing call directly; readAll sets that
// value itself to reuse the same mapping.
FileError lastError() { return fileErrorFromCode(GetLastError()); }

bool seek(HANDLE file, int64_t offset) {
  LARGE_INTEGER at;
  at.QuadPart = offset;
  return SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
}

}  // namespace

// Any file already held is closed first. Read access is always asked for, write only on request;
// exclusive shares nothing, and create opens an existing file or makes a new one.
FileError OpenFile::open(TextView path, const OpenRequest& request) {
  close();
  DWORD access = GENERIC_READ | (request.write ? GENERIC_WRITE : 0);
  DWORD share = request.exclusive ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE file = CreateFileW(toWidePath(path).c_str(), access, share, nullptr,
                            request.create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return lastError();
  handle_ = reinterpret_cast<intptr_t>(file);
  return {};
}

// Safe to repeat: kNone marks that nothing is held.
void OpenFile::close() {
  if (handle_ == kNone) return;
  CloseHandle(asHandle(handle_));
  handle_ = kNone;
}

// Reads the whole file from its start whatever the current position and leaves the position after
// the last byte read. Files over 1 GiB or too big to allocate report out of memory; a file that
// shrinks while read gives just the bytes present.
FileError OpenFile::readAll(Bytes& out) {
  HANDLE file = asHandle(handle_);
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size) || !seek(file, 0)) return lastError();
  // A 32-bit process cannot hold more than this as text anyway.
  if (size.QuadPart > 0x40000000) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return lastError();
  }
  try {
    out.resize(static_cast<size_t>(size.QuadPart));
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return lastError();
  }
  size_t total = 0;
  while (total < out.size()) {
    DWORD done = 0;
    if (!ReadFile(file, out.data() + total, static_cast<DWORD>(out.size() - total), &done, nullptr))
      return lastError();
    if (done == 0) break;
    total += done;
  }
  out.resize(total);
  return {};
}

}  // namespace vorn::platform
