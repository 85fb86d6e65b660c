// FOPEN and FCLOSE: open modes, encodings written back, the slot limit,
// exclusive access and failures that must leave files as they were.
#include <gtest/gtest.h>
#include <optional>
#include "builtins/files/file_functions.h"
#include "builtins/files/file_table.h"
#include "builtins_fixture.h"
#include "files_test_support.h"
#include "language_guard.h"
#include "platform/codepage.h"
#include "platform/open_file.h"

namespace vorn::testing {
namespace {

using namespace std::string_literals;

// One row of the round-trip table: the file's starting bytes or its absence, the mode text given
// to FOPEN, the values written one FPUT each, and the exact bytes expected on disk after FCLOSE.
struct RoundTrip {
  const char* name;
  std::optional<std::string> before;  // none: the file does not exist
  const char* mode;
  std::vector<const char*> appended;  // FPUT(ID, value) each
  // Compared byte for byte with the file after FCLOSE, so it includes any byte order mark, every
  // CR LF and the presence or lack of a final line end.
  std::string after;
};

// Adds nothing of its own; q, fmt, quoted, text, number, remove and scratch all come from
// FileFunctionsTest, which frees every slot before and after each test.
class FileOpenClose : public FileFunctionsTest {};

// Builds the bytes of a little-endian UTF-16 file: the FF FE byte order mark, then each code unit
// low byte first, so u"a" gives FF FE 61 00.
std::string utf16(const std::u16string& text) {
  std::string out = "\xFF\xFE";
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

TEST_F(FileOpenClose, EveryModeAndEncodingRoundTrips) {
  const std::string ja = "\xE6\x97\xA5\xE6\x9C\xAC";  // 日本 in UTF-8
  // The bytes expected for Japanese text depend on the system's ANSI code page, so the last two
  // rows choose their expectation from this flag.
  const bool cp932 = platform::ansiCodePage() == 932;
  // The s suffix keeps the embedded zero bytes of UTF-16 content, which a plain C string would cut
  // short. Rows opened with F_READ + F_WRITE start from the existing lines and append, and FCLOSE
  // writes back in the encoding found on reading. With F_WRITE alone nothing is read, so a UTF-16
  // file is replaced by plain text.
  const RoundTrip cases[] = {
      {"write creates", std::nullopt, "F_WRITE", {"a", "b"}, "a\r\nb\r\n"},
      {"write replaces unread", "old\r\n", "F_WRITE", {"a"}, "a\r\n"},
      {"no final newline", std::nullopt, "F_WRITE + F_NOCR", {"a", "b"}, "a\r\nb"},
      {"read+write appends", "x\r\ny\r\n", "F_READ + F_WRITE", {"z"}, "x\r\ny\r\nz\r\n"},
      {"ansi", std::nullopt, "F_WRITE1", {"abc"}, "abc\r\n"},
      {"utf-8", std::nullopt, "F_WRITE8", {"a\xC3\xA9"}, "a\xC3\xA9\r\n"},
      {"utf-8 bom", std::nullopt, "F_WRITE8B", {"a"}, "\xEF\xBB\xBF" "a\r\n"},
      {"utf-16", std::nullopt, "F_WRITE16", {"a", "b"}, utf16(u"a\r\nb\r\n")},
      {"utf-16 no final newline", std::nullopt, "F_WRITE16 + F_NOCR", {"a", "b"}, utf16(u"a\r\nb")},
      {"utf-16 kept on read+write", "\xFF\xFE" "a\0\r\0\n\0"s, "F_READ + F_WRITE", {"b"}, utf16(u"a\r\nb\r\n")},
      {"utf-16 without final newline read", "\xFF\xFE" "a\0"s, "F_READ + F_WRITE", {"b"}, utf16(u"a\r\nb\r\n")},
      {"utf-8 bom kept", "\xEF\xBB\xBF" "a\r\n", "F_READ + F_WRITE", {"b"}, "\xEF\xBB\xBF" "a\r\nb\r\n"},
      {"utf-8 kept", "\xC3\xA9\r\n", "F_READ + F_WRITE", {"b"}, "\xC3\xA9\r\nb\r\n"},
      {"utf-16 not read with write only", "\xFF\xFE" "a\0"s, "F_WRITE", {"b"}, "b\r\n"},
      {"last encoding flag wins", std::nullopt, "F_WRITE8 + F_WRITE16", {"a"}, utf16(u"a\r\n")},
      {"automatic choice of Japanese", std::nullopt, "F_WRITE", {ja.c_str()},
       cp932 ? std::string("\x93\xFA\x96\x7B\r\n") : ja + "\r\n"},
      {"Japanese ANSI read back", cp932 ? "\x93\xFA\x96\x7B\r\n" : "\xE6\x97\xA5\xE6\x9C\xAC\r\n",
       "F_READ + F_WRITE", {"b"}, cp932 ? std::string("\x93\xFA\x96\x7B\r\nb\r\n") : ja + "\r\nb\r\n"},
  };
  // Each row starts clean: the file is removed, and written again only when the row gives starting
  // bytes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's remove ignores errors, so a file that is already missing is no problem.
    remove(u"t.txt");
    if (c.before) scratch.write(u"t.txt", *c.before);
    // number() yields -999 for a non-numeric result, so this assertion catches both a refused open
    // (-1) and a result that is no number at all.
    double id = number(run("FOPEN(" + q("t.txt") + ", " + c.mode + ")"));
    ASSERT_GE(id, 1) << lastReport();
    // quoted only adds the script's double quotes, so multi-byte UTF-8 values reach FPUT
    // unchanged.
    for (const char* value : c.appended) run("FPUT(" + fmt(id) + ", " + quoted(value) + ")");
    EXPECT_EQ(text(run("FCLOSE(" + fmt(id) + ")")), "True");
    EXPECT_EQ(scratch.read(u"t.txt"), c.after);
  }
  // Reports are gathered over the whole loop; this single check covers every row.
  EXPECT_TRUE(reports.empty()) << lastReport();
}

// FOPEN with no mode opens for reading only, and FCLOSE must then leave the file's bytes
// untouched.
TEST_F(FileOpenClose, ReadOnlyOpenNeverWrites) {
  scratch.write(u"t.txt", "a\r\nb");  // no final newline: a rewrite would add one
  double id = number(run("FOPEN(" + q("t.txt") + ")"));
  ASSERT_GE(id, 1);
  EXPECT_EQ(text(run("FGET(" + fmt(id) + ", 2)")), "b");
  EXPECT_EQ(text(run("FCLOSE(" + fmt(id) + ")")), "True");
  EXPECT_EQ(scratch.read(u"t.txt"), "a\r\nb");
}

// F_EXISTS answers True or False without taking a slot. A trailing backslash asks about a folder,
// so "sub\" is True while "sub" and "there.txt\" are False. Opening a missing file, a folder or an
// empty name for reading gives -1.
TEST_F(FileOpenClose, OpenResults) {
  scratch.write(u"there.txt", "x\r\n");
  scratch.write(u"sub\\inner.txt", "x\r\n");
  struct Case {
    std::string call;
    std::string result;
  } cases[] = {
      {"FOPEN(" + q("there.txt") + ", F_EXISTS)", "True"},
      {"FOPEN(" + q("missing.txt") + ", F_EXISTS)", "False"},
      {"FOPEN(" + q("sub\\") + ", F_EXISTS)", "True"},
      {"FOPEN(" + q("there.txt\\") + ", F_EXISTS)", "False"},
      {"FOPEN(" + q("sub") + ", F_EXISTS)", "False"},
      {"FOPEN(\"\", F_EXISTS)", "False"},
      {"FOPEN(" + q("missing.txt") + ", F_READ)", "-1"},
      {"FOPEN(" + q("sub") + ", F_READ)", "-1"},
      {"FOPEN(" + q("sub") + ", F_READ + F_WRITE)", "-1"},
      {"FOPEN(\"\", F_READ)", "-1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text(run(c.call)), c.result) << c.call;
    // Each of these answers is silent: no call may leave a report.
    EXPECT_TRUE(reports.empty()) << c.call << ": " << lastReport();
  }
  // Slots count from 1, so a first free slot of 1 shows that none of the calls kept one.
  EXPECT_EQ(builtins::files::fileTable().lock().firstFree(), 1) << "no slot taken";
}

// F_EXISTS mixed with another flag is not the existence test; the file is opened and gets slot 1.
TEST_F(FileOpenClose, ExistsTestOnlyForTheExactMode) {
  scratch.write(u"there.txt", "x\r\n");
  EXPECT_EQ(text(run("FOPEN(" + q("there.txt") + ", F_EXISTS + F_READ)")), "1");
}

// Read plus write on a missing file opens an empty buffer (line count 0), and FCLOSE creates the
// file from it.
TEST_F(FileOpenClose, MissingFileWithWriteFlagStartsEmpty) {
  double id = number(run("FOPEN(" + q("new.txt") + ", F_READ + F_WRITE)"));
  ASSERT_GE(id, 1);
  EXPECT_EQ(text(run("FGET(" + fmt(id) + ", F_LINECOUNT)")), "0");
  run("FPUT(" + fmt(id) + ", \"n\")");
  run("FCLOSE(" + fmt(id) + ")");
  EXPECT_EQ(scratch.read(u"new.txt"), "n\r\n");
}

// F_NOCR alone has neither a read nor a write flag: FOPEN refuses it with -1 and a report, and
// takes no slot.
TEST_F(FileOpenClose, BadModeIsRefused) {
  EXPECT_EQ(text(run("FOPEN(" + q("t.txt") + ", F_NOCR)")), "-1");
  EXPECT_EQ(lastReport(), "Error of the file open mode");
  EXPECT_EQ(builtins::files::fileTable().lock().firstFree(), 1);
}

// An empty name with a write flag gives a buffer backed by no file: FPUT and FGET work on it, and
// FCLOSE returns True without writing anywhere.
TEST_F(FileOpenClose, InMemoryBufferIsNeverWritten) {
  for (const char* mode : {"F_READ + F_WRITE", "F_WRITE"}) {
    double id = number(run(std::string("FOPEN(\"\", ") + mode + ")"));
    ASSERT_GE(id, 1) << mode;
    run("FPUT(" + fmt(id) + ", \"kept\")");
    EXPECT_EQ(text(run("FGET(" + fmt(id) + ", 1)")), "kept");
    EXPECT_EQ(text(run("FCLOSE(" + fmt(id) + ")")), "True");
  }
  EXPECT_TRUE(reports.empty()) << lastReport();
}

// Slots 1 to 64 are handed out in order. The 65th open returns 0, not -1, and reports the limit in
// the current UI language.
TEST_F(FileOpenClose, SixtyFourOpenAndTheNextRefused) {
  scratch.write(u"t.txt", "x\r\n");
  for (int i = 1; i <= 64; ++i) ASSERT_EQ(number(run("FOPEN(" + q("t.txt") + ")")), i);
  stopOnReport = false;
  EXPECT_EQ(text(run("FOPEN(" + q("t.txt") + ")")), "0");
  EXPECT_EQ(lastReport(), "Error: It exceeded maximum FILE_OEPN number =64");
  {
    // The guard switches the message language only for this block.
    LanguageGuard japanese(Language::Japanese);
    run("FOPEN(" + q("t.txt") + ")");
    EXPECT_EQ(lastReport(), "Error: 最大FILE_OEPN数=64 を超えました");
  }
  // Closing slot 17 frees it, and the next open takes that lowest free slot instead of failing.
  run("FCLOSE(17)");
  EXPECT_EQ(text(run("FOPEN(" + q("t.txt") + ")")), "17") << "the lowest free slot";
}

TEST_F(FileOpenClose, TooManyArguments) {
  // Each call passes one argument too many. Clearing the reports first ties lastReport to this
  // call alone.
  for (const char* call : {"FOPEN(\"a\", 2, 3)", "FCLOSE(1, 0, 0)", "FDELLINE(1, 1, 1)", "DELETEFILE(\"a\", 1)"}) {
    reports.clear();
    run(call);
    EXPECT_EQ(lastReport(), "Too many argument") << call;
  }
}

// FCLOSE returns True and reports nothing for IDs outside 1 to 64 and for slot 3, which was never
// opened.
TEST_F(FileOpenClose, CloseOfBadIdsIsTrue) {
  for (const char* call : {"FCLOSE(0)", "FCLOSE(65)", "FCLOSE(-1)", "FCLOSE(3)"})
    EXPECT_EQ(text(run(call)), "True") << call;
  EXPECT_TRUE(reports.empty());
}

TEST_F(FileOpenClose, FailedWriteWarnsKeepsOldContentAndFreesTheSlot) {
  scratch.write(u"t.txt", "old\r\n");
  // F_WRITE reads nothing; the new line stays in memory until FCLOSE.
  double id = number(run("FOPEN(" + q("t.txt") + ", F_WRITE)"));
  ASSERT_GE(id, 1);
  run("FPUT(" + fmt(id) + ", \"new\")");
  platform::OpenFile holder;  // another program holds the file without sharing
  ASSERT_FALSE(holder.open(scratch.file(u"t.txt"), {true, false, true}));
  stopOnReport = false;
  // The failed write makes FCLOSE return False and report the full path with the message.
  EXPECT_EQ(text(run("FCLOSE(" + fmt(id) + ")")), "False");
  EXPECT_EQ(lastReport(), toUtf8(scratch.file(u"t.txt")) + "：Can't be written in");
  holder.close();
  // The old bytes survive intact, and the slot is freed even though the write failed.
  EXPECT_EQ(scratch.read(u"t.txt"), "old\r\n");
  EXPECT_EQ(builtins::files::fileTable().lock().firstFree(), 1) << "slot freed";

  reports.clear();
  // The folder is missing, but FOPEN with F_WRITE still succeeds because nothing is read; the
  // failure comes only at close.
  id = number(run("FOPEN(" + q("no folder\\t.txt") + ", F_WRITE)"));
  run("FPUT(" + fmt(id) + ", \"x\")");
  // A second argument of 1 keeps FCLOSE quiet, but it still returns False.
  EXPECT_EQ(text(run("FCLOSE(" + fmt(id) + ", 1)")), "False");
  EXPECT_TRUE(reports.empty()) << "quiet close warns nobody";
}

// F_EXCLUSIVE holds the file from FOPEN until FCLOSE, so a second FOPEN for reading gets -1
// meanwhile.
TEST_F(FileOpenClose, ExclusiveOpenLocksOutOthersUntilClose) {
  scratch.write(u"t.txt", "a\r\n");
  double id = number(run("FOPEN(" + q("t.txt") + ", F_EXCLUSIVE + F_READ + F_WRITE)"));
  ASSERT_GE(id, 1);
  EXPECT_EQ(text(run("FOPEN(" + q("t.txt") + ", F_READ)")), "-1") << "locked by the first open";
  platform::OpenFile other;
  EXPECT_TRUE(other.open(scratch.file(u"t.txt"), {false, false, false}));
  run("FPUT(" + fmt(id) + ", \"b\")");
  EXPECT_EQ(text(run("FCLOSE(" + fmt(id) + ")")), "True");
  // The line put under the exclusive hold is appended at close, and the read-open that follows
  // shows the hold is gone.
  EXPECT_EQ(scratch.read(u"t.txt"), "a\r\nb\r\n");
  EXPECT_GE(number(run("FOPEN(" + q("t.txt") + ", F_READ)")), 1);
}

// The held file is rewritten in place. The 27 bytes of the file must end as the 8 bytes of
// "second\r\n", so the file has to be cut to the new length.
TEST_F(FileOpenClose, ExclusiveWriteShrinksTheHeldFile) {
  scratch.write(u"t.txt", "a long first line\r\nsecond\r\n");
  double id = number(run("FOPEN(" + q("t.txt") + ", F_EXCLUSIVE + F_READ + F_WRITE)"));
  run("FDELLINE(" + fmt(id) + ", 1)");
  run("FCLOSE(" + fmt(id) + ")");
  EXPECT_EQ(scratch.read(u"t.txt"), "second\r\n");
}

// An exclusive open of a missing file creates it at FOPEN, before any close.
TEST_F(FileOpenClose, ExclusiveCreatesAMissingFileAtOnce) {
  double id = number(run("FOPEN(" + q("held.txt") + ", F_EXCLUSIVE + F_WRITE)"));
  ASSERT_GE(id, 1);
  EXPECT_TRUE(platform::fileExists(scratch.file(u"held.txt")));
  run("FCLOSE(" + fmt(id) + ")");
}

// releaseAllFiles drops every slot without writing. The unsaved FPUT is lost, the old content
// stays, and any exclusive hold ends, so a fresh read-open succeeds.
TEST_F(FileOpenClose, RunEndingWithoutCloseLosesNothing) {
  scratch.write(u"t.txt", "keep\r\n");
  for (const char* mode : {"F_WRITE", "F_EXCLUSIVE + F_WRITE", "F_READ + F_WRITE"}) {
    double id = number(run("FOPEN(" + q("t.txt") + ", " + mode + ")"));
    ASSERT_GE(id, 1) << mode;
    run("FPUT(" + fmt(id) + ", \"unsaved\", 1)");
    builtins::files::releaseAllFiles();
    EXPECT_EQ(scratch.read(u"t.txt"), "keep\r\n") << mode;
    EXPECT_GE(number(run("FOPEN(" + q("t.txt") + ", F_READ)")), 1) << "no lock left behind";
    builtins::files::releaseAllFiles();
  }
}

// A read-only open of non-text bytes must count lines, read ranges and all text without error, and
// leave the file exactly as it was.
TEST_F(FileOpenClose, BinaryFileReadsWithoutHarm) {
  std::string binary = "\x00\x01\xFF\xFE\x00\x80\r\n\x00\x9F"s;
  binary[2] = 'x';  // no byte order mark
  scratch.write(u"bin.dat", binary);
  double id = number(run("FOPEN(" + q("bin.dat") + ")"));
  ASSERT_GE(id, 1);
  // The one CR LF in the data splits it into two lines.
  EXPECT_EQ(text(run("FGET(" + fmt(id) + ", F_LINECOUNT)")), "2");
  run("FGET(" + fmt(id) + ", 1, 2)");
  run("FGET(" + fmt(id) + ", F_ALLTEXT)");
  run("FCLOSE(" + fmt(id) + ")");
  EXPECT_EQ(scratch.read(u"bin.dat"), binary);
}

}  // namespace
}  // namespace vorn::testing
