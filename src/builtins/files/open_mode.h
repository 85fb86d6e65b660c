// FOPEN's mode argument: the F_* flags, added together, decoded into what
// the open does and which encoding FCLOSE writes.
#pragma once
#include <cstdint>

namespace vorn::builtins::files {

enum OpenFlag : int64_t {
  kExists = 1,
  kRead = 2,
  kWrite = 4,
  kWriteAnsi = 8,
  kWriteUtf8 = 16,
  kWriteUtf8Bom = 32,
  kWriteUtf16 = 64,
  kNoFinalNewline = 128,
  kTab = 256,
  kExclusive = 512,
};

constexpr int64_t kWriteFlags = kWrite | kWriteAnsi | kWriteUtf8 | kWriteUtf8Bom | kWriteUtf16;

// Line and column selectors of FGET and FPUT.
constexpr int64_t kLineCount = -1;  // F_LINECOUNT
constexpr int64_t kAllText = -2;    // F_ALLTEXT
constexpr int64_t kInsert = -1;     // F_INSERT, as a column

struct OpenMode {
  bool read = false;       // F_READ or F_EXCLUSIVE: an existing file is opened
  bool readFlag = false;   // F_READ itself
  bool write = false;      // some write flag
  bool exclusive = false;
  bool noFinalNewline = false;
  bool tab = false;

  // Neither read nor write: FOPEN refuses the mode.
  bool valid() const { return read || write; }
};

// Mode 0 counts as F_READ. Exactly F_EXISTS is the existence test and never
// reaches here.
OpenMode decodeOpenMode(int64_t mode);

// The encoding code FCLOSE writes with, from the code the read detected (0
// when nothing was read): 0 for a file not to be written.
int writeCodeFor(int64_t mode, int detected);

}  // namespace vorn::builtins::files
