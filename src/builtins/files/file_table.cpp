// The open-file table and its slots.
#include "builtins/files/file_table.h"

namespace vorn::builtins::files {

void FileSlot::release() {
  path.clear();
  writeCode = 0;
  noFinalNewline = exclusive = tab = false;
  // Swapping with an empty list gives back the lines' memory, which clear() would keep allocated.
  Lines().swap(lines);
  stream.close();
  forgetField();
  csvPosition = FieldPosition();
}

// IDs are 1-based: ID 1 is slots_[0] and ID 64 is slots_[63].
FileSlot* FileTable::Locked::slot(int64_t id) {
  if (id < 1 || id > kFileSlots) return nullptr;
  return &table_.slots_[static_cast<size_t>(id - 1)];
}

int64_t FileTable::Locked::firstFree() const {
  for (size_t i = 0; i < table_.slots_.size(); ++i)
    if (!table_.slots_[i].inUse()) return static_cast<int64_t>(i) + 1;
  return 0;
}

void FileTable::releaseAll() {
  // Takes the same mutex as Locked, so no file function runs while the slots are freed.
  std::lock_guard<std::mutex> guard(mutex_);
  for (FileSlot& slot : slots_) slot.release();
}

FileTable& fileTable() {
  static FileTable table;
  return table;
}

}  // namespace vorn::builtins::files
