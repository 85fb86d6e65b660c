// The rules of the listing, text and slider functions that need no window:
// which kinds list in which order, what a column argument lists, how a
// text is sent, which slider value an item names, the key corrections after
// a slider is set, and the menu walk. Portable, so tables test each rule.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#include "builtins/controls/which_control.h"
#include "platform/text.h"

namespace vorn::builtins::controls {

constexpr int64_t kErrorValue = -999999;     // ERR_VALUE: no such slider or item
constexpr int64_t kGetSlider = -10000000;    // GET_SLIDER: SETSLIDER only reads

// --- GETITEM ---

// Listing kinds beyond the collector's and the item search's bits.
constexpr uint32_t kAccessibleClick = 0x400000, kAccessibleText = 0x800000, kAccessibleEdit = 0x1000000;
constexpr uint32_t kIncludeDisabled = 0x4000000;  // collector: disabled controls count too

// The kinds a listing appends, in the order it appends them.
constexpr uint32_t kListingOrder[] = {0x1, 0x2, 0x8, kMenus, 0x10, 0x20, 0x20000, 0x40000, 0x80000, 0x40};

// Which controls of a kind an order number lists: from the first-th to the
// last-th (1-based, inclusive).
struct ControlRange {
  int64_t first = 1, last = 1;
};
// 0 counts as 1; a negative number lists every control of the kind, up to 99.
ControlRange listedControls(int64_t order);

// A list view's column count: the place after the highest column (looking
// down from 255) that has a width and a header differing from the one read
// for a column that cannot exist. `header` gives none when it could not be read.
int32_t listViewColumnCount(const std::function<int32_t(int32_t)>& width,
                            const std::function<std::optional<Text>(int32_t)>& header);

// What a column argument lists of a list view.
struct ColumnChoice {
  enum Kind : uint8_t { Nothing, Headers, Cells } kind = Nothing;
  int32_t column = 0;  // 0-based, for Cells
};
ColumnChoice columnChoice(int64_t argument, int32_t columnCount);

// A toolbar button is listed when enabled (or disabled ones are asked for)
// and not hidden (hidden ones too in the taskbar's window).
bool listsToolbarButton(uint8_t state, bool includeDisabled, bool trayWindow);
// Its normalised text is appended when at least this long.
constexpr size_t kShortestToolbarText = 2;

// A path of a tree item: its parts trimmed and joined with "\".
Text joinPath(const std::vector<Text>& parts);

// The menus a listing walks; the Windows build reads real ones, tests fake ones.
struct MenuItemFacts {
  Text caption;
  uintptr_t submenu = 0;
  bool grayed = false;
};
class MenuSource {
 public:
  virtual ~MenuSource() = default;
  // -1 when the menu cannot be read.
  virtual int32_t count(uintptr_t menu) = 0;
  virtual std::optional<MenuItemFacts> item(uintptr_t menu, int32_t index) = 0;
  // A sub-menu is about to be read (the program may fill it now).
  virtual void opening(uintptr_t submenu, int32_t index) = 0;
};
// Menus nest at most this deep: deeper ones (or a menu that holds itself)
// are not followed.
constexpr int32_t kDeepestMenu = 32;
// Every item that opens no sub-menu as its path of normalised captions,
// depth first. Items without a caption are left out, grayed ones too when
// `enabledOnly`.
void listMenuPaths(MenuSource& source, uintptr_t menu, bool enabledOnly, std::vector<Text>& out);
// The normalised captions of a menu's own items (the menu bar's top level).
void listMenuCaptions(MenuSource& source, uintptr_t menu, bool enabledOnly, std::vector<Text>& out);

// --- GETSTR, SENDSTR ---

constexpr int64_t kTextEdit = 0, kTextStatic = 1, kTextStatus = 2, kTextAccessibleEdit = 3,
                  kTextAccessibleStatic = 4, kTextAccessibleCell = 5;

enum class SendWay : uint8_t { Typed, Replace, Append };
// Mode 2, the date-time picker and mode 0 to the focused control type the
// text; mode 1 replaces it; mode 0 (and any other) appends to it.
SendWay sendWay(int64_t mode, int64_t order, bool dateTimePicker);
// What a date-time picker is typed: the date's kanji become "/".
Text dateTimeText(TextView text);
// What is typed: CR LF folded to CR, as the Enter key makes it.
Text typedText(TextView text);
// Typing pauses after this many characters, so the program keeps up.
constexpr size_t kTypedBurst = 10;

// --- GETSLIDER, SETSLIDER ---

constexpr int64_t kSliderPosition = 0, kSliderMinimum = 1, kSliderMaximum = 2, kSliderPage = 3, kSliderBar = 4,
                  kSliderLeft = 5, kSliderTop = 6, kSliderRight = 7, kSliderBottom = 8;

struct SliderFacts {
  int32_t position = 0, minimum = 0, maximum = 0, page = 0;
  bool vertical = false;
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // in the window's client coordinates
};
// The value an SLD_ item names; kErrorValue for an unknown item.
int64_t sliderItem(const SliderFacts& facts, int64_t item);

// After a slider was set by message: keys toward the target while the
// position read back is off it, at most one per unit the first reading was
// off. `press(true)` moves toward larger values. Returns the keys pressed.
int64_t correctSlider(int64_t target, const std::function<std::optional<int32_t>()>& position,
                      const std::function<void(bool larger)>& press);

// A window scroll bar: the target clamped to the bar's range, line steps
// until the position reaches it, at most range + 1 of them.
int64_t stepScrollBar(int64_t target, int32_t minimum, int32_t maximum,
                      const std::function<std::optional<int32_t>()>& position,
                      const std::function<void(bool larger)>& step);

// --- GETCTLHND, GETSLCTLST ---

// A class name as a script names a control: trimmed, upper case.
Text comparableClass(TextView name);
// Entries joined for GETSLCTLST.
Text joinEntries(const std::vector<Text>& entries);

}  // namespace vorn::builtins::controls
