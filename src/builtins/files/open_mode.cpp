// Decoding FOPEN's mode flags.
#include "builtins/files/open_mode.h"
#include "source/text_file.h"

namespace vorn::builtins::files {

OpenMode decodeOpenMode(int64_t mode) {
  if (mode == 0) mode = kRead;
  OpenMode decoded;
  decoded.exclusive = mode & kExclusive;
  decoded.readFlag = mode & kRead;
  // F_EXCLUSIVE without F_READ still counts as reading: mode 512 gives read true but readFlag
  // false.
  decoded.read = decoded.readFlag || decoded.exclusive;
  decoded.write = mode & kWriteFlags;
  decoded.noFinalNewline = mode & kNoFinalNewline;
  decoded.tab = mode & kTab;
  return decoded;
}

int writeCodeFor(int64_t mode, int detected) {
  int code = 0;
  // Plain F_WRITE keeps the encoding the read found, or the automatic code when nothing was read;
  // e.g. mode 4 + 64 = 68 ends as UTF-16.
  if (mode & kWrite) code = detected == 0 ? kEncodingAuto : detected;
  // Checked in this order; the last that applies wins.
  if (mode & kWriteAnsi) code = kEncodingAnsi;
  if (mode & kWriteUtf8) code = kEncodingUtf8;
  if (mode & kWriteUtf8Bom) code = kEncodingUtf8Bom;
  if (mode & kWriteUtf16) code = kEncodingUtf16;
  return code;
}

}  // namespace vorn::builtins::files
