// System variables and marker names: lookups, kinds, case rules, folder
// texts, and the run state behind GET_VORN_NAME. Values that depend on the
// machine are checked on the host against its fixed headless answers; the
// Windows build checks the real ones (tests/unit/win32/).
#include <gtest/gtest.h>
#include "platform/files.h"
#include "values/predefined_names.h"
#include "values/system_variables.h"

namespace vorn {
namespace {

// This looks up system variables only, and on a miss it returns a byte 0 so that later checks fail
// visibly.
Value read(TextView name, const RunState& state = defaultRunState()) {
  auto id = findSystemVariable(name);
  EXPECT_TRUE(id.has_value()) << toUtf8(name);
  return id ? readSystemVariable(*id, state) : Value::byte(0);
}

// Besides reading the name, this requires the UStr kind. A non-text value yields an empty Text, so
// the caller's comparison fails too.
Text readText(TextView name, const RunState& state = defaultRunState()) {
  Value value = read(name, state);
  EXPECT_EQ(value.code(), code(Kind::UStr)) << toUtf8(name);
  return value.isText() ? value.textPayload() : Text();
}

// This run state reports whatever caption it is given and never flags a COM error.
class CaptionState final : public RunState {
 public:
  explicit CaptionState(Text caption) : caption_(std::move(caption)) {}
  Text mainWindowCaption() const override { return caption_; }
  bool comErrorFlag(int32_t) const override { return false; }

