// CALL expansion over real files: the include layout, include-once, nesting,
// folding and arguments.
#include "reader_test_support.h"
#include "platform/language.h"

namespace vorn::testing {
namespace {

using ReaderInclude = ReaderTest;

// lib is called twice and calls itself, yet it is expanded once as its own procedure after main.
// Main's body is wrapped in PROCEDURE __MAIN__() and closed with FEND before its first FUNCTION.
// Every CALL is rewritten to the include name, and keywords after ';' are uppercased.
TEST_F(ReaderInclude, EachFileOnceWhateverCallsIt) {
  writeScript(u"main.vrn", {u"CALL lib", u"x = 1", u"call LIB.vrn ; print 2",
                            u"FUNCTION f()", u"FEND"});
  writeScript(u"lib.vrn", {u"CALL lib // itself", u"y = 2"});
  Lines lines = load(u"main.vrn");
  ASSERT_EQ(reader_.errorText(), u"");
  const Text lib = includeName(u"LIB.VRN");
  Lines expected = {u"PROCEDURE __MAIN__()", u"CALL " + lib,     u"X = 1",
                    u"CALL " + lib + u"; PRINT 2", u"FEND",    u"FUNCTION F()",
                    u"FEND",                 u"PROCEDURE " + lib + u"()",
                    u"CALL " + lib,          u"Y = 2",         u"FEND"};
  EXPECT_EQ(lines, expected);
  ASSERT_EQ(reader_.includedFiles().size(), 1u);
  EXPECT_EQ(reader_.includedFiles()[0].name, lib);
}

// Each CALL resolves against its own file's folder: b from sub, and ..\c back at the top. c's two
// calls name files already loaded by other spellings, so nothing new is added. Files are listed in
// the order they are first reached.
TEST_F(ReaderInclude, NestedFilesResolveAgainstTheirOwnFolder) {
  writeScript(u"main.vrn", {u"CALL sub\\a"});
  writeScript(u"sub\\a.vrn", {u"CALL b", u"CALL ..\\c"});
  writeScript(u"sub\\b.vrn", {u"b = 1"});
  writeScript(u"c.vrn", {u"CALL sub/b // already there", u"CALL .\\SUB\\..\\sub\\a.vrn"});
  Lines lines = load(u"main.vrn");
  ASSERT_EQ(reader_.errorText(), u"");
  const auto& files = reader_.includedFiles();
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].name, includeName(u"SUB\\A.VRN"));
  EXPECT_EQ(files[1].name, includeName(u"SUB\\B.VRN"));
  EXPECT_EQ(files[2].name, includeName(u"C.VRN"));
  EXPECT_EQ(asciiUpper(files[0].directory), asciiUpper(folder_.file(u"sub")));
  EXPECT_EQ(asciiUpper(files[2].directory), asciiUpper(folder_.path()));
  // main 3 entries + a 4 + b 3 + c 4
  ASSERT_EQ(lines.size(), 14u);
  // c's procedure starts at index 10, after main's 3, a's 4 and b's 3 lines, and its calls are
  // rewritten to the stored names of b and a.
  EXPECT_EQ(lines[10], u"PROCEDURE " + files[2].name + u"()");
  EXPECT_EQ(lines[11], u"CALL " + files[1].name);
  EXPECT_EQ(lines[12], u"CALL " + files[0].name);
}

TEST_F(ReaderInclude, FoldedPathsWithConstantsAndMacros) {
  writeScript(u"main.vrn", {u"CONST DIR = \"sub\"", u"CALL DIR + \"\\lib\"",
                            u"CALL GET_CUR_DIR + \"\\top\"", u"CALL \"Quoted Name\""});
  writeScript(u"sub\\lib.vrn", {u"a = 1"});
  writeScript(u"top.vrn", {u"b = 1"});
  writeScript(u"quoted name.vrn", {u"c = 1"});
  Lines lines = load(u"main.vrn");
  ASSERT_EQ(reader_.errorText(), u"");
  EXPECT_EQ(lines[2], u"CALL " + includeName(u"SUB\\LIB.VRN"));
  EXPECT_EQ(lines[3], u"CALL " + includeName(u"TOP.VRN"));
  EXPECT_EQ(lines[4], u"CALL " + includeName(u"QUOTED NAME.VRN"));
  EXPECT_EQ(reader_.includedFiles().size(), 3u);
}

// Argument lists follow the include name with normal uppercasing (X) and untouched string text.
// The space before "(1)" is dropped, and the included procedure is still declared with empty
// parentheses.
TEST_F(ReaderInclude, ArgumentsAreAppendedUnchanged) {
  writeScript(u"main.vrn", {u"CALL lib(\"a/B\", x)", u"call \"lib\" (1)"});
  writeScript(u"lib.vrn", {u"print param_str[0]"});
  Lines lines = load(u"main.vrn");
  ASSERT_EQ(reader_.errorText(), u"");
  const Text lib = includeName(u"LIB.VRN");
  EXPECT_EQ(lines[1], u"CALL " + lib + u"(\"a/B\", X)");
  EXPECT_EQ(lines[2], u"CALL " + lib + u"(1)");
  EXPECT_EQ(lines[4], u"PROCEDURE " + lib + u"()");
}

