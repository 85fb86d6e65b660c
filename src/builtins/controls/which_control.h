// Which search finds and operates a control: Win32 messages to the control
// (the API search), UI Automation or MSAA. The item functions, the slider
// functions and the accessibility functions all go through the one order
// here; the rules are portable, so tables test them on fake windows.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#include "builtins/controls/control_collector.h"
#include "platform/text.h"

namespace vorn::builtins::controls {

// Kind and option bits of the item functions beyond the collector's kinds.
constexpr uint32_t kMenus = 0x4, kLinks = 0x80, kItemKinds = 0xFF;
constexpr uint32_t kOfThis = 0x4000;          // CLK_OFTHIS: the order number counts entries
constexpr uint32_t kAccessibilitySearch = 0x8000;  // CLK_ACC: MSAA may run
constexpr uint32_t kFromLast = 0x10000;       // CLK_FROMLAST
constexpr uint32_t kContinue = 0x2000000;     // CLK_CONTINUE
constexpr uint32_t kCheckQuery = 0x8000000;   // CHK_*: read the state, change nothing
constexpr uint32_t kApiOnly = 0x20000000;     // CLK_API
constexpr uint32_t kUiaFirst = 0x40000000;    // CLK_UIA
constexpr uint32_t kDefaultItemKind = 0x80FF; // every item kind plus CLK_ACC
// The controls counted for the 20-control threshold: buttons, lists, tabs,
// tree views and list views.
constexpr uint32_t kThresholdKinds = 0x3B;
constexpr int32_t kControlThreshold = 20;
// CHKBTN's kind: buttons, tree views and list views, read only.
constexpr uint32_t kCheckButtonKind = kCheckQuery | kButtons | kTreeViews | kListViews;
// The slider functions' kinds (the second leaves the window where it is).
constexpr uint32_t kSliderKind = kSliders, kSliderBackgroundKind = kSliders | 0x200;

// Kind 0 and kinds of option bits only mean every item kind; CLK_API or
// CLK_UIA alone mean every item kind by that search.
uint32_t normalizeItemKind(uint32_t kind);

// Windows that show their controls through UI Automation rather than as
// child windows (WPF, UWP frames, browsers, IE frames). Upper-case class.
bool prefersUia(TextView upperWindowClass);
// A WinForms program: its thread owns a ".NET-BROADCASTEVENTWINDOW".
// Upper-case classes of the thread's windows.
bool isWinFormsThread(const std::vector<Text>& upperThreadClasses);

enum class ControlSearch : uint8_t { Api, Uia, Msaa };

// What the order asks of the window; `itemControls` is asked only when the
// API search found nothing (it counts the window's controls).
struct WindowSearchFacts {
  bool prefersUia = false;
  std::function<int32_t()> itemControls;
};

// One search: the value it produced (TRUE, a state, a slider value) when it
// found its control, none when it did not.
using ControlSearchStep = std::function<std::optional<int64_t>(ControlSearch)>;

// Runs the searches in order for a normalised kind: UI Automation alone for
// windows that prefer it or with CLK_UIA, else the API search, then UI
// Automation when there are few controls (or only links are asked), then
// MSAA when the kind admits it. Stops at the first that finds.
std::optional<int64_t> searchControl(uint32_t kind, const WindowSearchFacts& facts, const ControlSearchStep& step);

// The order's decisions, one at a time.
bool uiaAfterApi(uint32_t kind, int32_t itemControls);
bool msaaLast(uint32_t kind, int32_t itemControls);

// The facts of one window, read from the system (none on the host).
WindowSearchFacts windowSearchFacts(uintptr_t window);

}  // namespace vorn::builtins::controls
