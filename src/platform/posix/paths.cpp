// Windows path to POSIX path mapping for the host build.
#include "platform/posix/paths.h"
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "platform/files.h"
#include "platform/path_text.h"

namespace vorn::platform::posix {

namespace {

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Finds `name` in `directory` without regard to ASCII case; returns the name
// as stored, or `name` itself when nothing matches.
std::string matchComponent(const std::string& directory, const std::string& name) {
  std::string candidate = directory == "/" ? "/" + name : directory + "/" + name;
  if (exists(candidate)) return name;
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return name;
  std::string found = name;
  Text wanted = fromUtf8(name);
  while (dirent* entry = ::readdir(dir)) {
    if (equalsIgnoreAsciiCase(fromUtf8(entry->d_name), wanted)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

bool holdsLoneSurrogate(TextView path) {
  for (size_t i = 0; i < path.size(); ++i) {
    const char16_t c = path[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < path.size() && path[i + 1] >= 0xDC00 && path[i + 1] <= 0xDFFF) {
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

std::string hostForm(TextView windowsPath) {
  std::string path = toUtf8(windowsPath);
  for (auto& c : path)
    if (c == '\\') c = '/';
  // "\\?\C:\x" and "\\.\C:\x" name C:\x; any other path starting with two
  // separators names a network share, which the host has none of: it must not
  // become the local folder of the same name.
  if (path.size() >= 2 && path[0] == '/' && path[1] == '/') {
    const bool local = path.size() >= 6 && (path[2] == '?' || path[2] == '.') && path[3] == '/' &&
                       std::isalpha(static_cast<unsigned char>(path[4])) && path[5] == ':';
    return local ? path.substr(4) : std::string();
  }
  return path;
}

std::string toNativePath(TextView windowsPath) {
  if (namesNoFile(windowsPath) || holdsLoneSurrogate(windowsPath)) return {};
  std::string path = hostForm(windowsPath);
  if (path.empty() && !windowsPath.empty()) return {};
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    path = path.substr(2);
  if (path.empty() || path[0] != '/') {
    char buffer[4096];
    std::string cwd = ::getcwd(buffer, sizeof buffer) ? buffer : "/";
    path = cwd + "/" + path;
  }
  // Normalise components, then match each against the file system.
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result = "/";
  for (const auto& part : parts) {
    std::string matched = matchComponent(result, part);
    result += (result == "/" ? "" : "/") + matched;
  }
  return result;
}

Text toWindowsPath(const std::string& nativePath) {
  Text out = u"Z:" + fromUtf8(nativePath);
  for (auto& c : out)
    if (c == u'/') c = u'\\';
  if (out == u"Z:") out = u"Z:\\";
  return out;
}

}  // namespace vorn::platform::posix