 private:
  Text caption_;
};

// Mixed and lower case spellings find the same entry. EmptyParam maps to the Marker variable and
// reads as text.
TEST(SystemVariables, NamesAndHowTheyRead) {
  struct Case { const char16_t* name; SystemVariable variable; bool number; } cases[] = {
      {u"G_MOUSE_X", SystemVariable::MouseX, true},
      {u"G_MOUSE_Y", SystemVariable::MouseY, true},
      {u"G_SCREEN_W", SystemVariable::ScreenWidth, true},
      {u"G_SCREEN_H", SystemVariable::ScreenHeight, true},
      {u"G_SCREEN_C", SystemVariable::ScreenColourBits, true},
      {u"GET_WIN_DIR", SystemVariable::WindowsDirectory, false},
      {u"GET_SYS_DIR", SystemVariable::SystemDirectory, false},
      {u"GET_CUR_DIR", SystemVariable::CurrentDirectory, false},
      {u"GET_VORN_DIR", SystemVariable::ProgramDirectory, false},
      {u"GET_APPDATA_DIR", SystemVariable::AppDataDirectory, false},
      {u"GET_VORN_NAME", SystemVariable::MainWindowCaption, false},
      {u"get_win_dir", SystemVariable::WindowsDirectory, false},
      {u"g_Mouse_x", SystemVariable::MouseX, true},
      {u"EmptyParam", SystemVariable::Marker, false},
  };
  for (const auto& c : cases) {
    auto id = findSystemVariable(c.name);
    ASSERT_TRUE(id.has_value()) << toUtf8(c.name);
    EXPECT_EQ(systemVariableOf(*id), c.variable) << toUtf8(c.name);
    // readsAsNumber must agree with the kind actually read: Double when it is true, UStr
    // otherwise.
    EXPECT_EQ(readsAsNumber(*id), c.number) << toUtf8(c.name);
    Value value = readSystemVariable(*id, defaultRunState());
    EXPECT_EQ(value.code(), c.number ? code(Kind::Double) : code(Kind::UStr)) << toUtf8(c.name);
  }
}

// The rejected names are bare prefixes, names with an extra or missing character or a trailing
// blank, and names owned by the frame and constant tables.
TEST(SystemVariables, UnknownNames) {
  const char16_t* cases[] = {
      u"",          u"G_",          u"GET_",         u"G_MOUSE",     u"G_MOUSE_Z",
      u"G_MOUSE_XX", u"G_SCREEN",   u"G_IMG_X",      u"G_TIME_YY",   u"GET_WIN_DIR ",
      u"GET_WINDIR", u"EMPTY",      u"EMPTYPARAM_",  u"_EMPTYPARAM", u"GET_BALLOON",
      u"CLICK",     u"GET_SLIDER",  u"GET_VORN_VER",
  };
  for (const char16_t* name : cases)
    EXPECT_FALSE(findSystemVariable(name).has_value()) << toUtf8(name);
}

// Each marker reads as its own name wrapped in double underscores, except GET_BALLOON_WIN, which
// shares the FUKIDASI text.
TEST(SystemVariables, MarkerTexts) {
  struct Case { const char16_t* name; const char16_t* text; } cases[] = {
      {u"GET_ACTIVE_WIN", u"__GET_ACTIVE_WIN__"},
      {u"GET_FROMPOINT_WIN", u"__GET_FROMPOINT_WIN__"},
      {u"GET_FROMPOINT_OBJ", u"__GET_FROMPOINT_OBJ__"},
      {u"GET_LOGPRINT_WIN", u"__GET_LOGPRINT_WIN__"},
      {u"GET_STOPFORM_WIN", u"__GET_STOPFORM_WIN__"},
      {u"GET_THISVORN_WIN", u"__GET_THISVORN_WIN__"},
      {u"GET_FUKIDASI_WIN", u"__GET_FUKIDASI_WIN__"},
      {u"GET_BALLOON_WIN", u"__GET_FUKIDASI_WIN__"},  // the same window, another name
      {u"GET_FORM_WIN", u"__GET_FORM_WIN__"},
      {u"GET_FORM_WIN2", u"__GET_FORM_WIN2__"},
      {u"GET_SCHEDULE_WIN", u"__GET_SCHEDULE_WIN__"},
      {u"GET_MENU_HND", u"__GET_MENU_HND__"},
      {u"GET_SYSMENU_HND", u"__GET_SYSMENU_HND__"},
      {u"EMPTYPARAM", u"__EMPTYPARAM__"},
  };
  for (const auto& c : cases) EXPECT_EQ(readText(c.name), c.text) << toUtf8(c.name);
}

TEST(SystemVariables, CaptionComesFromTheRunState) {
  // The default run state's caption is "VORN", and CaptionState replaces it.
  EXPECT_EQ(readText(u"GET_VORN_NAME"), u"VORN");
  EXPECT_EQ(readText(u"GET_VORN_NAME", CaptionState(u"TEST.VRN")), u"TEST.VRN");
}

// An empty caption is still a defined name: it reads as "", it must not turn
// into "It isn't defined".
TEST(SystemVariables, EmptyCaptionIsStillFound) {
  CaptionState empty(u"");
  auto name = findPredefinedName(u"GET_VORN_NAME");
  ASSERT_TRUE(name.has_value());
  Value value = readPredefinedName(*name, empty);
  EXPECT_EQ(value.code(), code(Kind::UStr));
  EXPECT_EQ(value.textPayload(), u"");
}

TEST(SystemVariables, DirectoryOf) {
  struct Case { const char16_t* path; const char16_t* directory; } cases[] = {
      {u"C:\\Program Files\\vorn\\vorn.exe", u"C:\\Program Files\\vorn"},
      {u"C:\\vorn.exe", u"C:\\"},
      {u"Z:\\", u"Z:\\"},
      {u"C:\\tools\\", u"C:\\tools"},
      {u"\\\\server\\share\\vorn.exe", u"\\\\server\\share"},
      {u"C:/tools/vorn.exe", u"C:/tools"},
      {u"vorn.exe", u""},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(directoryOf(c.path), c.directory) << toUtf8(c.path);
}

TEST(SystemVariables, ProgramDirectoryHoldsTheProgram) {
  Text directory = readText(u"GET_VORN_DIR");
  // More than three characters rules out a bare drive root such as C:\, which would end in a
  // backslash.
  ASSERT_GT(directory.size(), 3u);
  EXPECT_NE(directory.back(), u'\\');
  EXPECT_TRUE(platform::directoryExists(directory)) << toUtf8(directory);
  Text program = platform::programPath();
  ASSERT_TRUE(platform::fileExists(program)) << toUtf8(program);
  // The program path must be the directory plus one backslash plus a file name with no further
  // backslash.
  ASSERT_EQ(program.substr(0, directory.size() + 1), directory + u"\\");
  EXPECT_EQ(program.find(u'\\', directory.size() + 1), Text::npos);
}

// saved_ is captured when the fixture is built, before the test body runs. TearDown restores it,
// so a test that changes the process's directory does not affect later tests.
class CurrentDirectoryRestored : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(platform::setCurrentDirectory(saved_)); }
  Text saved_ = platform::currentDirectory();
};

// Read at every use, and the system's text unchanged: a drive root keeps its
// backslash.
TEST_F(CurrentDirectoryRestored, CurrentDirectoryFollowsTheProcess) {
  // The program directory serves as a folder that is known to exist.
  Text program = readText(u"GET_VORN_DIR");
  ASSERT_TRUE(platform::setCurrentDirectory(program));
  EXPECT_EQ(readText(u"GET_CUR_DIR"), program);
  // The first three characters form a drive root such as C:\, and reading it back must keep the
  // trailing backslash.
  Text root = program.substr(0, 3);
  ASSERT_TRUE(platform::setCurrentDirectory(root)) << toUtf8(root);
  EXPECT_EQ(readText(u"GET_CUR_DIR"), root);
}

#ifndef _WIN32
// The host build has no screen: it answers as the test display would.
TEST(SystemVariables, HeadlessAnswers) {
  struct Case { const char16_t* name; double value; } cases[] = {
      {u"G_SCREEN_W", 1280}, {u"G_SCREEN_H", 1024}, {u"G_SCREEN_C", 32},
      {u"G_MOUSE_X", 640},   {u"G_MOUSE_Y", 512},
  };
  // On the host, fixed answers stand in for a 1280 by 1024 screen at 32 bits, with the mouse at
  // its centre.
  for (const auto& c : cases) EXPECT_EQ(read(c.name).realPayload(), c.value) << toUtf8(c.name);
  EXPECT_EQ(readText(u"GET_WIN_DIR"), u"C:\\windows");
  EXPECT_EQ(readText(u"GET_SYS_DIR"), u"C:\\windows\\system32");
}
#endif

}  // namespace
}  // namespace vorn
