// File-system seam on the host build.
#include "platform/files.h"
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/posix/paths.h"

namespace vorn::platform {

using posix::toNativePath;
using posix::toWindowsPath;

namespace {

FileError errorFromErrno(int code) {
  FileError error;
  switch (code) {
    case ENOENT:
    case ENOTDIR: error.kind = FileFailure::NotFound; break;
    case EACCES:
    case EPERM:
    case EISDIR: error.kind = FileFailure::Denied; break;
    case ENOMEM: error.kind = FileFailure::OutOfMemory; break;
    default: error.kind = FileFailure::Other; break;
  }
  error.message = fromUtf8(std::strerror(code));
  return error;
}

bool statPath(TextView path, struct stat& st) {
  return ::stat(toNativePath(path).c_str(), &st) == 0;
}

}  // namespace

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
  if (S_ISDIR(st.st_mode)) return errorFromErrno(EISDIR);
  FILE* file = std::fopen(native.c_str(), "rb");
  if (!file) return errorFromErrno(errno);
  out.clear();
  try {
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, n);
  } catch (const std::bad_alloc&) {
    std::fclose(file);
    return errorFromErrno(ENOMEM);
  }
  bool failed = std::ferror(file);
  std::fclose(file);
  return failed ? errorFromErrno(EIO) : FileError{};
}

FileError writeFileBytes(TextView path, std::string_view bytes) {
  FILE* file = std::fopen(toNativePath(path).c_str(), "wb");
  if (!file) return errorFromErrno(errno);
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = (std::fclose(file) == 0) && ok;
  return ok ? FileError{} : errorFromErrno(errno ? errno : EIO);
}

FileStamp fileStamp(TextView path) {
  struct stat st;
  FileStamp stamp;
  if (!statPath(path, st)) return stamp;
  stamp.exists = true;
  stamp.modified = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.size = st.st_size;
  return stamp;
}

bool deleteFile(TextView path) { return ::unlink(toNativePath(path).c_str()) == 0; }

bool copyFileNoOverwrite(TextView from, TextView to) {
  if (fileExists(to)) return false;
  Bytes bytes;
  if (readFileBytes(from, bytes)) return false;
  return !writeFileBytes(to, bytes);
}

bool createDirectories(TextView path) {
  std::string native = toNativePath(path);
  for (size_t i = 1; i <= native.size(); ++i) {
    if (i == native.size() || native[i] == '/') {
      std::string prefix = native.substr(0, i);
      if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
  }
  return directoryExists(path);
}

Text fullPath(TextView path) {
  // Normalises like GetFullPathNameW: no file-system lookup, case kept.
  std::string native = toUtf8(path);
  for (auto& c : native)
    if (c == '\\') c = '/';
  if (native.size() >= 2 && native[1] == ':') native = native.substr(2);
  if (native.empty() || native[0] != '/') {
    char buffer[4096];
    native = std::string(::getcwd(buffer, sizeof buffer) ? buffer : "/") + "/" + native;
  }
  std::string result;
  size_t start = 0;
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
  return toWindowsPath(n > 0 ? std::string(buffer, n) : "/vorn-cli");
}

Text appDataDirectory() {
  if (const char* appData = std::getenv("APPDATA")) return fullPath(fromUtf8(appData));
  const char* home = std::getenv("HOME");
  return toWindowsPath(std::string(home ? home : "/tmp") + "/.local/share");
}

Text windowsDirectory() { return u"C:\\windows"; }
Text systemDirectory() { return u"C:\\windows\\system32"; }

}  // namespace vorn::platform
