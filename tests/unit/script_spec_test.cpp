// Script specification: path, parameters and run count, resolution and the
// current folder.
#include <gtest/gtest.h>
#include "host/command_line.h"
#include "host/script_spec.h"
#include "scratch_folder.h"

namespace vorn::host {
namespace {

using test::CurrentFolderGuard;
using test::ScratchFolder;

// One row of the split table: the raw specification, the form to read it in, and the path,
// parameters and run count splitScriptSpec must return for it.
struct SplitCase {
  Text spec;
  SpecForm form;
  Text path;
  std::vector<Text> parameters;
  // Expected run count. Rows without an accepted -r field expect 1, and with two accepted fields
  // the later one wins, so "-r2" then "-r5" gives 5.
  int runCount;
};

TEST(ScriptSpec, SplitTable) {
  // In command-line form fields are separated by carriage returns, so a blank inside a field, as
  // in "b c" or "C:\\My Scripts", stays part of it.
  const auto cr = SpecForm::CommandLine;
  // In typed form blanks and tabs separate fields and double quotes group them. A quote can also
  // join text inside one field, so x"y z"w becomes xy zw.
  const auto typed = SpecForm::Typed;
  // Where the last file name of the path does not end in .vrn (ignoring case), .VRN is appended,
  // so "t.VRN.bak" becomes "t.VRN.bak.VRN". A run-count field leaves the parameters only when it
  // parses. 98 zeros then 7 is 99 characters and gives 7, while 99 zeros then 7 is 100 characters
  // and stays a parameter. "-r 3", "-r2.5" and a number too large for the count also stay
  // parameters.
  const SplitCase cases[] = {
      // Command line: the first field is the path, each further one a parameter.
      {u"test.vrn\ra\rb c", cr, u"test.vrn", {u"a", u"b c"}, 1},
      {u"test\ra\r-r3", cr, u"test.VRN", {u"a"}, 3},             // .VRN on the first argument
      {u"a.vrn\r/k", cr, u"a.vrn", {u"/k"}, 1},
      {u"x.vrn.d\\test\rp", cr, u"x.vrn.d\\test.VRN", {u"p"}, 1},
      {u"x.vrn.d\\test.vrn", cr, u"x.vrn.d\\test.vrn", {}, 1},
      {u"C:\\My Scripts\\a.vrn b\\t.vrn\rp q", cr, u"C:\\My Scripts\\a.vrn b\\t.vrn", {u"p q"}, 1},
      {u"t.vrn\r\rx", cr, u"t.vrn", {u"", u"x"}, 1},              // empty parameters keep their place
      {u"t.VRN.bak", cr, u"t.VRN.bak.VRN", {}, 1},
      // Run count: "-r"/"-R" and an integer of at most 99 characters.
      {u"t.vrn\r-R12", cr, u"t.vrn", {}, 12},
      {u"t.vrn\r-r0", cr, u"t.vrn", {}, 0},
      {u"t.vrn\r-r", cr, u"t.vrn", {u"-r"}, 1},
      {u"t.vrn\r-rx", cr, u"t.vrn", {u"-rx"}, 1},
      {u"t.vrn\r-r2.5", cr, u"t.vrn", {u"-r2.5"}, 1},
      {u"t.vrn\r-x3", cr, u"t.vrn", {u"-x3"}, 1},
      {u"t.vrn\r-r 3", cr, u"t.vrn", {u"-r 3"}, 1},
      {u"t.vrn\r-r99999999999", cr, u"t.vrn", {u"-r99999999999"}, 1},  // does not fit
      {u"t.vrn\r-r2\r-r5", cr, u"t.vrn", {}, 5},
      {u"t.vrn\r-r" + Text(98, u'0') + u"7", cr, u"t.vrn", {}, 7},
      {u"t.vrn\r-r" + Text(99, u'0') + u"7", cr, u"t.vrn", {u"-r" + Text(99, u'0') + u"7"}, 1},
      // Typed: the path ends at the ".VRN" that ends a file name.
      {u"C:\\s\\test.vrn a \"b c\" d", typed, u"C:\\s\\test.vrn", {u"a", u"b c", u"d"}, 1},
      {u"  C:\\s\\test.VRN  ", typed, u"C:\\s\\test.VRN", {}, 1},
      {u"C:\\x.vrn.d\\a.vrn p", typed, u"C:\\x.vrn.d\\a.vrn", {u"p"}, 1},
      {u"C:\\x.vrn\\a.vrn p", typed, u"C:\\x.vrn\\a.vrn", {u"p"}, 1},
      {u"\"C:\\My Scripts\\a.vrn\" p \"\"", typed, u"C:\\My Scripts\\a.vrn", {u"p", u""}, 1},
      {u"C:\\My Scripts\\a.vrn p", typed, u"C:\\My Scripts\\a.vrn", {u"p"}, 1},
      {u"\"C:\\a.vrn b\\t.vrn\" p", typed, u"C:\\a.vrn b\\t.vrn", {u"p"}, 1},
      {u"a.vrn x\"y z\"w -r4", typed, u"a.vrn", {u"xy zw"}, 4},
      {u"a.vrn\"x y\" z", typed, u"a.vrn", {u"x y", u"z"}, 1},  // a quote right after the name
      {u"a.vrn\tp\tq", typed, u"a.vrn", {u"p", u"q"}, 1},
      {u"C:\\s\\test", typed, u"C:\\s\\test.VRN", {}, 1},
      {u"", typed, u".VRN", {}, 1},
  };
  for (const auto& c : cases) {
    ScriptSpec spec = splitScriptSpec(c.spec, c.form);
    // The raw specification is streamed with each expectation so a failure names its row.
    EXPECT_EQ(spec.path, c.path) << toUtf8(c.spec);
    EXPECT_EQ(spec.parameters, c.parameters) << toUtf8(c.spec);
    EXPECT_EQ(spec.runCount, c.runCount) << toUtf8(c.spec);
  }
}

// commandLineSpec must write a specification that splits back to the same fields. This includes an
// empty parameter, a parameter with a blank, a "-rx" that is no run count, and a run count of 3.
TEST(ScriptSpec, CommandLineFormRoundTrips) {
  const ScriptSpec specs[] = {
      {u"C:\\s\\a.vrn", {}, 1},
      {u"C:\\My Scripts\\a.vrn", {u"a", u"b c", u"", u"-rx"}, 1},
      {u"C:\\s\\a.vrn", {u"p"}, 3},
  };
  for (const auto& spec : specs) {
    ScriptSpec back = splitScriptSpec(commandLineSpec(spec), SpecForm::CommandLine);
    EXPECT_EQ(back.path, spec.path);
    EXPECT_EQ(back.parameters, spec.parameters);
    EXPECT_EQ(back.runCount, spec.runCount);
  }
}

TEST(ScriptSpec, TenThousandArguments) {
  std::vector<Text> arguments = {u"many"};
  // Indexes 1 to 9999 add 9999 parameters after the path "many", so all 10000 arguments pass
  // through parseCommandLine and the split; "many" has no .vrn ending and gains .VRN.
  for (int i = 1; i < 10000; ++i) arguments.push_back(u"p" + fromUtf8(std::to_string(i)));
  CommandLine line = parseCommandLine(arguments);
  ScriptSpec spec = splitScriptSpec(line.scriptSpec, SpecForm::CommandLine);
  EXPECT_EQ(spec.path, u"many.VRN");
  ASSERT_EQ(spec.parameters.size(), 9999u);
  EXPECT_EQ(spec.parameters.front(), u"p1");
  EXPECT_EQ(spec.parameters.back(), u"p9999");
}

// With ProgramFolder as base, a path starting with a dot folder (written with either slash)
// resolves against the program folder, while a bare name resolves against the current folder. With
// CurrentFolder, every relative path resolves against the current folder.
TEST(ScriptSpec, ResolvesAgainstProgramFolderOrCurrentFolder) {
  ScratchFolder folder;
  CurrentFolderGuard guard;
  const Text program = folder.file(u"prog");
  const Text work = folder.file(u"work");
  ASSERT_TRUE(platform::createDirectories(program));
  ASSERT_TRUE(platform::createDirectories(work));
  // The current folder is work, not prog, so each expected result shows which of the two folders a
  // case was resolved against.
  ASSERT_TRUE(platform::setCurrentDirectory(work));
  struct Case { const char16_t* path; PathBase base; Text expected; };
  const Case cases[] = {
      {u".\\s\\a.vrn", PathBase::ProgramFolder, program + u"\\s\\a.vrn"},
      {u"./a.vrn", PathBase::ProgramFolder, program + u"\\a.vrn"},
      {u"..\\a.vrn", PathBase::ProgramFolder, folder.path() + u"\\a.vrn"},
      {u"../a.vrn", PathBase::ProgramFolder, folder.path() + u"\\a.vrn"},
      {u"a.vrn", PathBase::ProgramFolder, work + u"\\a.vrn"},  // as it is
      {u".\\a.vrn", PathBase::CurrentFolder, work + u"\\a.vrn"},
      {u"..\\a.vrn", PathBase::CurrentFolder, folder.path() + u"\\a.vrn"},
      {u"a.vrn", PathBase::CurrentFolder, work + u"\\a.vrn"},
  };
  // Compared ignoring ASCII case, so the letter case of the resolved folder names does not decide
  // the result. The actual resolution is printed on failure.
  for (const auto& c : cases)
    EXPECT_TRUE(equalsIgnoreAsciiCase(resolveScriptPath(c.path, c.base, program), c.expected))
        << toUtf8(c.path) << " -> " << toUtf8(resolveScriptPath(c.path, c.base, program));
}

TEST(ScriptSpec, LoadMakesTheScriptFolderCurrent) {
  ScratchFolder folder;
  CurrentFolderGuard guard;
  // In typed form the path must run past the .vrn inside this folder name, up to the .vrn that
  // ends the file name. A successful load then makes this folder current.
  const Text scripts = folder.file(u"x.vrn.d");  // a folder whose name holds ".vrn"
  ASSERT_TRUE(platform::createDirectories(scripts));
  platform::replaceFileBytes(scripts + u"\\test.vrn", "PRINT 1\r\n");
  ASSERT_TRUE(platform::setCurrentDirectory(folder.path()));

  LoadedScriptSpec typed = loadScriptSpec(scripts + u"\\test.vrn a \"b c\"", SpecForm::Typed,
                                          PathBase::ProgramFolder, folder.path());
  ASSERT_FALSE(typed.failed()) << toUtf8(typed.error);
  EXPECT_TRUE(equalsIgnoreAsciiCase(typed.spec.path, scripts + u"\\test.vrn"));
  EXPECT_EQ(typed.spec.parameters, (std::vector<Text>{u"a", u"b c"}));
  EXPECT_TRUE(equalsIgnoreAsciiCase(platform::currentDirectory(), scripts));

  // The first load moved the current folder into scripts. It is set back so the relative
  // command-line path resolves from folder again.
  ASSERT_TRUE(platform::setCurrentDirectory(folder.path()));
  // Base is CurrentFolder, so the program folder argument plays no part. "x.vrn.d\\test" gains
  // .VRN, and the load is expected to find the file written as test.vrn.
  LoadedScriptSpec fromCommandLine = loadScriptSpec(u"x.vrn.d\\test\ra\r-r3", SpecForm::CommandLine,
                                                    PathBase::CurrentFolder, u"C:\\elsewhere");
  ASSERT_FALSE(fromCommandLine.failed()) << toUtf8(fromCommandLine.error);
  EXPECT_TRUE(equalsIgnoreAsciiCase(fromCommandLine.spec.path, scripts + u"\\test.VRN"));
  EXPECT_EQ(fromCommandLine.spec.parameters, std::vector<Text>{u"a"});
  EXPECT_EQ(fromCommandLine.spec.runCount, 3);
  EXPECT_TRUE(equalsIgnoreAsciiCase(platform::currentDirectory(), scripts));
}

// A failed load reports "FILE not found :" followed by the resolved path it looked for, and leaves
// the current folder as it was.
TEST(ScriptSpec, MissingScriptIsAnErrorAndKeepsTheCurrentFolder) {
  ScratchFolder folder;
  CurrentFolderGuard guard;
  ASSERT_TRUE(platform::setCurrentDirectory(folder.path()));
  const Text before = platform::currentDirectory();
  for (const char16_t* spec : {u"missing.vrn\rp", u"x.vrn.d\rp"}) {
    LoadedScriptSpec loaded =
        loadScriptSpec(spec, SpecForm::CommandLine, PathBase::CurrentFolder, folder.path());
    EXPECT_TRUE(loaded.failed());
    EXPECT_EQ(loaded.error, u"FILE not found :" + loaded.spec.path);
    EXPECT_EQ(platform::currentDirectory(), before);
  }
  // A folder is not a script.
  ASSERT_TRUE(platform::createDirectories(folder.file(u"dir.vrn")));
  // dir.vrn exists, but as a folder, so loading it as a script still fails.
  LoadedScriptSpec folderSpec =
      loadScriptSpec(u"dir.vrn", SpecForm::Typed, PathBase::ProgramFolder, folder.path());
  EXPECT_TRUE(folderSpec.failed());
}

}  // namespace
}  // namespace vorn::host
