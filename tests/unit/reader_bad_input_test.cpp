// Hostile and broken input: the reader either loads cleanly or reports a
// clear error; it never crashes, hangs or silently drops text.
#include <filesystem>
#include <random>
#include "reader_test_support.h"
#include "source/text_file.h"

namespace vorn::testing {
namespace {

using ReaderBadInput = ReaderTest;

// Four fixed seeds make the random 64 KiB buffers repeatable; the fourth starts with the UTF-16
// mark. A failed load only has to return without crashing. A successful one must give every
// decoded physical line plus two wrapper lines, opened by the main procedure header.
TEST_F(ReaderBadInput, BinaryFilesLoadOrFailCleanly) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    std::mt19937 random(seed);
    std::string bytes(64 * 1024, '\0');
    for (auto& b : bytes) b = static_cast<char>(random() & 0xFF);
    if (seed == 4) bytes.replace(0, 2, "\xFF\xFE");  // as UTF-16
    folder_.write(u"binary.vrn", bytes);
    Lines physical;
    decodeText(bytes, physical);

    Lines lines = load(u"binary.vrn");
    if (reader_.errorText().empty()) {
      EXPECT_EQ(lines.size(), physical.size() + 2) << seed;
      EXPECT_EQ(lines[0], u"PROCEDURE __MAIN__()") << seed;
    }
  }
}

// The 8-line block joins a continuation over a comment line and has a text block and a CONST. The
// joined line takes the index of its last physical line, so each block still fills 8 output lines.
TEST_F(ReaderBadInput, FiftyMegabyteScript) {
  const std::string block =
      "x = \"http://a//b\" + obj.Member // comment\r\n"
      "a = 1 + _\r\n"
      "  // note\r\n"
      "  2\r\n"
      "TEXTBLOCK T\r\n"
      "raw // kept\r\n"
      "ENDTEXTBLOCK\r\n"
      "CONST C = \"v\" + \"w\"\r\n";
  const size_t blockLines = 8;
  std::string bytes;
  bytes.reserve(50u << 20);
  size_t blocks = 0;
  while (bytes.size() < (50u << 20)) {
    bytes += block;
    ++blocks;
  }
  bytes += "FUNCTION f()\r\nFEND\r\n";
  folder_.write(u"big.vrn", bytes);
  // Frees the 50 MiB source string before loading so it is not held alongside the reader's copy.
  bytes = std::string();

  Lines lines = load(u"big.vrn");
  ASSERT_EQ(reader_.errorText(), u"");
  // The two wrapper lines plus FUNCTION f() and its FEND give the extra 4.
  ASSERT_EQ(lines.size(), blocks * blockLines + 2 + 2);
  const size_t last = 1 + (blocks - 1) * blockLines;
  // "//" inside quotes is kept and the real comment is cut; names outside strings are uppercased,
  // except the member after the dot.
  EXPECT_EQ(lines[last], u"X = \"http://a//b\" + OBJ.Member");
  EXPECT_EQ(lines[last + 3], u"A = 1 + 2");
  EXPECT_EQ(lines[last + 5], u"raw // kept");
  EXPECT_EQ(lines[lines.size() - 3], u"FEND");
}

// The million-character string must survive whole with its comment cut. The 100000 CALLs of one
// file must rewrite to names joined by ';' with no trailing one, hence the length N*(len+1)-1, and
// include the file once. The unclosed million-paren CONST must not fail the load.
TEST_F(ReaderBadInput, MillionCharacterLines) {
  const Text longString = Text(1000000, u'x');
  Text manyCalls;
  for (int i = 0; i < 100000; ++i) manyCalls += u"CALL lib;";
  const Text deepParens = u"CONST D = " + Text(1000000, u'(');
  writeScript(u"main.vrn", {u"PRINT \"" + longString + u"\" // c", manyCalls, deepParens});
  writeScript(u"lib.vrn", {u"y = 1"});

  Lines lines = load(u"main.vrn");
  ASSERT_EQ(reader_.errorText(), u"");
  EXPECT_EQ(lines[1], u"PRINT \"" + longString + u"\"");
  const Text call = u"CALL " + includeName(u"LIB.VRN");
  EXPECT_EQ(lines[2].size(), 100000 * (call.size() + 1) - 1);
  EXPECT_EQ(lines[2].substr(0, call.size() + 1), call + u";");
  EXPECT_EQ(reader_.includedFiles().size(), 1u);
}

