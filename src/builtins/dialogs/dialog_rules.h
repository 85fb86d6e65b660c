// The portable rules of the script dialogs: where a dialog goes, which
// buttons a message box shows and how it lays them out, the links found in
// its text, the select box's kinds, layout and results, and the input box's
// layout and drops. The forms (win32/) measure their labels and controls and
// ask here; nothing here touches a window.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>
#include "builtins/windows/window_geometry.h"
#include "platform/text.h"
#include "values/value.h"

namespace vorn::builtins::dialogs {

using windows::ScreenRect;

struct DialogPoint {
  int32_t x = 0, y = 0;
  bool operator==(const DialogPoint&) const = default;
};

// --- Position ---

// Where a dialog of `width` x `height` goes. `requested`: the x, y the script
// gave, none when omitted. (-1, -1) reuses `remembered` (the last place a
// dialog of the kind was closed) when there is one; omitted, or (-1, -1)
// with nothing remembered, centres on `centreArea`. Any other point is kept
// on `desktop`: moved left and up until the dialog fits, then no further
// left or up than the desktop's own edges.
DialogPoint placeDialog(std::optional<DialogPoint> requested, std::optional<DialogPoint> remembered, int32_t width,
                        int32_t height, const ScreenRect& centreArea, const ScreenRect& desktop);

// The area a centred dialog goes on: the main window's monitor, or the
// visible HTML form's when more than one monitor is attached and the script
// did not set OPTION DLGNOFORM. `formMonitor` is empty without such a form.
ScreenRect centreAreaFor(const ScreenRect& mainMonitor, const ScreenRect& formMonitor, int32_t monitorCount,
                         bool noForm);

// --- Message box ---

inline constexpr int32_t kButtonWidth = 75;
inline constexpr int32_t kButtonHeight = 25;
inline constexpr int32_t kButtonPitch = 90;  // a button and the 15-pixel gap after it
inline constexpr size_t kMessageLimit = 64000;

// The button flags shown, in their fixed order (Yes, No, OK, Cancel,
// Abort, Retry, Ignore) whatever the order of the bits. No known bit, or
// flags of 0 or less, give OK alone.
std::vector<int32_t> messageButtons(int64_t flags);

// A message past the limit: its first 64000 characters and "...".
Text cutMessage(TextView message);

struct MessageLayout {
  int32_t clientWidth = 0, clientHeight = 0;
  int32_t labelLeft = 0, labelTop = 0;
  int32_t firstButtonLeft = 0, buttonTop = 0;
};

// The box around a label of the measured size with `buttons` buttons.
MessageLayout messageLayout(int32_t labelWidth, int32_t labelHeight, int32_t buttons);

// What a pressed control gives: the button flags themselves, 2 for Esc and
// the close box (the Cancel command), 0 for anything else.
int32_t messageResult(int32_t command);

// A link in the label text: where it starts and what it reads, the number
// of line breaks before it and the text from the start of its line to it
// (tabs expanded to the next multiple of 8), which the form measures for
// the link's left edge.
struct MessageLink {
  size_t start = 0;
  Text text;
  int32_t line = 0;
  Text lineBefore;
};

struct LinkedMessage {
  Text label;  // line ends as CR LF, each linked occurrence's first letter upper case
  std::vector<MessageLink> links;
};

// The web and mail addresses of a message, each linked once.
LinkedMessage findLinks(TextView message);

// --- Input box ---

struct InputLayout {
  int32_t clientWidth = 0, clientHeight = 0;
  int32_t labelLeft = 0, labelTop = 0;
  int32_t editLeft = 0, editTop = 0, editWidth = 0;
  int32_t panelTop = 0, panelHeight = 0;
  int32_t buttonsLeft = 0, buttonsTop = 0;  // OK, then Cancel kButtonPitch - 15 + 6 to its right
};

inline constexpr int32_t kInputButtonGap = 6;

InputLayout inputLayout(int32_t labelWidth, int32_t labelHeight, int32_t editHeight);

// The edit text after files were dropped: the names joined by TAB, added to
// the text on the box's first drop, replacing it on every later one.
Text textAfterDrop(TextView current, const std::vector<Text>& files, bool firstDrop);

// The value INPUT returns: a numeric text as a narrow string, anything else
// as it is.
Value inputResult(Text text);

// --- Select box ---

inline constexpr int64_t kSelectButtons = 1, kSelectChecks = 2, kSelectRadios = 4, kSelectCombo = 8,
                         kSelectList = 16, kSelectText = 64, kSelectNumbers = 128;
inline constexpr size_t kSelectBitItems = 31;

enum class SelectKind : uint8_t { Buttons, Checks, Radios, Combo, List };

// The first of check boxes, radio buttons, drop-down list and list box
// whose bit is set; push buttons otherwise.
SelectKind selectKind(int64_t flags);

// The items kept: at most 31 where each stands for a bit of the result.
size_t keptSelectItems(int64_t flags, size_t given);

struct SelectMetrics {
  int32_t fontHeight = 0;
  int32_t labelWidth = 0, labelHeight = 0;  // 0 high for an empty message
  int32_t widestItem = 0;                   // text width of the widest item followed by "WW"
  int32_t okWidth = kButtonWidth;
  int32_t panelHeight = 0;
  int32_t screenWidth = 0, screenHeight = 0;
  int32_t scrollBarWidth = 0;
  size_t items = 0;
  int64_t timeoutSeconds = 0;
};

struct SelectLayout {
  int32_t itemHeight = 0, pitch = 0, itemWidth = 0;
  int32_t clientWidth = 0, clientHeight = 0;
  int32_t firstTop = 0;          // the top of item 0, or of the one list control
  int32_t controlHeight = 0;     // the list control's height (list and drop-down kinds)
  int32_t controlWidth = 0;
  int32_t scrollHeight = 0;      // the scroll box: from the top down to the panel or bar
  int32_t contentHeight = 0;     // what the scroll box holds (its scroll range)
  bool scrollBar = false;
  bool panelShown = true;
  int32_t panelTop = 0, okLeft = 0;
  int32_t progressTop = 0, progressHeight = 0;
  int32_t itemTop(size_t i) const { return firstTop + pitch * static_cast<int32_t>(i); }
};

inline constexpr int32_t kProgressHeight = 6;

SelectLayout selectLayout(SelectKind kind, const SelectMetrics& m);

enum class SelectEnd : uint8_t { Chosen, TimedOut, Cancelled };

// The script's result: bits (2^index summed), or with SLCT_STR the chosen
// texts, with SLCT_NUM their indexes, joined by TAB; a single index alone
// is an integer. A timeout gives 0 or an empty text, a cancel -1.
Value selectResult(int64_t flags, SelectEnd end, const std::vector<size_t>& chosen, const std::vector<Text>& items);

// The progress bar counts down in 200 ms steps from timeout x 1000.
inline constexpr int32_t kSelectTickMs = 200;

}  // namespace vorn::builtins::dialogs
