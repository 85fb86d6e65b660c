/*
 * Builds the command texts for EXEC, DOSCMD and POWERSHELL and turns a child's captured output
 * back into text, using only text operations. EXEC splits its command into a working folder and a
 * target name and extension; the name and extension pick how the window is found. DOSCMD joins the
 * command's lines into one CMD command line, and POWERSHELL encodes its command as base64 of
 * UTF-16LE. Both output readers turn NULs into blanks.
 */
#include "builtins/process/command_text.h"
#include "platform/codepage.h"

namespace vorn::builtins::process {

namespace {

// The colon counts as a separator, so "C:app" splits after the drive.
bool isSeparator(char16_t c) { return c == u'\\' || c == u'/' || c == u':'; }

// Position just after the last folder separator, 0 when there is none.
size_t fileNameStart(TextView path) {
  // Scans backward. Example: "C:\Tools\a.exe" gives 9, leaving "a.exe".
  for (size_t i = path.size(); i > 0; --i)
    if (isSeparator(path[i - 1])) return i;
  return 0;
}

Text upper(TextView text) { return asciiUpper(text); }

void replaceNuls(Text& text) {
  for (char16_t& c : text)
    if (c == 0) c = u' ';
}

}  // namespace

// A dot inside double quotes does not end the program part. Example: C:\Tools\app.exe /x is cut at
// ".exe", leaving "C:\Tools\app", and the result is "C:\Tools".
Text execWorkingFolder(TextView command) {
  bool quoted = false;
  size_t end = command.size();
  for (size_t i = 0; i < command.size(); ++i) {
    if (command[i] == u'"') quoted = !quoted;
    else if (command[i] == u'.' && !quoted) {
      end = i;
      break;
    }
  }
  TextView program = command.substr(0, end);
  size_t start = fileNameStart(program);
  Text folder;
  for (char16_t c : program.substr(0, start))
    if (c != u'"') folder.push_back(c);
  // "C:\" keeps its separator; "C:\Tools\" loses it.
  if (folder.size() > 1 && (folder.back() == u'\\' || folder.back() == u'/') && folder[folder.size() - 2] != u':')
    folder.pop_back();
  return folder;
}

// The file name is taken after the last separator of the whole command, arguments included.
// Example: C:\Win\control.exe desk.cpl gives the name "CONTROL.EXE" (the stem is cut at its first
// blank) and the extension ".CPL".
ExecTarget execTarget(TextView command) {
  TextView file = command.substr(fileNameStart(command));
  size_t dot = file.rfind(u'.');
  TextView stem = dot == TextView::npos ? file : file.substr(0, dot);
  TextView extension = dot == TextView::npos ? TextView() : file.substr(dot);
  ExecTarget target;
  size_t blank = stem.find(u' ');
  target.name = upper(blank == TextView::npos ? stem : stem.substr(0, blank));
  Text name;
  for (char16_t c : target.name)
    if (c != u'"') name.push_back(c);
  target.name = name;
  target.extension = upper(extension.substr(0, 4));
  return target;
}

bool acceptsForegroundClass(const ExecTarget& target, TextView upperClass) {
  // Explorer is checked before the control panel and help extensions; any other target accepts no
  // class.
  if (target.explorer())
    return upperClass == u"EXPLOREWCLASS" || upperClass == u"IEFRAME" || upperClass == u"CABINETWCLASS";
  if (target.controlPanel()) return upperClass == u"RUNDLL" || upperClass == u"#32770" || upperClass == u"CABINETWCLASS";
  if (target.help()) return upperClass == u"MS_WINDOC";
  return false;
}

// The loop also runs on the text after a final CR LF, where the empty line is dropped. Example:
// "cd x\r\n\r\n dir " becomes cd x & dir, which holds a blank, so the line is CMD /C "cd x & dir".
Text doscmdCommandLine(TextView command, bool utf16Output) {
  Text joined;
  size_t from = 0;
  while (from <= command.size()) {
    size_t end = command.find(u"\r\n", from);
    TextView line = trim(command.substr(from, end == TextView::npos ? TextView::npos : end - from));
    if (!line.empty()) {
      if (!joined.empty()) joined += u" & ";
      joined += line;
    }
    if (end == TextView::npos) break;
    from = end + 2;
  }
  const bool startsWithTwoQuotes = joined.size() >= 2 && joined[0] == u'"' && joined[1] == u'"';
  if (!startsWithTwoQuotes && joined.find_first_of(u" (") != Text::npos) joined = u"\"" + joined + u"\"";
  return (utf16Output ? u"CMD /U/C "_t : u"CMD /C "_t) + joined;
}

Text doscmdOutputText(const Bytes& bytes, bool utf16Output) {
  Text text;
  if (utf16Output) {
    text.reserve(bytes.size() / 2);
    // Each pair of bytes is read low byte first.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      text.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
  } else {
    text = platform::decodeAnsi(bytes);
  }
  replaceNuls(text);
  return text;
}

Text base64(std::string_view bytes) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  Text out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // Full three-byte groups give four characters each; a remainder of 1 or 2 bytes is padded.
  // Examples: "M" gives "TQ==" and "Ma" gives "TWE=".
  for (; i + 2 < bytes.size(); i += 3) {
    uint32_t v = (static_cast<uint8_t>(bytes[i]) << 16) | (static_cast<uint8_t>(bytes[i + 1]) << 8) |
                 static_cast<uint8_t>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out.push_back(static_cast<char16_t>(kAlphabet[(v >> shift) & 63]));
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    out.push_back(static_cast<char16_t>(kAlphabet[(v >> 18) & 63]));
    out.push_back(static_cast<char16_t>(kAlphabet[(v >> 12) & 63]));
    out.push_back(rest == 2 ? static_cast<char16_t>(kAlphabet[(v >> 6) & 63]) : u'=');
    out.push_back(u'=');
  }
  return out;
}

Text powershellArguments(TextView command, bool utf8Output, bool passAsWritten) {
  Text full = utf8Output ? Text(kUtf8OutputPrefix) + Text(command) : Text(command);
  if (passAsWritten) return full;
  std::string bytes;
  bytes.reserve(full.size() * 2);
  // Each UTF-16 unit is written low byte first, giving the UTF-16LE bytes that -EncodedCommand
  // decodes.
  for (char16_t c : full) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return u"-EncodedCommand "_t + base64(bytes);
}

Text powershellOutputText(const Bytes& bytes, bool utf8PrefixSent) {
  Text text = isValidUtf8(bytes) ? fromUtf8(bytes) : platform::decodeAnsi(bytes);
  replaceNuls(text);
  if (utf8PrefixSent) {
    const TextView prefix = kUtf8OutputPrefix;
    // Searching again from the same place after each erase removes every occurrence of the prefix,
    // including back-to-back ones.
    for (size_t at = text.find(prefix); at != Text::npos; at = text.find(prefix, at)) text.erase(at, prefix.size());
  }
  Text lines;
  lines.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A CR is inserted only before an LF that has none, so existing CR LF pairs stay single.
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) lines.push_back(u'\r');
    lines.push_back(text[i]);
  }
  if (!lines.empty() && lines[0] == 0xFEFF) lines.erase(0, 1);
  return lines;
}

}  // namespace vorn::builtins::process
