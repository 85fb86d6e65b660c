// File-system seam on the host build.
#include "platform/files.h"
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/path_text.h"
#include "platform/posix/paths.h"

namespace vorn::platform {

using posix::toNativePath;
using posix::toWindowsPath;

namespace {

// A refused non-blocking flock sets EWOULDBLOCK, which becomes Sharing; unlisted codes become
// Other, and the message is the strerror text.
FileError errorFromErrno(int code) {
  FileError error;
  switch (code) {
    case ENOENT:
    case ENOTDIR: error.kind = FileFailure::NotFound; break;
    case EWOULDBLOCK: error.kind = FileFailure::Sharing; break;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: error.kind = FileFailure::Denied; break;
    case ENOMEM: error.kind = FileFailure::OutOfMemory; break;
    default: error.kind = FileFailure::Other; break;
  }
  error.message = fromUtf8(std::strerror(code));
  return error;
}

// toNativePath gives "" for a path that names no file, and stat of "" fails with ENOENT, so such
// paths read as missing.
bool statPath(TextView path, struct stat& st) {
  return ::stat(toNativePath(path).c_str(), &st) == 0;
}

}  // namespace

// stat follows links, so a link to a regular file counts; folders and devices do not.
bool fileExists(TextView path) {
  struct stat st;
  return statPath(path, st) && S_ISREG(st.st_mode);
}

bool directoryExists(TextView path) {
  struct stat st;
  return statPath(path, st) && S_ISDIR(st.st_mode);
}

FileError readFileBytes(TextView path, Bytes& out) {
  std::string native = toNativePath(path);
  struct stat st;
  if (::stat(native.c_str(), &st) != 0) return errorFromErrno(errno);
  // A folder is refused as Denied here, before fopen can open it.
  if (S_ISDIR(st.st_mode)) return errorFromErrno(EISDIR);
  FILE* file = std::fopen(native.c_str(), "rb");
  if (!file) return errorFromErrno(errno);
  // Cleared only once the file is open, so a failed open leaves out as it was.
  out.clear();
  try {
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, n);
  } catch (const std::bad_alloc&) {
    // Growing out can throw; the file is still closed, and out keeps the bytes read so far.
    std::fclose(file);
    return errorFromErrno(ENOMEM);
  }
  // fread returns 0 both at the end and on a read error; ferror tells the two apart.
  bool failed = std::ferror(file);
  std::fclose(file);
  return failed ? errorFromErrno(EIO) : FileError{};
}

namespace {

// A name for the new content beside the file: same folder, so the final
// rename stays on one file system, and short, so a long target name still
// leaves room.
std::string siblingName(const std::string& target, unsigned attempt) {
  // Shared by all calls and threads; with the pid and attempt it keeps names apart, e.g. pid
  // 0x1a2b, third call, first attempt gives ".~vorn1a2b-2-0.tmp".
  static std::atomic<unsigned> counter{0};
  std::string folder = target.substr(0, target.rfind('/') + 1);
  char name[48];
  std::snprintf(name, sizeof name, ".~vorn%lx-%x-%x.tmp", static_cast<unsigned long>(::getpid()),
                counter++, attempt);
  return folder + name;
}

// Partial writes are continued and EINTR retried; a write of zero bytes is reported as EIO, so the
// loop cannot spin.
FileError writeAll(int file, std::string_view bytes) {
  size_t total = 0;
  while (total < bytes.size()) {
    ssize_t n = ::write(file, bytes.data() + total, bytes.size() - total);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return errorFromErrno(n < 0 ? errno : EIO);
    total += static_cast<size_t>(n);
  }
  return {};
}

}  // namespace

FileError replaceFileBytes(TextView path, std::string_view bytes) {
  std::string target = toNativePath(path);
  // An empty native path means the text names no file, reported as NotFound.
  if (target.empty()) return errorFromErrno(ENOENT);
  // Writing in place wrote through a link to the file it names; so does this.
  if (char* resolved = ::realpath(target.c_str(), nullptr)) {
    target = resolved;
    std::free(resolved);
  }
  // A read-only file or a folder refuses the write as writing in place
  // would; the lock is the one every open takes, so a file another slot
  // holds exclusively refuses it too, before anything is written.
  int old = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  // ENOENT only means the file is new; any other failure refuses the write.
  if (old < 0 && errno != ENOENT) return errorFromErrno(errno);
  struct stat st {};
  // fstat supplies the mode and owner copied below; the shared lock fails with EWOULDBLOCK while
  // an OpenFile holds the file exclusively.
  if (old >= 0 && (::fstat(old, &st) != 0 || ::flock(old, LOCK_SH | LOCK_NB) != 0)) {
    FileError error = errorFromErrno(errno);
    ::close(old);
    return error;
  }
  if (old >= 0 && !S_ISREG(st.st_mode)) {
    // A device or a pipe is written to, never replaced by a file.
    FileError error = writeAll(old, bytes);
    ::close(old);
    return error;
  }
  std::string sibling;
  int file = -1;
  // O_EXCL makes a taken name fail with EEXIST, which is retried with the next attempt number;
  // after attempt 100 the error is returned.
  for (unsigned attempt = 0; file < 0; ++attempt) {
    sibling = siblingName(target, attempt);
    // A replacement starts at 0600 until fchmod copies the old mode; a new file gets 0666 under
    // the umask.
    file = ::open(sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old >= 0 ? 0600 : 0666);
    if (file < 0 && (errno != EEXIST || attempt >= 100)) {
      FileError error = errorFromErrno(errno);
      if (old >= 0) ::close(old);
      return error;
    }
  }
  if (old >= 0) {
    // The new file takes the old one's permissions and, where allowed, owner.
    (void)::fchmod(file, st.st_mode & 07777);
    (void)::fchown(file, st.st_uid, st.st_gid);
  }
  // Write, fsync, close, then rename, keeping the first error; rename swaps the file in at once,
  // so readers see the whole old or the whole new content.
  FileError error = writeAll(file, bytes);
  if (!error && ::fsync(file) != 0) error = errorFromErrno(errno);
  if (::close(file) != 0 && !error) error = errorFromErrno(errno);
  if (!error && ::rename(sibling.c_str(), target.c_str()) != 0) error = errorFromErrno(errno);
  // On any failure the sibling is removed and the target is left untouched.
  if (error) {
    ::unlink(sibling.c_str());
  } else {
    // Syncing the folder makes the rename itself durable.
    std::string folder = target.substr(0, target.rfind('/') + 1);
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      (void)::fsync(dir);
      ::close(dir);
    }
  }
  // old stays open until here, so the shared lock lasts through the replacement.
  if (old >= 0) ::close(old);
  return error;
}

