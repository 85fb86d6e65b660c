// Where the log file goes: file or folder values, quotes, GET_ values and
// the settings folder as the last resort.
#include <gtest/gtest.h>
#include "scratch_folder.h"
#include "ui/log_path.h"

namespace vorn::ui {
namespace {

using test::ScratchFolder;

// logFileName upper-cases the program's base name and swaps its extension for LOG. A dot in a
// folder name such as "a.b" is not taken as the extension, and a name with no extension simply
// gains ".LOG".
TEST(LogFileName, FromTheProgramName) {
  EXPECT_EQ(logFileName(u"C:\\Tools\\vorn.exe"), u"VORN.LOG");
  EXPECT_EQ(logFileName(u"C:\\a.b\\Other.Exe"), u"OTHER.LOG");
  EXPECT_EQ(logFileName(u"plain"), u"PLAIN.LOG");
}

struct PathCase {
  // Values are written as patterns so the cases can name the scratch folder before it exists. An
  // empty expected text selects the fallback built in Resolves.
  const char16_t* value;     // "<F>" stands for the temporary folder
  const char16_t* expected;  // likewise; empty: the settings folder's log
};

class LogPathTest : public ::testing::TestWithParam<PathCase> {
 protected:
  // Only the first "<F>" is replaced, which is enough because every pattern here holds at most
  // one.
  Text expand(const char16_t* pattern) {
    Text text(pattern);
    size_t at = text.find(u"<F>");
    if (at != Text::npos) text.replace(at, 3, folder_.path());
    return text;
  }
  test::ScratchFolder folder_;
};

TEST_P(LogPathTest, Resolves) {
  // Writing a file into "sub" makes "sub" exist as a folder, while "nowhere" stays absent. That is
  // what separates the two kinds of case.
  folder_.write(u"sub\\keep", "");
  LogPathExpander none;
  // The fallback is the settings folder "S:\VORN" joined with the log name, as resolveLogPath is
  // given them below.
  Text expected = *GetParam().expected ? expand(GetParam().expected) : Text(u"S:\\VORN\\VORN.LOG");
  EXPECT_EQ(resolveLogPath(u"", expand(GetParam().value), u"S:\\VORN", u"VORN.LOG", none),
            expected);
}

// An existing folder, or any value ending in a backslash, gets VORN.LOG appended. A missing name
// without a trailing backslash is kept as a file name, quotes are stripped, and an empty or ""
// value falls back to the settings folder.
INSTANTIATE_TEST_SUITE_P(
    Values, LogPathTest,
    ::testing::Values(PathCase{u"", u""},
                      PathCase{u"\"\"", u""},
                      PathCase{u"<F>\\sub", u"<F>\\sub\\VORN.LOG"},              // an existing folder
                      PathCase{u"\"<F>\\sub\"", u"<F>\\sub\\VORN.LOG"},
                      PathCase{u"<F>\\sub\\", u"<F>\\sub\\VORN.LOG"},
                      PathCase{u"<F>\\nowhere\\", u"<F>\\nowhere\\VORN.LOG"},    // still a folder
                      PathCase{u"<F>\\nowhere", u"<F>\\nowhere"},                // a file name
                      PathCase{u"<F>\\my.log", u"<F>\\my.log"}));

TEST(LogPath, OverrideWins) {
  // A non-empty override is returned unchanged, ahead of the stored value.
  EXPECT_EQ(resolveLogPath(u"D:\\x.log", u"E:\\y.log", u"S:", u"VORN.LOG", {}), u"D:\\x.log");
}

TEST(LogPath, GetValuesAreExpanded) {
  LogPathExpander expander;
  // A bare GET_ name goes to systemVariable and a whole formula goes to expression. A result
  // ending in a backslash is then treated as a folder, so it gets the log name.
  expander.systemVariable = [](TextView text) -> std::optional<Text> {
    if (text == u"GET_APPDIR") return Text(u"C:\\app\\");
    return std::nullopt;
  };
  expander.expression = [](TextView text) -> std::optional<Text> {
    if (text == u"GET_APPDIR + \"logs\" + \"\\\"") return Text(u"C:\\app\\logs\\");
    return std::nullopt;
  };
  EXPECT_EQ(interpretLogPath(u"GET_APPDIR", u"VORN.LOG", expander), u"C:\\app\\VORN.LOG");
  EXPECT_EQ(interpretLogPath(u"GET_APPDIR + \"logs\" + \"\\\"", u"VORN.LOG", expander),
            u"C:\\app\\logs\\VORN.LOG");
  // Nothing from the lookup keeps the text.
  EXPECT_EQ(interpretLogPath(u"C:\\GET_X.log", u"VORN.LOG", expander), u"C:\\GET_X.log");
  // A default expander has no lookups, so the value is kept as it stands.
  EXPECT_EQ(interpretLogPath(u"C:\\GET_X.log", u"VORN.LOG", {}), u"C:\\GET_X.log");
}

}  // namespace
}  // namespace vorn::ui
