// GETDIR and DELETEFILE: the names in a folder, and deleting by pattern.
#include <algorithm>
#include "builtins/files/file_functions.h"
#include "builtins/files/file_messages.h"
#include "platform/collate.h"
#include "platform/directory_list.h"

namespace vorn::builtins::files {

namespace {

using platform::DirectoryEntry;

// Forward slashes become backslashes, so the separator checks below need handle only one kind.
Text withBackslashes(TextView text) {
  Text out(text);
  std::replace(out.begin(), out.end(), u'/', u'\\');
  return out;
}

// Order 1 keys on size, 2 on creation, 3 on last write; only 4 reaches the default.
int64_t orderKey(const DirectoryEntry& entry, int64_t order) {
  switch (order) {
    case 1: return entry.size;
    case 2: return entry.created;
    case 3: return entry.written;
    default: return entry.accessed;
  }
}

// The shell's logical order on the upper-cased names, then, for an order of
// 1 ... 4, by size or a file time; equal keys keep the name order.
void sortEntries(std::vector<DirectoryEntry>& entries, int64_t order) {
  // Each upper-cased name is built once and paired with a pointer into entries, which stays valid
  // because entries is not resized until the final move.
  std::vector<std::pair<Text, DirectoryEntry*>> byName;
  byName.reserve(entries.size());
  for (DirectoryEntry& entry : entries) byName.emplace_back(asciiUpper(entry.name), &entry);
  std::stable_sort(byName.begin(), byName.end(),
                   [](const auto& a, const auto& b) { return platform::compareLogical(a.first, b.first) < 0; });
  std::vector<DirectoryEntry> sorted;
  sorted.reserve(entries.size());
  for (auto& item : byName) sorted.push_back(std::move(*item.second));
  if (order >= 1 && order <= 4)
    std::stable_sort(sorted.begin(), sorted.end(), [order](const DirectoryEntry& a, const DirectoryEntry& b) {
      return orderKey(a, order) < orderKey(b, order);
    });
  entries = std::move(sorted);
}

}  // namespace

Status getdirFolder(BuiltinCall& call, Value& result) {
  // Set before any early return, so an empty folder or a failed listing leaves an empty array and
  // 0.
  call.startResultArray(ResultArray::GetdirFiles);
  result = Value::number(0);
  Text folder = withBackslashes(call.text(0));
  if (folder.empty()) return Status::ok();
  if (folder.back() != u'\\') folder += u'\\';
  const Text filter = withBackslashes(call.text(1));
  const bool folders = !filter.empty() && filter.front() == u'\\';
  // E.g. with folder "C:\Temp\": no filter or "\" gives "C:\Temp\*", "\a*" gives "C:\Temp\a*" for
  // folders, and "*.txt" gives "C:\Temp\*.txt" for files.
  Text pattern = folder + (filter.empty() || filter == u"\\" ? Text(u"*") : folders ? filter.substr(1) : filter);
  std::vector<DirectoryEntry> entries;
  if (platform::FileError error = platform::listMatches(pattern, entries)) return Status::failure(error.message);
  const bool showHidden = call.integer(2) != 0;
  // Only folders stay when the filter began with a backslash, only files otherwise; hidden entries
  // go unless argument 2 is non-zero.
  std::erase_if(entries, [&](const DirectoryEntry& entry) {
    return entry.folder != folders || (entry.hidden && !showHidden);
  });
  sortEntries(entries, call.integer(3));
  for (const DirectoryEntry& entry : entries)
    if (Status status = call.appendResult(Value::text(entry.name)); status.failed()) return status;
  result = Value::number(double(entries.size()));
  return Status::ok();
}

Status deleteFiles(BuiltinCall& call, Value& result) {
  if (call.count() > 1) return Status::uncatchable(fileMessage(FileMessage::TooManyArgument));
  const Text& pattern = call.text(0);
  // The folder keeps its final separator, e.g. "C:\Temp\*.tmp" gives "C:\Temp\"; with no separator
  // it is empty and the names are used bare.
  const size_t cut = pattern.find_last_of(u"\\/");
  const Text folder = cut == Text::npos ? Text() : pattern.substr(0, cut + 1);
  std::vector<DirectoryEntry> entries;
  bool deleted = false;
  // A listing error converts to true, so a failed listing, like an empty pattern, just returns
  // false.
  if (!pattern.empty() && !platform::listMatches(pattern, entries)) {
    // Folders, read-only and locked files fail to delete and are passed over.
    for (const DirectoryEntry& entry : entries)
      if (!entry.folder && platform::deleteFile(folder + entry.name)) deleted = true;
  }
  result = Value::boolean(deleted);
  return Status::ok();
}

}  // namespace vorn::builtins::files
