/*
 * Main-window decisions made from plain values. Button state is held by MainButtons, and free
 * functions cover keys, menus, messages and drops. Nothing here touches a window. Key state,
 * sleeping and shortcut resolution come in as callbacks, so each rule can be run without Windows.
 * Tool menu captions and command ids both derive from ToolCommand's order, so the menu built here
 * and the ids decoded from WM_COMMAND stay in step.
 */
#include "host/main_window_rules.h"
#include <string>
#include "settings/settings.h"

namespace vorn::host {

using settings::HotKey;

// Load and Tool are enabled in every state. Save and Play follow the flags set by scriptLoaded and
// recordingStarted.
bool MainButtons::enabled(MainButton button) const {
  switch (button) {
    case MainButton::Save: return save_;
    case MainButton::Play: return play_;
    case MainButton::Rec: return recorderAvailable_;
    case MainButton::Load:
    case MainButton::Tool: return true;
  }
  // Reached only for a value outside MainButton's members.
  return false;
}

bool MainButtons::acts(MainButton button, StopWindowState state) const {
  if (!enabled(button)) return false;
  // Play and the other buttons use different bounds on StopWindowState's order: Play acts up to
  // and including Recording, the rest only before Running.
  if (button == MainButton::Play) return state <= StopWindowState::Recording;
  return state < StopWindowState::Running;
}

std::optional<MainButton> buttonForKey(char16_t key) {
  switch (key) {
    case u'L': case u'l': return MainButton::Load;
    case u'S': case u's': return MainButton::Save;
    case u'P': case u'p': return MainButton::Play;
    case u'R': case u'r': return MainButton::Rec;
    case u'O': case u'o': return MainButton::Tool;
    default: return std::nullopt;
  }
}

Text applicationTitle(TextView caption) { return u"VORN - " + Text(caption); }

Text pausedCaption(TextView caption, bool japanese) {
  // No blank is added: "Pause..." and "a.vrn" give "Pause...a.vrn".
  return (japanese ? Text(u"一時停止...") : Text(u"Pause...")) + Text(caption);
}

Text recordingCaption(bool japanese) { return japanese ? u"記録中..." : u"Recding..."; }

// ---- Tool menu ---------------------------------------------------------

namespace {

struct ToolEntry {
  ToolCommand command;
  const char16_t* english;
  const char16_t* japanese;
};

// The table's order is the menu's order. LaunchMenuSetup has no row, since it belongs to the
// launch menu's submenu.
constexpr ToolEntry kToolEntries[] = {
    {ToolCommand::LaunchMenu, u"LaunchMenu", u"ランチメニュ(&M)"},
    {ToolCommand::Tray, u"Into TaskTray", u"タスクトレイ に格納(&W)"},
    {ToolCommand::Options, u"Options...", u"設定(&X)..."},
    {ToolCommand::SettingsFolder, u".INI/.LOG Folder", u".INI/.LOG Folder(&F)"},
    {ToolCommand::Help, u"Help", u"Help(&H)"},
    {ToolCommand::About, u"About", u"About(&A)"},
    {ToolCommand::Exit, u"Exit", u"終了(&Z)"},
};

// An id is this base plus the enum position: LaunchMenu 200, LaunchMenuSetup 201, Tray 202,
// through Exit 207.
constexpr unsigned kToolCommandBase = 200;

}  // namespace

std::vector<ToolMenuItem> toolMenu(bool japanese, bool inTray) {
  std::vector<ToolMenuItem> items;
  for (const ToolEntry& entry : kToolEntries) {
    // Skipped before the separator check, so in the tray Tray becomes the first item with no
    // separator above it.
    if (entry.command == ToolCommand::LaunchMenu && inTray) continue;
    // A separator goes between every two entries, never first or last: 7 entries give 13 items,
    // and 6 in the tray give 11.
    if (!items.empty()) items.push_back({std::nullopt, {}});
    Text caption = japanese ? entry.japanese : entry.english;
    if (entry.command == ToolCommand::Tray && inTray)
      caption = japanese ? u"タスクトレイから出る(&W)" : u"Out of TaskTray";
    items.push_back({entry.command, caption});
  }
  return items;
}

Text launchMenuSetupCaption(bool japanese) {
  return japanese ? u"ランチメニュの設定(&Z)..." : u"Setting LaunchMenu(&Z)...";
}

unsigned toolCommandId(ToolCommand command) { return kToolCommandBase + static_cast<unsigned>(command); }

std::optional<ToolCommand> toolCommandFromId(unsigned id) {
  // Every id from 200 to 207 maps back, 201 (LaunchMenuSetup) included.
  if (id < kToolCommandBase || id > kToolCommandBase + static_cast<unsigned>(ToolCommand::Exit))
    return std::nullopt;
  return static_cast<ToolCommand>(id - kToolCommandBase);
}

Text minimizeEntryCaption(bool japanese) { return japanese ? u"最小化(&N)" : u"Mi&nimize"; }

// ---- Messages ----------------------------------------------------------

MainAction mainMessageAction(unsigned message, uintptr_t wParam, intptr_t lParam,
                             const MessageFacts& facts) {
  switch (message) {
    case kStartScriptMessage: return MainAction::StartScript;
    case kTrayIconMessage:
      // Tray clicks are ignored in any state ordered after Idle. lParam carries the mouse message
      // itself.
      if (facts.state > StopWindowState::Idle) return MainAction::None;
      switch (lParam) {
        case 0x0201: return MainAction::PopLaunchMenu;  // left button down
        case 0x0203: return MainAction::LeaveTray;      // left double click
        case 0x0204: return MainAction::PopToolMenu;    // right button down
        default: return MainAction::None;
      }
    case kGoToTrayMessage: return MainAction::GoToTray;
    case kHandOverMessage:
      if (!facts.interactive) return MainAction::None;
      // The wParam values match RunMode's HandOverRun (1) and HandOverLoad (3).
      if (wParam == 1) return MainAction::RunHandedOver;
      if (wParam == 3) return MainAction::LoadHandedOver;
      return MainAction::None;
    case kLoadScheduleMessage: return MainAction::LoadSchedule;
    case kStopKeyOfferMessage: return MainAction::OfferedStopKey;
    case kAnotherStartMessage: return facts.interactive ? MainAction::AnotherStart : MainAction::None;
    default: return MainAction::None;
  }
}

// ---- Hot keys ----------------------------------------------------------

namespace {
constexpr unsigned kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12, kVkLeftWin = 0x5B,
                   kVkRightWin = 0x5C;
constexpr unsigned kReleaseStepMs = 50;
constexpr int kReleaseRounds = 61;
}  // namespace

// Each inner list is one key that counts as down when any of its alternatives is down. The first
// list is the hot key's own key.
std::vector<std::vector<unsigned>> releaseKeys(HotKey hotKey) {
  std::vector<std::vector<unsigned>> keys;
  // For an out-of-range hot key the list is empty, so waitForRelease reports release after its
  // first 50 ms.
  if (!hotKey.inRange()) return keys;
  keys.push_back({hotKey.virtualKey()});
  const unsigned flags = hotKey.modifierFlags();
  if (flags & settings::kModControl) keys.push_back({kVkControl});
  if (flags & settings::kModWin) keys.push_back({kVkLeftWin, kVkRightWin});
  if (flags & settings::kModAlt) keys.push_back({kVkMenu});
  if (flags & settings::kModShift) keys.push_back({kVkShift});
  return keys;
}

bool waitForRelease(HotKey hotKey, const std::function<bool(unsigned)>& keyDown,
                    const std::function<void(unsigned)>& sleepMs) {
  const auto keys = releaseKeys(hotKey);
  auto anyDown = [&] {
    for (const auto& group : keys)
      for (unsigned vk : group)
        if (keyDown(vk)) return true;
    return false;
  };
  // There are 62 sleeps of 50 ms and 62 checks, the last after the loop, so the wait gives up
  // after about 3100 ms.
  sleepMs(kReleaseStepMs);
  for (int round = 0; round < kReleaseRounds; ++round) {
    if (!anyDown()) return true;
    sleepMs(kReleaseStepMs);
  }
  return !anyDown();
}

bool reclaimStopKey(const StopKeyHold& hold, HotKey offered) {
  // Both a registered key and one whose registration failed are reclaimed. The key must match the
  // offered one exactly.
  return hold.active && (hold.registered || hold.registrationFailed) && hold.key == offered;
}

// ---- Load and drop -----------------------------------------------------

int loadRunCount(TextView field) {
  // Blanks around the digits are allowed, as the dialog's edit may keep them.
  size_t start = field.find_first_not_of(u' ');
  // Only spaces are trimmed. A tab or any other character makes the field "not a number" and gives
  // 1.
  size_t end = field.find_last_not_of(u' ');
  // An empty or all-blank field gives 1.
  if (start == TextView::npos) return 1;
  TextView digits = field.substr(start, end - start + 1);
  bool negative = false;
  if (!digits.empty() && (digits[0] == u'-' || digits[0] == u'+')) {
    negative = digits[0] == u'-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return 1;
  constexpr long long kMax = 1000000000;
  long long value = 0;
  for (char16_t c : digits) {
    if (c < u'0' || c > u'9') return 1;
    // Accumulation stops once the value passes kMax, so it stays below about 1e10 and cannot
    // overflow. "5000000000" is clamped to 1000000000.
    if (value <= kMax) value = value * 10 + (c - u'0');
  }
  // "-3", "0" and "+0" give 1, while "+7" gives 7.
  if (negative || value < 1) return 1;
  return value > kMax ? static_cast<int>(kMax) : static_cast<int>(value);
}

Text loadedSpecification(TextView file, TextView parameters, int count) {
  Text spec(file);
  if (!parameters.empty()) spec += u" " + Text(parameters);
  // For example "a.vrn", "x" and 3 give "a.vrn x -R3". A count of 1 or less adds nothing.
  if (count > 1) spec += u" -R" + fromUtf8(std::to_string(count));
  return spec;
}

bool endsWithNoCase(TextView text, TextView end) {
  if (text.size() < end.size()) return false;
  TextView tail = text.substr(text.size() - end.size());
  for (size_t i = 0; i < end.size(); ++i) {
    char16_t a = tail[i], b = end[i];
    // Only ASCII a–z are folded to upper case. Other letters must match exactly.
    if (a >= u'a' && a <= u'z') a = static_cast<char16_t>(a - 32);
    if (b >= u'a' && b <= u'z') b = static_cast<char16_t>(b - 32);
    if (a != b) return false;
  }
  return true;
}

DropResult droppedFile(const std::vector<Text>& paths,
                       const std::function<ShortcutTarget(TextView)>& resolve, bool japanese) {
  DropResult result;
  // Only the first path is looked at, and any further dropped files are ignored.
  if (paths.empty() || paths.front().empty()) return result;  // a drop without files
  Text file = paths.front();
  Text arguments;
  // A shortcut is resolved once. Its target is then checked for .vrn like any file, so a shortcut
  // to another shortcut is refused.
  if (endsWithNoCase(file, u".lnk")) {
    ShortcutTarget target = resolve(file);
    if (!target.resolved || target.target.empty()) {
      result.error = (japanese ? u"ショートカットの先が見つかりません：" : u"The shortcut leads nowhere: ") + file;
      return result;
    }
    file = target.target;
    arguments = target.arguments;
  }
  if (!endsWithNoCase(file, u".vrn")) {
    result.error = japanese ? u"指定外ファイル" : u"It is not VORN file";
    return result;
  }
  result.specification = file;
  // The shortcut's arguments follow the target after one blank, as the Load dialog's parameters
  // do.
  if (!arguments.empty()) result.specification += u" " + arguments;
  return result;
}

}  // namespace vorn::host
