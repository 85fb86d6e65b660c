// Under Windows (Wine in the test run): the constants that carry Windows
// codes agree with the system headers, and the system variables give the
// machine's real values.
#include <windows.h>
#include <gtest/gtest.h>
#include "platform/files.h"
#include "values/predefined_names.h"

namespace vorn {
namespace {

double constant(TextView name) {
  auto id = findConstant(name);
  EXPECT_TRUE(id.has_value()) << toUtf8(name);
  return id ? constantRow(*id).value : -1;
}

Value read(TextView name) {
  auto found = findPredefinedName(name);
  EXPECT_TRUE(found.has_value()) << toUtf8(name);
  return found ? readPredefinedName(*found, defaultRunState()) : Value::byte(0);
}

double readNumber(TextView name) {
  Value value = read(name);
  return value.isDouble() ? value.realPayload() : -1;
}

Text readText(TextView name) {
  Value value = read(name);
  return value.isText() ? value.textPayload() : Text();
}

// The core keeps its own copy of these numbers; here they meet the headers.
#define WINDOWS_CODE(name) {u## #name, name}

TEST(ConstantsWindows, VirtualKeysAreTheWindowsCodes) {
  struct Case { const char16_t* name; int code; } cases[] = {
      WINDOWS_CODE(VK_LBUTTON), WINDOWS_CODE(VK_RBUTTON), WINDOWS_CODE(VK_MBUTTON),
      WINDOWS_CODE(VK_BACK), WINDOWS_CODE(VK_TAB), WINDOWS_CODE(VK_CLEAR),
      WINDOWS_CODE(VK_RETURN), WINDOWS_CODE(VK_SHIFT), WINDOWS_CODE(VK_LSHIFT),
      WINDOWS_CODE(VK_RSHIFT), WINDOWS_CODE(VK_CONTROL), WINDOWS_CODE(VK_RCONTROL),
      WINDOWS_CODE(VK_MENU), WINDOWS_CODE(VK_LMENU), WINDOWS_CODE(VK_RMENU),
      WINDOWS_CODE(VK_RWIN), WINDOWS_CODE(VK_PAUSE), WINDOWS_CODE(VK_CAPITAL),
      WINDOWS_CODE(VK_KANA), WINDOWS_CODE(VK_FINAL), WINDOWS_CODE(VK_KANJI),
      WINDOWS_CODE(VK_CONVERT), WINDOWS_CODE(VK_NONCONVERT), WINDOWS_CODE(VK_ACCEPT),
      WINDOWS_CODE(VK_MODECHANGE), WINDOWS_CODE(VK_ESCAPE), WINDOWS_CODE(VK_SPACE),
      WINDOWS_CODE(VK_PRIOR), WINDOWS_CODE(VK_NEXT), WINDOWS_CODE(VK_END),
      WINDOWS_CODE(VK_HOME), WINDOWS_CODE(VK_LEFT), WINDOWS_CODE(VK_UP),
      WINDOWS_CODE(VK_RIGHT), WINDOWS_CODE(VK_DOWN), WINDOWS_CODE(VK_SELECT),
      WINDOWS_CODE(VK_PRINT), WINDOWS_CODE(VK_EXECUTE), WINDOWS_CODE(VK_SNAPSHOT),
      WINDOWS_CODE(VK_INSERT), WINDOWS_CODE(VK_DELETE), WINDOWS_CODE(VK_HELP),
      WINDOWS_CODE(VK_APPS), WINDOWS_CODE(VK_SLEEP), WINDOWS_CODE(VK_NUMPAD0),
      WINDOWS_CODE(VK_NUMPAD1), WINDOWS_CODE(VK_NUMPAD2), WINDOWS_CODE(VK_NUMPAD3),
      WINDOWS_CODE(VK_NUMPAD4), WINDOWS_CODE(VK_NUMPAD5), WINDOWS_CODE(VK_NUMPAD6),
      WINDOWS_CODE(VK_NUMPAD7), WINDOWS_CODE(VK_NUMPAD8), WINDOWS_CODE(VK_NUMPAD9),
      WINDOWS_CODE(VK_MULTIPLY), WINDOWS_CODE(VK_ADD), WINDOWS_CODE(VK_SEPARATOR),
      WINDOWS_CODE(VK_SUBTRACT), WINDOWS_CODE(VK_DECIMAL), WINDOWS_CODE(VK_DIVIDE),
      WINDOWS_CODE(VK_F1), WINDOWS_CODE(VK_F2), WINDOWS_CODE(VK_F3), WINDOWS_CODE(VK_F4),
      WINDOWS_CODE(VK_F5), WINDOWS_CODE(VK_F6), WINDOWS_CODE(VK_F7), WINDOWS_CODE(VK_F8),
      WINDOWS_CODE(VK_F9), WINDOWS_CODE(VK_F10), WINDOWS_CODE(VK_F11), WINDOWS_CODE(VK_F12),
      WINDOWS_CODE(VK_NUMLOCK), WINDOWS_CODE(VK_SCROLL), WINDOWS_CODE(VK_PROCESSKEY),
      WINDOWS_CODE(VK_ATTN), WINDOWS_CODE(VK_CRSEL), WINDOWS_CODE(VK_EXSEL),
      WINDOWS_CODE(VK_EREOF), WINDOWS_CODE(VK_PLAY), WINDOWS_CODE(VK_ZOOM),
      WINDOWS_CODE(VK_PA1), WINDOWS_CODE(VK_OEM_CLEAR), WINDOWS_CODE(VK_BROWSER_BACK),
      WINDOWS_CODE(VK_BROWSER_FORWARD), WINDOWS_CODE(VK_BROWSER_REFRESH),
      WINDOWS_CODE(VK_BROWSER_STOP), WINDOWS_CODE(VK_BROWSER_SEARCH),
      WINDOWS_CODE(VK_BROWSER_FAVORITES), WINDOWS_CODE(VK_BROWSER_HOME),
      WINDOWS_CODE(VK_VOLUME_MUTE), WINDOWS_CODE(VK_VOLUME_DOWN), WINDOWS_CODE(VK_VOLUME_UP),
      WINDOWS_CODE(VK_MEDIA_NEXT_TRACK), WINDOWS_CODE(VK_MEDIA_PREV_TRACK),
      WINDOWS_CODE(VK_MEDIA_STOP), WINDOWS_CODE(VK_MEDIA_PLAY_PAUSE),
      WINDOWS_CODE(VK_LAUNCH_MAIL), WINDOWS_CODE(VK_LAUNCH_MEDIA_SELECT),
      WINDOWS_CODE(VK_LAUNCH_APP1), WINDOWS_CODE(VK_LAUNCH_APP2), WINDOWS_CODE(VK_OEM_1),
      WINDOWS_CODE(VK_OEM_PLUS), WINDOWS_CODE(VK_OEM_COMMA), WINDOWS_CODE(VK_OEM_MINUS),
      WINDOWS_CODE(VK_OEM_PERIOD), WINDOWS_CODE(VK_OEM_2), WINDOWS_CODE(VK_OEM_3),
      WINDOWS_CODE(VK_OEM_4), WINDOWS_CODE(VK_OEM_5), WINDOWS_CODE(VK_OEM_6),
      WINDOWS_CODE(VK_OEM_7), WINDOWS_CODE(VK_OEM_8), WINDOWS_CODE(VK_OEM_AX),
      WINDOWS_CODE(VK_OEM_102), WINDOWS_CODE(VK_ICO_HELP), WINDOWS_CODE(VK_ICO_00),
      WINDOWS_CODE(VK_ICO_CLEAR), WINDOWS_CODE(VK_PACKET), WINDOWS_CODE(VK_OEM_RESET),
      WINDOWS_CODE(VK_OEM_JUMP), WINDOWS_CODE(VK_OEM_PA1), WINDOWS_CODE(VK_OEM_PA2),
      WINDOWS_CODE(VK_OEM_PA3), WINDOWS_CODE(VK_OEM_WSCTRL), WINDOWS_CODE(VK_OEM_CUSEL),
      WINDOWS_CODE(VK_OEM_ATTN), WINDOWS_CODE(VK_OEM_FINISH), WINDOWS_CODE(VK_OEM_COPY),
      WINDOWS_CODE(VK_OEM_AUTO), WINDOWS_CODE(VK_OEM_ENLW), WINDOWS_CODE(VK_OEM_BACKTAB),
  };
  for (const auto& c : cases) EXPECT_EQ(constant(c.name), c.code) << toUtf8(c.name);
}

// The program's own key names are aliases of Windows keys.
TEST(ConstantsWindows, OwnKeyNamesAliasWindowsKeys) {
  struct Case { const char16_t* name; int code; } cases[] = {
      {u"VK_WIN", VK_LWIN},     {u"VK_START", VK_RWIN},      {u"VK_ALT", VK_MENU},
      {u"VK_LALT", VK_LMENU},   {u"VK_RALT", VK_RMENU},      {u"VK_CTRL", VK_CONTROL},
      {u"VK_LCTRL", VK_LCONTROL}, {u"VK_RCTRL", VK_RCONTROL}, {u"VK_ESC", VK_ESCAPE},
      {u"VK_ENTER", VK_RETURN},
  };
  for (const auto& c : cases) EXPECT_EQ(constant(c.name), c.code) << toUtf8(c.name);
}

TEST(ConstantsWindows, FlagsPassedToTheSystemAreItsOwn) {
  struct Case { const char16_t* name; double code; } cases[] = {
      {u"SC_LOWERCASE", LCMAP_LOWERCASE}, {u"SC_UPPERCASE", LCMAP_UPPERCASE},
      {u"SC_HIRAGANA", LCMAP_HIRAGANA},   {u"SC_KATAKANA", LCMAP_KATAKANA},
      {u"SC_HALFWIDTH", LCMAP_HALFWIDTH}, {u"SC_FULLWIDTH", LCMAP_FULLWIDTH},
      {u"MOD_ALT", MOD_ALT},              {u"MOD_CONTROL", MOD_CONTROL},
      {u"MOD_SHIFT", MOD_SHIFT},          {u"MOD_WIN", MOD_WIN},
  };
  for (const auto& c : cases) EXPECT_EQ(constant(c.name), c.code) << toUtf8(c.name);
}

// The test display is an Xvfb screen of 1280x1024; Wine reports 32 bits.
TEST(ConstantsWindows, ScreenOfTheTestDisplay) {
  EXPECT_EQ(readNumber(u"G_SCREEN_W"), GetSystemMetrics(SM_CXVIRTUALSCREEN));
  EXPECT_EQ(readNumber(u"G_SCREEN_H"), GetSystemMetrics(SM_CYVIRTUALSCREEN));
  EXPECT_EQ(readNumber(u"G_SCREEN_W"), 1280);
  EXPECT_EQ(readNumber(u"G_SCREEN_H"), 1024);
  EXPECT_EQ(readNumber(u"G_SCREEN_C"), 32);
}

// Computed at every read, not fixed when the name was found.
TEST(ConstantsWindows, MouseIsReadAtEveryRead) {
  POINT saved;
  ASSERT_TRUE(GetCursorPos(&saved));
  auto x = findPredefinedName(u"G_MOUSE_X");
  auto y = findPredefinedName(u"G_MOUSE_Y");
  ASSERT_TRUE(x && y);
  struct Case { int x, y; } cases[] = {{100, 200}, {301, 402}, {0, 0}, {1279, 1023}};
  for (const auto& c : cases) {
    ASSERT_TRUE(SetCursorPos(c.x, c.y));
    EXPECT_EQ(readPredefinedName(*x, defaultRunState()).realPayload(), c.x);
    EXPECT_EQ(readPredefinedName(*y, defaultRunState()).realPayload(), c.y);
  }
  SetCursorPos(saved.x, saved.y);
}

TEST(ConstantsWindows, FoldersAreTheSystemsFolders) {
  Text windows = readText(u"GET_WIN_DIR");
  Text system = readText(u"GET_SYS_DIR");
  Text appData = readText(u"GET_APPDATA_DIR");
  for (const Text* folder : {&windows, &system, &appData}) {
    ASSERT_GT(folder->size(), 3u);
    EXPECT_NE(folder->back(), u'\\') << toUtf8(*folder);
    EXPECT_TRUE(platform::directoryExists(*folder)) << toUtf8(*folder);
  }
  EXPECT_TRUE(platform::fileExists(windows + u"\\notepad.exe")) << toUtf8(windows);
  EXPECT_TRUE(platform::fileExists(system + u"\\kernel32.dll")) << toUtf8(system);
  EXPECT_EQ(system.substr(0, windows.size() + 1), windows + u"\\");
}

}  // namespace
}  // namespace vorn