// An in-memory load with an empty path edits the lines in place and adds two wrapper lines (200001
// in, 200003 out). Each "a_" gives up its underscore, so the joined line is 200000 'a' plus "b".
TEST_F(ReaderBadInput, LongContinuation) {
  Lines script(200000, u"a_");
  script.push_back(u"b");
  TReadVrnFile reader;
  reader.load(script, u"");
  ASSERT_EQ(reader.errorText(), u"");
  ASSERT_EQ(script.size(), 200003u);
  EXPECT_EQ(script[200001].size(), 200001u);
}

// An unclosed quote hides "//" for the rest of its line only; the quote state resets, so the next
// line's comment is still removed.
TEST_F(ReaderBadInput, UnbalancedQuotesStayInTheirLine) {
  Lines script = {u"PRINT \"abc // not a comment", u"x = 1 // comment"};
  TReadVrnFile reader;
  reader.load(script, u"");
  ASSERT_EQ(reader.errorText(), u"");
  EXPECT_EQ(script[1], u"PRINT \"abc // not a comment");
  EXPECT_EQ(script[2], u"X = 1");
}

// main calls itself, and a and b call each other. The loop must end with a, b and main expanded
// once each, the main file counting once it is called.
TEST_F(ReaderBadInput, CallCyclesEnd) {
  writeScript(u"main.vrn", {u"CALL a", u"CALL main"});
  writeScript(u"a.vrn", {u"CALL b"});
  writeScript(u"b.vrn", {u"CALL a", u"CALL main"});
  load(u"main.vrn");
  ASSERT_EQ(reader_.errorText(), u"");
  EXPECT_EQ(reader_.includedFiles().size(), 3u);
}

// A folder named like a script fails with a read error, not a not-found error, whether it is
// reached through CALL or given as the load path. The path is reported uppercased.
TEST_F(ReaderBadInput, FolderInPlaceOfAFileCannotBeRead) {
  std::filesystem::create_directories(folder_.native(u"dir.vrn"));
  writeScript(u"main.vrn", {u"CALL dir"});
  load(u"main.vrn");
  EXPECT_EQ(reader_.errorText(), u"FILE can't be read :" + asciiUpper(folder_.file(u"DIR.VRN")));

  Lines lines = {u"x = 1"};
  reader_.load(lines, folder_.file(u"dir.vrn"));
  EXPECT_EQ(reader_.errorText(), u"FILE can't be read :" + asciiUpper(folder_.file(u"DIR.VRN")));
}

// Neither the embedded NUL nor the <#TAB> token may cut the path down to "lib"; both must stay
// unresolved and report not found.
TEST_F(ReaderBadInput, ControlCharacterInAPathNeverOpensAnotherFile) {
  writeScript(u"lib", {u"x = 1"});
  writeScript(u"main.vrn", {Text(u"CALL \"lib") + u'\0' + u"x\"", u"CALL \"lib<#TAB>\""});
  load(u"main.vrn");
  EXPECT_EQ(reader_.errorText().substr(0, 16), u"FILE not found :");
}

// A quote made by <#DBL> becomes part of the path, not a string end, so the result is not found
// rather than a syntax error.
TEST_F(ReaderBadInput, QuoteProducedByAToken) {
  writeScript(u"main.vrn", {u"CALL \"a<#DBL>b\""});
  load(u"main.vrn");
  EXPECT_EQ(reader_.errorText().substr(0, 16), u"FILE not found :");
}

}  // namespace
}  // namespace vorn::testing
