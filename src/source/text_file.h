// Reading and writing whole text files in the encodings scripts, settings and
// the file functions share, identified by their encoding codes.
#pragma once
#include <vector>
#include "platform/files.h"
#include "platform/text.h"

namespace vorn {

using Lines = std::vector<Text>;

enum Encoding : int {
  kEncodingAuto = 4,      // read: ANSI; write: ANSI when lossless, else UTF-8
  kEncodingAnsi = 8,
  kEncodingUtf8 = 16,     // without byte order mark
  kEncodingUtf8Bom = 32,
  kEncodingUtf16 = 64,    // little-endian with byte order mark
};

bool isEncodingCode(int code);

// Splits at CR LF, CR or LF; a final line break makes no extra empty line.
void splitTextLines(TextView text, Lines& lines);

// Detects the encoding by byte order mark, then by valid UTF-8 holding at
// least one multi-byte sequence, else ANSI; splits at CR LF, CR or LF. A final
// line break makes no extra empty line.
Encoding decodeText(std::string_view bytes, Lines& lines);

// Joins the lines with CR LF (also after the last one unless
// `finalLineBreak` is false). With kEncodingAuto, `used` tells which encoding
// was chosen.
Bytes encodeText(const Lines& lines, Encoding encoding, bool finalLineBreak = true,
                 Encoding* used = nullptr);

struct TextFileStatus {
  bool failed = false;
  Encoding encoding = kEncodingAuto;
  platform::FileError error;  // the last failure, when failed
};

// Three attempts 100 ms apart, pumping messages in between; an out-of-memory
// failure is not retried.
TextFileStatus readTextFile(TextView path, Lines& lines);
TextFileStatus writeTextFile(TextView path, const Lines& lines, Encoding encoding,
                             bool finalLineBreak = true);

}  // namespace vorn
