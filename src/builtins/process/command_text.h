// The texts EXEC, DOSCMD and POWERSHELL build from a script's command and
// read back from a child's output. Pure text work, the same on every build.
#pragma once
#include "platform/text.h"

namespace vorn::builtins::process {

// --- EXEC ---
// The folder the program is started in: the command up to its first "."
// outside double quotes, its folder part, every double quote removed. Empty
// when the command names no folder.
Text execWorkingFolder(TextView command);

// The program's name and extension for finding its window: the file name of
// the command without extension, upper-cased and cut at its first blank, and
// the first four characters of the extension, upper-cased (".CPL").
struct ExecTarget {
  Text name;
  Text extension;
  bool controlPanel() const { return extension == u".CPL"; }
  bool help() const { return extension == u".HLP"; }
  bool explorer() const { return name == u"EXPLORER"; }
  // The window is found by the process's own visible window.
  bool byProcess() const { return !explorer() && !controlPanel() && !help(); }
};
ExecTarget execTarget(TextView command);

// Whether the foreground window's upper-cased class is the one the target
// opens (Explorer, control panel and help windows).
bool acceptsForegroundClass(const ExecTarget& target, TextView upperClass);

// --- DOSCMD ---
// "CMD /C " (or "CMD /U/C " for UTF-16 output) and the command: its lines
// trimmed, blank ones dropped, the rest joined with " & ", and enclosed in
// double quotes when it holds a blank or "(" and does not start with two.
Text doscmdCommandLine(TextView command, bool utf16Output);

// Captured output as text: UTF-16 little-endian or the ANSI code page, each
// NUL a blank. An odd last byte of UTF-16 output is dropped.
Text doscmdOutputText(const Bytes& bytes, bool utf16Output);

// --- POWERSHELL ---
inline constexpr char16_t kUtf8OutputPrefix[] = u"[Console]::OutputEncoding=[Text.Encoding]::UTF8;";

// The arguments after "powershell ": the command, with the UTF-8 prefix when
// asked, as "-EncodedCommand " and the base64 of its UTF-16LE bytes unless
// it is to be passed as written.
Text powershellArguments(TextView command, bool utf8Output, bool passAsWritten);

// Captured output as text: UTF-8 when it is valid UTF-8, else ANSI; NULs
// become blanks, the UTF-8 prefix is removed when it was sent, a lone LF
// becomes CR LF and a leading byte order mark goes.
Text powershellOutputText(const Bytes& bytes, bool utf8PrefixSent);

// Standard base64 with "=" padding.
Text base64(std::string_view bytes);

}  // namespace vorn::builtins::process
