/*
 * The window-free rules behind the listing, text and slider builtins, each a small function of
 * plain values or caller-supplied callbacks. The menu walk recurses through a MenuSource and calls
 * opening before reading each sub-menu. The slider corrections loop over position and key
 * callbacks under a press budget, so the fakes in tests can drive every rule.
 */
#include "builtins/controls/control_text_rules.h"
#include <algorithm>
#include "builtins/controls/item_names.h"
#include "platform/text_map.h"

namespace vorn::builtins::controls {

// Order 3 gives {3,3}, 0 gives {1,1} and -1 gives {1,99}.
ControlRange listedControls(int64_t order) {
  constexpr int64_t kMostControls = 99;
  if (order < 0) return {1, kMostControls};
  const int64_t nth = order == 0 ? 1 : order;
  return {nth, nth};
}

int32_t listViewColumnCount(const std::function<int32_t(int32_t)>& width,
                            const std::function<std::optional<Text>(int32_t)>& header) {
  // The header read for column 999 stands for "no such column", and a header equal to it is not
  // counted. Scanning down from 255, the first column with a positive width and a different header
  // decides: column 4 gives a count of 5.
  constexpr int32_t kHighestColumn = 255, kMissingColumn = 999;
  const std::optional<Text> missing = header(kMissingColumn);
  for (int32_t column = kHighestColumn; column >= 0; --column) {
    if (width(column) <= 0) continue;
    const std::optional<Text> text = header(column);
    if (text && text != missing) return column + 1;
  }
  return 0;
}

// With 2 columns, argument 3 lists nothing, -1 lists the headers, 0 and 1 both take column 0, and
// 2 takes column 1.
ColumnChoice columnChoice(int64_t argument, int32_t columnCount) {
  if (argument > columnCount) return {};
  if (argument < 0) return {ColumnChoice::Headers, 0};
  return {ColumnChoice::Cells, argument <= 1 ? 0 : static_cast<int32_t>(argument - 1)};
}

bool listsToolbarButton(uint8_t state, bool includeDisabled, bool trayWindow) {
  constexpr uint8_t kEnabled = 0x04, kHidden = 0x08;  // TBSTATE_ENABLED, TBSTATE_HIDDEN
  // A disabled button is dropped first unless asked for. Hidden buttons stay only in the tray
  // window, so state 0x0C lists only when trayWindow.
  if (!(state & kEnabled) && !includeDisabled) return false;
  return !(state & kHidden) || trayWindow;
}

// The first part never gets a separator in front; an empty part after non-empty ones gives a
// doubled backslash.
Text joinPath(const std::vector<Text>& parts) {
  Text path;
  for (const Text& part : parts) {
    if (!path.empty()) path.push_back(u'\\');
    path.append(trim(part));
  }
  return path;
}

namespace {

// Depth is 0 for the top menu. A sub-menu is skipped when depth + 1 reaches kDeepestMenu, which
// also ends a menu that holds itself. A count of -1 runs no loop.
void walkMenu(MenuSource& source, uintptr_t menu, bool enabledOnly, int32_t depth, const Text& prefix,
              std::vector<Text>& out) {
  const int32_t count = source.count(menu);
  for (int32_t i = 0; i < count; ++i) {
    const std::optional<MenuItemFacts> item = source.item(menu, i);
    if (!item) continue;
    const Text caption = normalizeCaption(item->caption);
    // A grayed or captionless item is dropped together with its whole sub-menu.
    if (caption.empty() || (enabledOnly && item->grayed)) continue;
    Text path = prefix.empty() ? caption : prefix + u"\\" + caption;
    // Items that open a sub-menu add no path of their own, only their leaves do.
    if (item->submenu) {
      if (depth + 1 >= kDeepestMenu) continue;
      source.opening(item->submenu, i);
      walkMenu(source, item->submenu, enabledOnly, depth + 1, path, out);
    } else {
      out.push_back(std::move(path));
    }
  }
}

}  // namespace

void listMenuPaths(MenuSource& source, uintptr_t menu, bool enabledOnly, std::vector<Text>& out) {
  walkMenu(source, menu, enabledOnly, 0, Text(), out);
}

// Sub-menus are not entered; each item adds its own caption, whether or not it opens a sub-menu.
void listMenuCaptions(MenuSource& source, uintptr_t menu, bool enabledOnly, std::vector<Text>& out) {
  const int32_t count = source.count(menu);
  for (int32_t i = 0; i < count; ++i) {
    const std::optional<MenuItemFacts> item = source.item(menu, i);
    if (!item || (enabledOnly && item->grayed)) continue;
    Text caption = normalizeCaption(item->caption);
    if (!caption.empty()) out.push_back(std::move(caption));
  }
}

// Mode 0 with order 0 types, mode 0 with order 2 appends, mode 5 appends, and the date-time picker
// always types.
SendWay sendWay(int64_t mode, int64_t order, bool dateTimePicker) {
  if (dateTimePicker || mode == 2) return SendWay::Typed;
  if (mode == 1) return SendWay::Replace;
  return order == 0 ? SendWay::Typed : SendWay::Append;
}

Text dateTimeText(TextView text) {
  Text out(text);
  // Each of the three characters is replaced one for one, so the length stays the same.
  for (char16_t& c : out)
    if (c == u'年' || c == u'月' || c == u'日') c = u'/';
  return out;
}

Text typedText(TextView text) {
  Text out;
  out.reserve(text.size());
  // Only a CR directly followed by LF drops the LF: "a\r\nb" becomes "a\rb", while a lone LF
  // stays.
  for (size_t i = 0; i < text.size(); ++i) {
    out.push_back(text[i]);
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  return out;
}

int64_t sliderItem(const SliderFacts& facts, int64_t item) {
  switch (item) {
    case kSliderPosition: return facts.position;
    case kSliderMinimum: return facts.minimum;
    case kSliderMaximum: return facts.maximum;
    case kSliderPage: return facts.page;
    // The bar item gives 1 for a vertical slider and 0 otherwise.
    case kSliderBar: return facts.vertical ? 1 : 0;
    case kSliderLeft: return facts.left;
    case kSliderTop: return facts.top;
    case kSliderRight: return facts.right;
    case kSliderBottom: return facts.bottom;
    default: return kErrorValue;
  }
}

int64_t correctSlider(int64_t target, const std::function<std::optional<int32_t>()>& position,
                      const std::function<void(bool larger)>& press) {
  // An unreadable first position returns 0 with no press. From 3 toward 7 the budget is 4 presses,
  // stopping early once 7 is read back or a reading fails.
  std::optional<int32_t> now = position();
  if (!now) return 0;
  const int64_t budget = *now < target ? target - *now : *now - target;
  int64_t pressed = 0;
  while (now && *now != target && pressed < budget) {
    press(*now < target);
    ++pressed;
    now = position();
  }
  return pressed;
}

int64_t stepScrollBar(int64_t target, int32_t minimum, int32_t maximum,
                      const std::function<std::optional<int32_t>()>& position,
                      const std::function<void(bool larger)>& step) {
  // An inverted range presses nothing. With the range 0..10, target 15 is clamped to 10 and allows
  // at most 11 steps.
  if (maximum < minimum) return 0;
  target = std::clamp<int64_t>(target, minimum, maximum);
  const int64_t budget = int64_t{maximum} - minimum + 1;
  int64_t steps = 0;
  for (std::optional<int32_t> now = position(); now && *now != target && steps < budget; now = position()) {
    step(*now < target);
    ++steps;
  }
  return steps;
}

// Upper case of the same length, so positions in the trimmed name still line up.
Text comparableClass(TextView name) { return platform::upperCaseSameLength(trim(name)); }

// Tab between entries, with no trailing tab; an empty list gives empty text.
Text joinEntries(const std::vector<Text>& entries) {
  Text out;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i) out.push_back(u'\t');
    out.append(entries[i]);
  }
  return out;
}

}  // namespace vorn::builtins::controls