FileStamp fileStamp(TextView path) {
  struct stat st;
  FileStamp stamp;
  // A missing path gives the stamp as default-constructed.
  if (!statPath(path, st)) return stamp;
  stamp.exists = true;
  // Nanoseconds since the epoch, the same scale listMatches uses.
  stamp.modified = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.size = st.st_size;
  return stamp;
}

bool deleteFile(TextView path) { return ::unlink(toNativePath(path).c_str()) == 0; }

bool copyFileNoOverwrite(TextView from, TextView to) {
  if (fileExists(to)) return false;
  Bytes bytes;
  // Both results are FileErrors that test true on failure; the copy is written through
  // replaceFileBytes, so a new target gets 0666 under the umask, not the source's mode.
  if (readFileBytes(from, bytes)) return false;
  return !replaceFileBytes(to, bytes);
}

bool createDirectories(TextView path) {
  std::string native = toNativePath(path);
  // Each prefix ending at a "/" or at the end is made; starting at 1 skips the root, EEXIST is
  // ignored, and the final check fails when an existing level is not a folder.
  for (size_t i = 1; i <= native.size(); ++i) {
    if (i == native.size() || native[i] == '/') {
      std::string prefix = native.substr(0, i);
      if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
  }
  return directoryExists(path);
}

Text fullPath(TextView path) {
  // Normalises like GetFullPathNameW: no file-system lookup, case kept. A
  // path that names nothing here is given back as it is.
  if (namesNoFile(path) || posix::holdsLoneSurrogate(path)) return Text(path);
  std::string native = posix::hostForm(path);
  if (native.empty() && !path.empty()) return Text(path);
  // Any "X:" prefix is dropped, so every drive maps onto the host root.
  if (native.size() >= 2 && native[1] == ':') native = native.substr(2);
  if (native.empty() || native[0] != '/') {
    char buffer[4096];
    native = std::string(::getcwd(buffer, sizeof buffer) ? buffer : "/") + "/" + native;
  }
  std::string result;
  size_t start = 0;
  // ".." drops the last kept part but never climbs above the root; "." and empty parts are
  // skipped: "/a/b/../c/." gives "/a/c".
  while (start <= native.size()) {
    size_t end = native.find('/', start);
    if (end == std::string::npos) end = native.size();
    std::string part = native.substr(start, end - start);
    if (part == "..") {
      size_t cut = result.rfind('/');
      result = cut == std::string::npos ? "" : result.substr(0, cut);
    } else if (!part.empty() && part != ".") {
      result += "/" + part;
    }
    start = end + 1;
  }
  // A trailing separator survives: "/a/b/" gives "Z:\a\b\".
  if (!native.empty() && native.back() == '/' && !result.empty()) result += "/";
  return toWindowsPath(result.empty() ? "/" : result);
}

Text currentDirectory() {
  char buffer[4096];
  return toWindowsPath(::getcwd(buffer, sizeof buffer) ? buffer : "/");
}

bool setCurrentDirectory(TextView path) { return ::chdir(toNativePath(path).c_str()) == 0; }

Text programPath() {
  char buffer[4096];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  // When readlink fails, a fixed name under the root stands in.
  return toWindowsPath(n > 0 ? std::string(buffer, n) : "/vorn-cli");
}

Text appDataDirectory() {
  // APPDATA is read as a Windows path; without it HOME, or "/tmp" when HOME is unset, gets
  // "/.local/share" appended.
  if (const char* appData = std::getenv("APPDATA")) return fullPath(fromUtf8(appData));
  const char* home = std::getenv("HOME");
  return toWindowsPath(std::string(home ? home : "/tmp") + "/.local/share");
}

// Fixed texts; no host folder is looked up.
Text windowsDirectory() { return u"C:\\windows"; }
Text systemDirectory() { return u"C:\\windows\\system32"; }

}  // namespace vorn::platform
