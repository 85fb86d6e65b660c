// The table of 64 open files the file functions share. One table serves the
// engine (one per process), the main script and every script thread: the
// five file functions hold its lock from the start to the end of their work,
// so an ID opened on one thread works on another.
//
// Each open file keeps its whole content in memory as a list of lines;
// FCLOSE writes the list back. Nothing else touches the file in between,
// unless the script asked for exclusive access, when the file stays open
// (and closed to every other process) until FCLOSE.
#pragma once
#include <array>
#include <cstdint>
#include <mutex>
#include "builtins/files/csv_fields.h"
#include "platform/open_file.h"
#include "source/text_file.h"

namespace vorn::builtins::files {

constexpr int64_t kFileSlots = 64;
// The path of a slot in use without a file: an in-memory line buffer that
// FCLOSE never writes.
inline constexpr TextView kMemoryBuffer = u";";

struct FileSlot {
  Text path;                   // empty: the slot is free
  int writeCode = 0;           // 0: not writable; else the encoding code FCLOSE writes with
  bool noFinalNewline = false;
  bool exclusive = false;
  bool tab = false;
  Lines lines;
  platform::OpenFile stream;   // held only for exclusive access

  // Where the last field read on `csvLine` stopped, for reading the next
  // column without cutting the line again. Keyed by the quote mode too: a
  // rest cut with quotes honoured is wrong when they are not.
  int64_t csvLine = -1;
  int64_t csvQuoteMode = 0;
  FieldPosition csvPosition;

  bool inUse() const { return !path.empty(); }
  char16_t separator() const { return tab ? u'\t' : u','; }
  void forgetField() { csvLine = -1; }
  // Frees the slot: nothing is written.
  void release();
};

class FileTable {
 public:
  // The table with its lock held; slots are reached only through it.
  class Locked {
   public:
    explicit Locked(FileTable& table) : lock_(table.mutex_), table_(table) {}
    // The slot of an ID in 1 ... 64, in use or not; null for any other ID.
    FileSlot* slot(int64_t id);
    // The ID of the lowest free slot, 0 when every slot is in use.
    int64_t firstFree() const;

   private:
    std::unique_lock<std::mutex> lock_;
    FileTable& table_;
  };

  Locked lock() { return Locked(*this); }
  // Frees every slot without writing: the end of a run.
  void releaseAll();

 private:
  std::mutex mutex_;
  std::array<FileSlot, kFileSlots> slots_;
};

FileTable& fileTable();

}  // namespace vorn::builtins::files
