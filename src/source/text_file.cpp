// Encoding detection, decoding, encoding and the retrying file access.
#include "source/text_file.h"
#include <cstring>
#include "platform/clock.h"
#include "platform/codepage.h"

namespace vorn {

namespace {

// Reads and writes whole text files as lists of lines. decodeText picks the encoding from a byte
// order mark, then from valid UTF-8 holding a multi-byte sequence, else the ANSI code page, and
// splitTextLines cuts the result; encodeText joins the lines with CR LF and encodes them.
// readTextFile and writeTextFile wrap the platform file calls in withRetries, which makes up to
// kAttempts tries and keeps only the last error.
constexpr int kAttempts = 3;
constexpr unsigned kRetryPauseMs = 100;

}  // namespace

// A CR directly followed by LF skips the LF, so "a CR LF CR LF b" gives "a", an empty line and
// "b"; a final break leaves start at the end and adds nothing, and an empty text gives no lines.
void splitTextLines(TextView text, Lines& lines) {
  lines.clear();
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
}

namespace {

// Little-endian, low byte first; an odd trailing byte is dropped by the halved size.
Text decodeUtf16(std::string_view bytes) {
  // Copied as raw code units: lone surrogates survive.
  Text text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                    (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return text;
}

Text joinLines(const Lines& lines, bool finalLineBreak) {
  size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  Text text;
  text.reserve(size);
  for (size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    if (finalLineBreak || i + 1 < lines.size()) text += u"\r\n";
  }
  return text;
}

// Not found and out of memory end the loop at once, and the pause comes only between tries; on
// success the status carries the error value that tested false.
template <typename Attempt>
TextFileStatus withRetries(Attempt attempt) {
  TextFileStatus status;
  for (int i = 0; i < kAttempts; ++i) {
    status.error = attempt();
    if (!status.error) return status;
    if (status.error.kind == platform::FileFailure::NotFound ||
        status.error.kind == platform::FileFailure::OutOfMemory)
      break;
    if (i + 1 < kAttempts) platform::waitPumping(kRetryPauseMs);
  }
  status.failed = true;
  return status;
}

}  // namespace

bool isEncodingCode(int code) {
  return code == kEncodingAuto || code == kEncodingAnsi || code == kEncodingUtf8 ||
         code == kEncodingUtf8Bom || code == kEncodingUtf16;
}

Encoding decodeText(std::string_view bytes, Lines& lines) {
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") {
    splitTextLines(decodeUtf16(bytes.substr(2)), lines);
    return kEncodingUtf16;
  }
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    splitTextLines(fromUtf8(bytes.substr(3)), lines);
    return kEncodingUtf8Bom;
  }
  bool multiByte = false;
  // Pure ASCII is valid UTF-8 without a multi-byte sequence, so it falls through to ANSI and is
  // reported as kEncodingAuto.
  if (isValidUtf8(bytes, &multiByte) && multiByte) {
    splitTextLines(fromUtf8(bytes), lines);
    return kEncodingUtf8;
  }
  splitTextLines(platform::decodeAnsi(bytes), lines);
  return kEncodingAuto;
}

Bytes encodeText(const Lines& lines, Encoding encoding, bool finalLineBreak, Encoding* used) {
  Text text = joinLines(lines, finalLineBreak);
  Bytes out;
  // With kEncodingAuto an ANSI result returns here, while the UTF-8 fallback goes on to the
  // default branch below.
  if (encoding == kEncodingAuto) {
    // Decided on the whole text: one unrepresentable character anywhere makes
    // the file UTF-8.
    encoding = platform::encodeAnsi(text, out) ? kEncodingAnsi : kEncodingUtf8;
    if (used) *used = encoding;
    if (encoding == kEncodingAnsi) return out;
  }
  if (used) *used = encoding;
  switch (encoding) {
    case kEncodingUtf16:
      out.assign("\xFF\xFE", 2);
      out.resize(2 + text.size() * 2);
      for (size_t i = 0; i < text.size(); ++i) {
        out[2 + 2 * i] = static_cast<char>(text[i] & 0xFF);
        out[3 + 2 * i] = static_cast<char>(text[i] >> 8);
      }
      return out;
    case kEncodingUtf8Bom: return "\xEF\xBB\xBF" + toUtf8(text);
    case kEncodingAnsi: platform::encodeAnsi(text, out); return out;
    default: return toUtf8(text);
  }
}

TextFileStatus readTextFile(TextView path, Lines& lines) {
  Bytes bytes;
  TextFileStatus status = withRetries([&] { return platform::readFileBytes(path, bytes); });
  if (status.failed) {
    lines.clear();
    return status;
  }
  // Running out of memory while decoding becomes an ordinary failed status with no lines.
  try {
    status.encoding = decodeText(bytes, lines);
  } catch (const std::bad_alloc&) {
    lines.clear();
    status.failed = true;
    status.error = {platform::FileFailure::OutOfMemory, u"Out Of Memory"};
  }
  return status;
}

TextFileStatus writeTextFile(TextView path, const Lines& lines, Encoding encoding,
                             bool finalLineBreak) {
  Encoding used = encoding;
  Bytes bytes = encodeText(lines, encoding, finalLineBreak, &used);
  // The encoding used is reported even when writing failed.
  TextFileStatus status = withRetries([&] { return platform::replaceFileBytes(path, bytes); });
  status.encoding = used;
  return status;
}

}  // namespace vorn
