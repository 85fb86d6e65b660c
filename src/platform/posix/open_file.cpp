// Held files on the host. Sharing is imitated with flock: a shared lock for
// every open, an exclusive one for exclusive opens, so the program's own
// opens refuse each other as Windows sharing modes would.
#include "platform/open_file.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/posix/paths.h"

namespace vorn::platform {

namespace {

// Same mapping as errorFromErrno in files.cpp, so a lock refused by either side reports Sharing.
FileError fromErrno(int code) {
  FileError error;
  switch (code) {
    case ENOENT:
    case ENOTDIR: error.kind = FileFailure::NotFound; break;
    case EWOULDBLOCK: error.kind = FileFailure::Sharing; break;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: error.kind = FileFailure::Denied; break;
    case ENOMEM: error.kind = FileFailure::OutOfMemory; break;
    default: error.kind = FileFailure::Other; break;
  }
  error.message = fromUtf8(std::strerror(code));
  return error;
}

// handle_ holds the descriptor widened to intptr_t.
int fd(intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

FileError OpenFile::open(TextView path, const OpenRequest& request) {
  // Any held file is closed first, so a failed open leaves nothing held.
  close();
  int flags = (request.write ? O_RDWR : O_RDONLY) | (request.create ? O_CREAT : 0) | O_CLOEXEC;
  int file = ::open(posix::toNativePath(path).c_str(), flags, 0666);
  if (file < 0) return fromErrno(errno);
  struct stat st;
  // Linux opens a folder read-only without error, so folders are refused here as Denied.
  if (::fstat(file, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(file);
    return fromErrno(EISDIR);
  }
  // Shared locks coexist; an exclusive one fails against any other holder, including
  // replaceFileBytes. errno is saved because close may change it.
  if (::flock(file, (request.exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    int code = errno;
    ::close(file);
    return fromErrno(code);
  }
  handle_ = file;
  return {};
}

void OpenFile::close() {
  if (handle_ == kNone) return;
  ::close(fd(handle_));
  handle_ = kNone;
}

// Needs an open handle. pread at explicit offsets leaves the file position alone; a file that
// shrinks after fstat ends early at n == 0 and out is cut to what was read.
FileError OpenFile::readAll(Bytes& out) {
  struct stat st;
  if (::fstat(fd(handle_), &st) != 0) return fromErrno(errno);
  out.clear();
  try {
    out.resize(static_cast<size_t>(st.st_size));
  } catch (const std::bad_alloc&) {
    return fromErrno(ENOMEM);
  }
  size_t total = 0;
  while (total < out.size()) {
    ssize_t n = ::pread(fd(handle_), out.data() + total, out.size() - total, static_cast<off_t>(total));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fromErrno(errno);
    if (n == 0) break;
    total += static_cast<size_t>(n);
  }
  out.resize(total);
  return {};
}

}  // namespace vorn::platform
