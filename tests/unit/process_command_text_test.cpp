// The texts EXEC, DOSCMD and POWERSHELL build and read back.
#include <gtest/gtest.h>
#include "builtins/process/command_text.h"

namespace vorn::builtins::process {
namespace {

// Converts to UTF-8 for both the comparisons and the failure messages.
std::string u8(TextView t) { return toUtf8(t); }

TEST(ExecCommandText, WorkingFolder) {
  struct Case {
    const char16_t* command;
    const char* folder;
  } cases[] = {
      {u"notepad.exe", ""},
      {u"C:\\Tools\\run.exe arg", "C:\\Tools"},
      {u"\"C:\\Program Files\\App\\app.exe\" a.txt", "C:\\Program Files\\App"},
      {u"\"C:\\A.B\\app.exe\"", "C:\\A.B"},  // the dot inside quotes is part of the folder
      {u"C:\\app.exe", "C:\\"},
      {u"C:\\Tools\\run", "C:\\Tools"},
      {u"C:\\Tools\\run arg.txt D:\\x\\y", "C:\\Tools"},  // up to the first dot outside quotes
      {u"", ""},
  };
  // A program directly under a drive keeps its root backslash ("C:\\"), while a program without a
  // dot still ends at its last backslash.
  for (const auto& c : cases) EXPECT_EQ(u8(execWorkingFolder(c.command)), c.folder) << u8(c.command);
}

TEST(ExecCommandText, TargetNameAndExtension) {
  struct Case {
    const char16_t* command;
    const char* name;
    const char* extension;
    bool byProcess;
  } cases[] = {
      {u"notepad.exe", "NOTEPAD", ".EXE", true},
      {u"C:\\windows\\Explorer.exe", "EXPLORER", ".EXE", false},
      {u"explorer", "EXPLORER", "", false},
      {u"control desk.cpl", "CONTROL", ".CPL", false},
      {u"winhlp32 C:\\help\\x.hlp", "X", ".HLP", false},
      {u"notepad", "NOTEPAD", "", true},
      {u"\"C:\\A B\\tool.exe\"", "TOOL", ".EXE", true},
      {u"app.longext", "APP", ".LON", true},
  };
  // The target is the upper-cased last file named (for winhlp32 it is the help file), and the
  // extension is cut to a dot plus three letters; Explorer.exe is not byProcess while notepad.exe
  // is, so the name counts as well as the extension.
  for (const auto& c : cases) {
    ExecTarget target = execTarget(c.command);
    EXPECT_EQ(u8(target.name), c.name) << u8(c.command);
    EXPECT_EQ(u8(target.extension), c.extension) << u8(c.command);
    EXPECT_EQ(target.byProcess(), c.byProcess) << u8(c.command);
  }
}

TEST(ExecCommandText, ForegroundClassesByTarget) {
  struct Case {
    const char16_t* command;
    const char16_t* upperClass;
    bool accepted;
  } cases[] = {
      {u"explorer", u"CABINETWCLASS", true}, {u"explorer", u"EXPLOREWCLASS", true}, {u"explorer", u"#32770", false},
      {u"x.cpl", u"#32770", true},           {u"x.cpl", u"RUNDLL", true},           {u"x.cpl", u"IEFRAME", false},
      {u"x.hlp", u"MS_WINDOC", true},         {u"x.hlp", u"#32770", false},          {u"notepad.exe", u"NOTEPAD", false},
  };
  // The window classes are given upper-cased; an .EXE target such as notepad accepts no class at
  // all, even its own name.
  for (const auto& c : cases)
    EXPECT_EQ(acceptsForegroundClass(execTarget(c.command), c.upperClass), c.accepted)
        << u8(c.command) << " " << u8(c.upperClass);
}

TEST(DoscmdCommandText, LinesQuotesAndUnicodeSwitch) {
  struct Case {
    const char16_t* command;
    bool utf16;
    const char* line;
  } cases[] = {
      {u"dir", false, "CMD /C dir"},
      {u"dir", true, "CMD /U/C dir"},
      {u"echo hello", false, "CMD /C \"echo hello\""},
      {u"(echo a)", false, "CMD /C \"(echo a)\""},
      {u"\"\"C:\\a b\\x.exe\" arg\"", false, "CMD /C \"\"C:\\a b\\x.exe\" arg\""},
      {u"echo a\r\n  echo b  \r\n\r\n", false, "CMD /C \"echo a & echo b\""},
      {u"\r\n", false, "CMD /C "},
      {u"", false, "CMD /C "},
  };
  // A single word goes unquoted and anything with a space is quoted whole; lines are joined with "
  // & " after trimming, blank lines are dropped, and empty input leaves "CMD /C " with its
  // trailing space.
  for (const auto& c : cases) EXPECT_EQ(u8(doscmdCommandLine(c.command, c.utf16)), c.line) << u8(c.command);
}

TEST(DoscmdCommandText, OutputDecoding) {
  struct Case {
    Bytes bytes;
    bool utf16;
    Text text;
  } cases[] = {
      {"a\r\nb\r\n", false, u"a\r\nb\r\n"},
      {std::string("a\0b", 3), false, u"a b"},
      {std::string("h\0i\0\r\0\n\0", 8), true, u"hi\r\n"},
      {std::string("\xE5\x65\x2C\x67", 4), true, u"\u65E5\u672C"},  // 日本 as UTF-16LE
      {std::string("\0\0x\0", 4), true, u" x"},
      {std::string("x\0y", 3), true, u"x"},  // an odd last byte is dropped
      {"", true, u""},
  };
  // In both modes a NUL character becomes a space; UTF-16 text is read as little-endian pairs.
  for (const auto& c : cases) EXPECT_EQ(doscmdOutputText(c.bytes, c.utf16), c.text) << u8(c.text);
}

TEST(PowershellCommandText, EncodedAndPlainArguments) {
  struct Case {
    const char16_t* command;
    bool utf8;
    bool plain;
    const char* arguments;
  } cases[] = {
      {u"dir", false, false, "-EncodedCommand ZABpAHIA"},
      {u"ab", false, false, "-EncodedCommand YQBiAA=="},
      {u"a", false, false, "-EncodedCommand YQA="},
      {u"\u65E5", false, false, "-EncodedCommand 5WU="},
      {u"Get-Date", false, true, "Get-Date"},
      {u"x", true, true, "[Console]::OutputEncoding=[Text.Encoding]::UTF8;x"},
  };
  for (const auto& c : cases) {
    std::string got = u8(powershellArguments(c.command, c.utf8, c.plain));
    // Plain mode passes the text unchanged, and the utf8 flag puts the OutputEncoding statement
    // before it.
    EXPECT_EQ(got, c.arguments) << u8(c.command);
  }
  // The prefix is encoded with the command when asked for.
  std::string encoded = u8(powershellArguments(u"x", true, false));
  // rfind at position 0 checks that the text starts with this prefix, so the OutputEncoding
  // statement is encoded inside the command rather than sent ahead of it.
  EXPECT_EQ(encoded.rfind("-EncodedCommand WwBDAG8AbgBzAG8AbABlAF0A", 0), 0u) << encoded;
}

TEST(PowershellCommandText, Base64Alphabet) {
  struct Case {
    std::string bytes;
    const char* text;
  } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},  {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"\xFF\xFE\xFD", "//79"}, {std::string("\0", 1), "AA=="}};
  // The standard alphabet with "=" padding: one byte gives two characters plus "==", and three
  // 0xFF-range bytes reach the '/' characters.
  for (const auto& c : cases) EXPECT_EQ(u8(base64(c.bytes)), c.text);
}

TEST(PowershellCommandText, OutputDecoding) {
  const std::string prefix = "[Console]::OutputEncoding=[Text.Encoding]::UTF8;";
  struct Case {
    Bytes bytes;
    bool prefixSent;
    Text text;
  } cases[] = {
      {"a\nb\n", false, u"a\r\nb\r\n"},
      {"a\r\nb", false, u"a\r\nb"},
      {"\xEF\xBB\xBFhi\n", false, u"hi\r\n"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", false, u"\u65E5\u672C"},
      {std::string("x\0y", 3), false, u"x y"},
      {prefix + "ok\n", true, u"ok\r\n"},
      {prefix + "ok", false, fromUtf8(prefix) + u"ok"},
      {"\n", false, u"\r\n"},
      {"", false, u""},
  };
  // Bare LF becomes CRLF while an existing CRLF stays, a UTF-8 byte order mark and NUL characters
  // are handled, and the echoed encoding prefix is removed only when it was sent.
  for (const auto& c : cases) EXPECT_EQ(powershellOutputText(c.bytes, c.prefixSent), c.text) << c.bytes;
}

}  // namespace
}  // namespace vorn::builtins::process
