// Folder listing on the host: the folder is found without regard to case,
// names match the pattern's "*" and "?" without regard to ASCII case, and
// names starting with "." count as hidden (as Wine shows them).
#include "platform/directory_list.h"
#include <dirent.h>
#include <sys/stat.h>
#include "platform/path_text.h"
#include "platform/posix/paths.h"

namespace vorn::platform {

namespace {

bool matches(TextView pattern, TextView name) {
  // Iterative wildcard match with one backtrack point: linear in practice.
  size_t p = 0, n = 0, starP = TextView::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || asciiUpper(pattern[p]) == asciiUpper(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (starP != TextView::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

int64_t nanoseconds(const struct timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }

}  // namespace

FileError listMatches(TextView pattern, std::vector<DirectoryEntry>& out) {
  out.clear();
  // The folder part alone may be free of the NUL: the whole pattern names nothing.
  if (namesNoFile(pattern)) return {};
  size_t cut = pattern.find_last_of(u"\\/");
  Text folder = cut == TextView::npos ? Text(u".") : Text(pattern.substr(0, cut + 1));
  Text namePattern(cut == TextView::npos ? pattern : pattern.substr(cut + 1));
  // "*.*" also matches names without a period, as on Windows.
  Text withoutDotStar;
  if (namePattern.size() >= 2 && namePattern.compare(namePattern.size() - 2, 2, u".*") == 0)
    withoutDotStar = namePattern.substr(0, namePattern.size() - 2);
  std::string native = posix::toNativePath(folder);
  DIR* dir = ::opendir(native.c_str());
  if (!dir) return {};
  while (dirent* item = ::readdir(dir)) {
    Text name = fromUtf8(item->d_name);
    if (name == u"." || name == u"..") continue;
    if (!matches(namePattern, name) && !(!withoutDotStar.empty() && matches(withoutDotStar, name))) continue;
    struct stat st;
    if (::stat((native + "/" + item->d_name).c_str(), &st) != 0) continue;
    DirectoryEntry entry;
    entry.name = std::move(name);
    entry.folder = S_ISDIR(st.st_mode);
    entry.hidden = item->d_name[0] == '.';
    entry.size = entry.folder ? 0 : int64_t(st.st_size);
    entry.created = nanoseconds(st.st_ctim);
    entry.written = nanoseconds(st.st_mtim);
    entry.accessed = nanoseconds(st.st_atim);
    out.push_back(std::move(entry));
  }
  ::closedir(dir);
  return {};
}

}  // namespace vorn::platform