// Calls after ';' and in both branches of a one-line IF are rewritten, but not "CALL" inside a
// string or inside the word RECALL.
TEST_F(ReaderInclude, EveryCallOnALineAndOneLineIf) {
  writeScript(u"main.vrn", {u"CALL a; CALL b", u"IF x THEN CALL a ELSE CALL \"b\"",
                            u"PRINT \"CALL nothere\"", u"RECALL x"});
  writeScript(u"a.vrn", {});
  writeScript(u"b.vrn", {});
  Lines lines = load(u"main.vrn");
  ASSERT_EQ(reader_.errorText(), u"");
  const Text a = includeName(u"A.VRN"), b = includeName(u"B.VRN");
  EXPECT_EQ(lines[1], u"CALL " + a + u"; CALL " + b);
  EXPECT_EQ(lines[2], u"IF X THEN CALL " + a + u" ELSE CALL " + b);
  EXPECT_EQ(lines[3], u"PRINT \"CALL nothere\"");
  EXPECT_EQ(lines[4], u"RECALL X");
}

// a's unfinished continuation ends with its file as "X =", and b's unclosed text block keeps
// "open" raw; neither swallows c. Each file gets its own closing FEND.
TEST_F(ReaderInclude, NormaliserStateDoesNotLeakIntoTheNextFile) {
  writeScript(u"main.vrn", {u"CALL a", u"CALL b", u"CALL c"});
  writeScript(u"a.vrn", {u"x = _"});
  writeScript(u"b.vrn", {u"textblock t", u"open"});
  writeScript(u"c.vrn", {u"y = 1"});
  Lines lines = load(u"main.vrn");
  ASSERT_EQ(reader_.errorText(), u"");
  const Text a = includeName(u"A.VRN");
  const Text b = includeName(u"B.VRN");
  const Text c = includeName(u"C.VRN");
  Lines expected = {u"PROCEDURE __MAIN__()", u"CALL " + a, u"CALL " + b, u"CALL " + c, u"FEND",
                    u"PROCEDURE " + a + u"()", u"X =", u"FEND",
                    u"PROCEDURE " + b + u"()", u"TEXTBLOCK T", u"open", u"FEND",
                    u"PROCEDURE " + c + u"()", u"Y = 1", u"FEND"};
  EXPECT_EQ(lines, expected);
}

// A module name keeps one number wherever it appears: both M1 lines end in 1, while M2 gets 0.
TEST_F(ReaderInclude, ModuleNumbersFollowTheOrderOfAppearance) {
  writeScript(u"main.vrn", {u"CALL lib", u"MODULE m1", u"ENDMODULE"});
  writeScript(u"lib.vrn", {u"MODULE m2", u"ENDMODULE", u"MODULE m1", u"ENDMODULE"});
  Lines lines = load(u"main.vrn");
  ASSERT_EQ(reader_.errorText(), u"");
  EXPECT_EQ(lines[3], u"MODULE M1 1");
  EXPECT_EQ(lines[7], u"MODULE M2 0");
  EXPECT_EQ(lines[9], u"MODULE M1 1");
}

// Each error abandons the whole load and still marks the next load changed. For "CALL ; x = 1" the
// message holds only the empty call statement up to the ';'.
TEST_F(ReaderInclude, ErrorsAbandonTheLoad) {
  struct Case { Text line; Text error; } cases[] = {
      {u"CALL nothere", u"FILE not found :" + asciiUpper(folder_.file(u"NOTHERE.VRN"))},
      {u"CALL \"lib", u"Syntax Error: CALL \"lib"},
      {u"CALL \"a\" - \"b\"", u"Syntax Error: CALL \"a\" - \"b\""},
      {u"CALL UNKNOWN + \"x\"", u"Syntax Error: CALL UNKNOWN + \"x\""},
      {u"CALL ; x = 1", u"Syntax Error: CALL "},
  };
  for (const auto& c : cases) {
    writeScript(u"main.vrn", {c.line});
    load(u"main.vrn");
    EXPECT_EQ(reader_.errorText(), c.error) << toUtf8(c.line);
    EXPECT_TRUE(changed_);
  }
}

// A FEND with no function open in an include is an error, worded in the UI language.
TEST_F(ReaderInclude, FendMisplacedInAnInclude) {
  writeScript(u"main.vrn", {u"CALL lib"});
  writeScript(u"lib.vrn", {u"x = 1", u"FEND"});
  load(u"main.vrn");
  EXPECT_EQ(reader_.errorText(), japaneseUi()
                                     ? u"FEND文の位置がおかしい"
                                     : u"Position of the FEND sentence is strange");
}

}  // namespace
}  // namespace vorn::testing
