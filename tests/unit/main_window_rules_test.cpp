// The main window's rules: buttons per state, keys, tool menu, the
// program's own messages, the wait for a hot key's release, the stop key
// offered back, the Load dialog's fields and dropped files.
#include <gtest/gtest.h>
#include <map>
#include <set>
#include "host/main_window_rules.h"

namespace vorn::host {
namespace {

using settings::HotKey;
using S = StopWindowState;

// Load is enabled from the start. Play needs a loaded script or a recording, Save only follows a
// recording, and Rec stays off without a recorder.
TEST(MainButtons, EnablingTable) {
  struct Case { const char* what; bool loaded, recorded, recorder; MainButton button; bool enabled; };
  const Case cases[] = {
      {"start: Save off", false, false, true, MainButton::Save, false},
      {"start: Play off", false, false, true, MainButton::Play, false},
      {"start: Load on", false, false, true, MainButton::Load, true},
      {"loaded: Play on", true, false, true, MainButton::Play, true},
      {"loaded: Save off", true, false, true, MainButton::Save, false},
      {"recorded: Save on", false, true, true, MainButton::Save, true},
      {"recorded: Play on", false, true, true, MainButton::Play, true},
      {"no recorder: Rec off", false, false, false, MainButton::Rec, false},
  };
  for (const auto& c : cases) {
    MainButtons buttons(c.recorder);
    // Recording comes before loading here, matching the order the last check below depends on.
    if (c.recorded) buttons.recordingStarted();
    if (c.loaded) buttons.scriptLoaded();
    EXPECT_EQ(buttons.enabled(c.button), c.enabled) << c.what;
  }
  // Loading after a recording turns Save off again.
  MainButtons buttons(true);
  buttons.recordingStarted();
  buttons.scriptLoaded();
  EXPECT_FALSE(buttons.enabled(MainButton::Save));
}

// acts asks whether a press does something in the given window state. These cases show enabled
// buttons acting in Idle and Recording, but not in Running or Paused.
TEST(MainButtons, ActsPerStateTable) {
  MainButtons buttons(true);
  // Starting a recording enables Save and Play as well, so the state alone decides each case.
  buttons.recordingStarted();  // everything enabled
  struct Case { MainButton button; S state; bool acts; };
  const Case cases[] = {
      {MainButton::Play, S::Idle, true},      {MainButton::Play, S::Recording, true},
      {MainButton::Play, S::Running, false},  {MainButton::Play, S::Paused, false},
      {MainButton::Load, S::Recording, true}, {MainButton::Load, S::Running, false},
      {MainButton::Save, S::Paused, false},   {MainButton::Tool, S::Running, false},
      {MainButton::Rec, S::Idle, true},       {MainButton::Rec, S::Running, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(buttons.acts(c.button, c.state), c.acts) << int(c.button) << " " << int(c.state);
  MainButtons fresh(true);
  // Even in Idle a disabled button does not act.
  EXPECT_FALSE(fresh.acts(MainButton::Play, S::Idle)) << "Play disabled until a load";
}

TEST(MainButtons, KeysTable) {
  const std::map<char16_t, MainButton> keys = {
      {u'L', MainButton::Load}, {u'l', MainButton::Load}, {u'S', MainButton::Save},
      {u's', MainButton::Save}, {u'P', MainButton::Play}, {u'p', MainButton::Play},
      {u'R', MainButton::Rec},  {u'r', MainButton::Rec},  {u'O', MainButton::Tool},
      {u'o', MainButton::Tool}};
  // Every printable ASCII character is tried. Only L, S, P, R and O, in either case, map to a
  // button, and every other character maps to none.
  for (char16_t c = 0x20; c < 0x7F; ++c) {
    auto it = keys.find(c);
    if (it == keys.end()) EXPECT_FALSE(buttonForKey(c)) << char(c);
    else EXPECT_EQ(buttonForKey(c), it->second) << char(c);
  }
}

TEST(MainCaptions, Table) {
  EXPECT_EQ(applicationTitle(u"a.vrn"), u"VORN - a.vrn");
  EXPECT_EQ(pausedCaption(u"a.vrn", false), u"Pause...a.vrn");
  EXPECT_EQ(pausedCaption(u"a.vrn", true), u"一時停止...a.vrn");
  EXPECT_EQ(recordingCaption(false), u"Recding...");
  EXPECT_EQ(recordingCaption(true), u"記録中...");
}

// Separator items carry no command and print as "-". Each entry is followed by "|", so a whole
// menu compares as one string.
Text menuText(const std::vector<ToolMenuItem>& items) {
  Text all;
  for (const auto& item : items) all += (item.command ? item.caption : u"-") + u"|";
  return all;
}

// Outside the tray the menu starts with LaunchMenu, and the tray entry reads "Into TaskTray". In
// the tray LaunchMenu is left out and the entry reads "Out of TaskTray". The Japanese menu adds an
// accelerator to each entry.
TEST(ToolMenu, EntriesTable) {
  struct Case { bool japanese, inTray; const char16_t* expected; };
  const Case cases[] = {
      {false, false, u"LaunchMenu|-|Into TaskTray|-|Options...|-|.INI/.LOG Folder|-|Help|-|About|-|Exit|"},
      {false, true, u"Out of TaskTray|-|Options...|-|.INI/.LOG Folder|-|Help|-|About|-|Exit|"},
      {true, false, u"ランチメニュ(&M)|-|タスクトレイ に格納(&W)|-|設定(&X)...|-|.INI/.LOG Folder(&F)|-|"
                    u"Help(&H)|-|About(&A)|-|終了(&Z)|"},
      {true, true, u"タスクトレイから出る(&W)|-|設定(&X)...|-|.INI/.LOG Folder(&F)|-|Help(&H)|-|About(&A)|-|終了(&Z)|"},
  };
  for (const auto& c : cases) EXPECT_EQ(menuText(toolMenu(c.japanese, c.inTray)), c.expected);
  EXPECT_EQ(launchMenuSetupCaption(false), u"Setting LaunchMenu(&Z)...");
  EXPECT_EQ(minimizeEntryCaption(false), u"Mi&nimize");
  EXPECT_EQ(minimizeEntryCaption(true), u"最小化(&N)");
}

// Each of the eight commands needs its own id that maps back to it. The id must stay below 0xF000
// and differ from the Minimize entry's id.
TEST(ToolMenu, CommandIdsRoundTripAndStayClearOfTheWindowMenu) {
  std::set<unsigned> ids;
  for (ToolCommand c : {ToolCommand::LaunchMenu, ToolCommand::LaunchMenuSetup, ToolCommand::Tray,
                        ToolCommand::Options, ToolCommand::SettingsFolder, ToolCommand::Help,
                        ToolCommand::About, ToolCommand::Exit}) {
    unsigned id = toolCommandId(c);
    EXPECT_EQ(toolCommandFromId(id), c);
    EXPECT_NE(id, kMinimizeEntryId);
    EXPECT_LT(id, 0xF000u) << "system commands start there";
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 8u);
  // Zero, the Minimize id and the id just past Exit's must all decode to no command.
  EXPECT_FALSE(toolCommandFromId(0));
  EXPECT_FALSE(toolCommandFromId(kMinimizeEntryId));
  EXPECT_FALSE(toolCommandFromId(toolCommandId(ToolCommand::Exit) + 1));
}

// For 0x8006 the l value picks the action, and only Idle reacts to it. For 0x800A, w values 1 and
// 3 hand over a run or a load, and only an interactive instance takes them. 0x8055 acts only while
// Running.
TEST(MainMessages, DispatchTable) {
  struct Case { unsigned message; uintptr_t w; intptr_t l; S state; bool interactive; MainAction action; };
  const Case cases[] = {
      {0x8002, 0, 0, S::Idle, false, MainAction::StartScript},
      {0x8006, 0, 0x0201, S::Idle, true, MainAction::PopLaunchMenu},
      {0x8006, 0, 0x0203, S::Idle, true, MainAction::LeaveTray},
      {0x8006, 0, 0x0204, S::Idle, true, MainAction::PopToolMenu},
      {0x8006, 0, 0x0200, S::Idle, true, MainAction::None},       // mouse move
      {0x8006, 0, 0x0202, S::Idle, true, MainAction::None},       // left up
      {0x8006, 0, 0x0204, S::Recording, true, MainAction::None},  // busy: ignored
      {0x8006, 0, 0x0203, S::Running, true, MainAction::None},
      {0x8008, 0, 0, S::Idle, true, MainAction::GoToTray},
      {0x800A, 1, 0, S::Idle, true, MainAction::RunHandedOver},
      {0x800A, 3, 0, S::Idle, true, MainAction::LoadHandedOver},
      {0x800A, 2, 0, S::Idle, true, MainAction::None},  // not a hand-over mode
      {0x800A, 1, 0, S::Idle, false, MainAction::None}, // a command-line instance takes none
      {0x800C, 0, 0, S::Idle, true, MainAction::LoadSchedule},
      {0x8050, 2, 2, S::Running, true, MainAction::OfferedStopKey},
      {0x8055, 0, 0, S::Running, true, MainAction::AnotherStart},
      {0x8055, 0, 0, S::Idle, false, MainAction::None},  // run mode 2 and above
      {0x8001, 0, 0, S::Idle, true, MainAction::None},
      {0x8056, 0, 0, S::Idle, true, MainAction::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(mainMessageAction(c.message, c.w, c.l, {c.state, c.interactive}), c.action)
        << std::hex << c.message << " " << c.l;
}

// HotKey is written as {key, modifier}. Each inner list is one key to wait for, and any of its
// members counts, as with the two Windows keys. The main key comes first, then the modifiers in
// the order shown. A key or modifier out of range leaves nothing to wait for.
TEST(HotKeyRelease, KeysPerCombinationTable) {
  struct Case { HotKey key; std::vector<std::vector<unsigned>> expected; };
  const Case cases[] = {
      {{1, 2}, {{112}, {0x12}}},                // Alt+F1
      {{14, 5}, {{87}, {0x11}, {0x12}}},        // Ctrl+Alt+W
      {{0, 1}, {{32}, {0x5B, 0x5C}}},           // Win+Space: either Windows key
      {{54, 3}, {{48}, {0x11}, {0x10}}},        // Shift+Ctrl+0
      {{13, 4}, {{81}, {0x12}, {0x10}}},        // Shift+Alt+Q
      {{55, 2}, {}},                            // out of range: nothing to wait for
      {{3, 6}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(releaseKeys(c.key), c.expected) << c.key.key << "," << c.key.modifier;
}

// A keyboard that lets keys go at given times.
struct FakeKeys {
  // A key missing from the map never reads as down.
  std::map<unsigned, unsigned> upAtMs;  // key -> time it goes up
  unsigned nowMs = 0;
  unsigned sleeps = 0;
  // A key is down until the fake clock reaches its release time.
  bool down(unsigned vk) const {
    auto it = upAtMs.find(vk);
    return it != upAtMs.end() && nowMs < it->second;
  }
};

// waitForRelease sleeps 50 ms before each check. So keys already up still cost 50 ms, and F1 held
// to 120 ms is seen up at 150. It stops at the first check that finds every key of the combination
// up. After 62 sleeps (3100 ms) it gives up and returns false.
TEST(HotKeyRelease, WaitTable) {
  struct Case { const char* what; std::map<unsigned, unsigned> upAt; bool released; unsigned elapsedMs; };
  const Case cases[] = {
      {"already up: the first 50 ms only", {}, true, 50},
      {"main key held 120 ms", {{112, 120}}, true, 150},
      {"Alt held longer than F1", {{112, 50}, {0x12, 400}}, true, 400},
      {"a key of another combination is ignored", {{0x10, 99999}}, true, 50},
      {"held for good: gives up after 62 steps", {{0x12, 99999}}, false, 62 * 50},
  };
  for (const auto& c : cases) {
    FakeKeys keys{c.upAt};
    // The first lambda stands in for reading a key's state. The second stands in for the sleep and
    // only moves the fake clock forward.
    bool released = waitForRelease({1, 2}, [&](unsigned vk) { return keys.down(vk); },
                                   [&](unsigned ms) { keys.nowMs += ms; });
    EXPECT_EQ(released, c.released) << c.what;
    EXPECT_EQ(keys.nowMs, c.elapsedMs) << c.what;
  }
}

// The stop key is reclaimed only while running and only when the offered key matches in both key
// and modifier. It also needs the key to be registered, or a registration to have been tried and
// to have failed.
TEST(StopKeyOffer, ReclaimTable) {
  const HotKey altF2{2, 2};
  struct Case { const char* what; StopKeyHold hold; HotKey offered; bool reclaim; };
  const Case cases[] = {
      {"running and registered", {true, true, false, altF2}, altF2, true},
      {"running, taken by the other run", {true, false, true, altF2}, altF2, true},
      {"idle", {false, false, false, altF2}, altF2, false},
      {"idle after a failed one", {false, false, true, altF2}, altF2, false},
      {"another combination", {true, false, true, altF2}, HotKey{3, 2}, false},
      {"other modifier", {true, true, false, altF2}, HotKey{2, 5}, false},
      {"running but never tried", {true, false, false, altF2}, altF2, false},
  };
  for (const auto& c : cases) EXPECT_EQ(reclaimStopKey(c.hold, c.offered), c.reclaim) << c.what;
}

// Values below 1, unreadable text and decimals all give 1. Values above 1000000000 are cut to
// 1000000000, even when the digits overflow.
TEST(LoadDialog, RunCountTable) {
  struct Case { const char16_t* field; int count; };
  const Case cases[] = {
      {u"1", 1},           {u"2", 2},          {u"0", 1},           {u"-5", 1},
      {u"", 1},            {u"  ", 1},         {u"abc", 1},         {u"3x", 1},
      {u" 7 ", 7},         {u"+4", 4},         {u"1000000000", 1000000000},
      {u"1000000001", 1000000000},             {u"99999999999999999999999", 1000000000},
      {u"2.5", 1},         {u"-", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(loadRunCount(c.field), c.count);
}

// The file path is not quoted even when it holds spaces. Parameters follow after a space when
// given, and " -R" with the count is added only for counts above 1.
TEST(LoadDialog, SpecificationTable) {
  struct Case { const char16_t* file; const char16_t* params; int count; const char16_t* spec; };
  const Case cases[] = {
      {u"C:\\s\\a.vrn", u"", 1, u"C:\\s\\a.vrn"},
      {u"C:\\s\\a.vrn", u"p1 \"p 2\"", 1, u"C:\\s\\a.vrn p1 \"p 2\""},
      {u"C:\\s\\a.vrn", u"", 2, u"C:\\s\\a.vrn -R2"},
      {u"C:\\my dir\\a.vrn", u"x", 3, u"C:\\my dir\\a.vrn x -R3"},
  };
  for (const auto& c : cases) EXPECT_EQ(loadedSpecification(c.file, c.params, c.count), c.spec);
}

TEST(DroppedFiles, Table) {
  // This lambda stands in for shortcut resolution. An empty ShortcutTarget marks a shortcut that
  // leads nowhere.
  auto resolve = [](TextView path) -> ShortcutTarget {
    if (path == u"C:\\d\\run.lnk") return {u"C:\\s\\a.vrn", u"p1 p2", true};
    if (path == u"C:\\d\\plain.LNK") return {u"C:\\s\\b.VRN", u"", true};
    if (path == u"C:\\d\\text.lnk") return {u"C:\\s\\notes.txt", u"", true};
    return {};  // broken
  };
  struct Case { std::vector<Text> paths; const char16_t* spec; const char16_t* error; };
  // Only the first dropped path counts, and the .vrn and .lnk extensions match in any case. A
  // shortcut must lead to a .vrn file, and its arguments are appended to the specification. A drop
  // with no path, or with an empty one, yields neither a specification nor an error.
  const Case cases[] = {
      {{u"C:\\s\\a.vrn"}, u"C:\\s\\a.vrn", u""},
      {{u"C:\\s\\A.VRN", u"C:\\s\\other.txt"}, u"C:\\s\\A.VRN", u""},  // the first counts
      {{u"C:\\s\\notes.txt", u"C:\\s\\a.vrn"}, u"", u"It is not VORN file"},
      {{u"C:\\s\\a.vrn.txt"}, u"", u"It is not VORN file"},
      {{u"C:\\s\\folder"}, u"", u"It is not VORN file"},
      {{u"C:\\d\\run.lnk"}, u"C:\\s\\a.vrn p1 p2", u""},
      {{u"C:\\d\\plain.LNK"}, u"C:\\s\\b.VRN", u""},
      {{u"C:\\d\\text.lnk"}, u"", u"It is not VORN file"},
      {{u"C:\\d\\broken.lnk"}, u"", u"The shortcut leads nowhere: C:\\d\\broken.lnk"},
      {{}, u"", u""},      // a drop that carries no file
      {{u""}, u"", u""},
  };
  for (const auto& c : cases) {
    DropResult result = droppedFile(c.paths, resolve, false);
    EXPECT_EQ(result.specification, c.spec) << (c.paths.empty() ? "none" : "");
    EXPECT_EQ(result.error, c.error);
  }
  // With the Japanese flag set, the rejection message is given in Japanese.
  EXPECT_EQ(droppedFile({u"x.txt"}, resolve, true).error, u"指定外ファイル");
}

}  // namespace
}  // namespace vorn::host
