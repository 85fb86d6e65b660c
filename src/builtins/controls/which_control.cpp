#include "builtins/controls/which_control.h"

namespace vorn::builtins::controls {

namespace {
bool startsWith(TextView text, TextView prefix) { return text.substr(0, prefix.size()) == prefix; }
}  // namespace

uint32_t normalizeItemKind(uint32_t kind) {
  if (kind == 0) return kDefaultItemKind;
  if ((kind & ~0x3F00u) == 0) return kind | kDefaultItemKind;
  if (kind == kApiOnly || kind == kUiaFirst) return kind | kItemKinds;
  return kind;
}

bool prefersUia(TextView upperClass) {
  return startsWith(upperClass, u"HWNDWRAPPER[WPFAPPLICATION") || startsWith(upperClass, u"CHROME_WIDGETWIN") ||
         startsWith(upperClass, u"MOZILLA") || upperClass == u"APPLICATIONFRAMEWINDOW" || upperClass == u"IEFRAME";
}

bool isWinFormsThread(const std::vector<Text>& upperClasses) {
  for (const Text& c : upperClasses)
    if (c.find(u".NET-BROADCASTEVENTWINDOW") != Text::npos) return true;
  return false;
}

bool uiaAfterApi(uint32_t kind, int32_t itemControls) {
  if (kind & kApiOnly) return false;
  if (itemControls < kControlThreshold) return true;
  return (kind & kLinks) && !(kind & kThresholdKinds);
}

bool msaaLast(uint32_t kind, int32_t itemControls) {
  if (!(kind & kAccessibilitySearch)) return false;
  if (kind == kSliderKind || kind == kSliderBackgroundKind || kind == (kCheckButtonKind)) return false;
  return itemControls <= kControlThreshold || kind != kDefaultItemKind;
}

std::optional<int64_t> searchControl(uint32_t kind, const WindowSearchFacts& facts, const ControlSearchStep& step) {
  std::optional<int32_t> counted;
  auto itemControls = [&] {
    if (!counted) counted = facts.itemControls ? facts.itemControls() : 0;
    return *counted;
  };
  std::optional<int64_t> found;
  if (facts.prefersUia || (kind & kUiaFirst)) {
    found = step(ControlSearch::Uia);
  } else {
    found = step(ControlSearch::Api);
    if (!found && uiaAfterApi(kind, itemControls())) found = step(ControlSearch::Uia);
  }
  if (!found && (kind & kAccessibilitySearch) && msaaLast(kind, itemControls())) found = step(ControlSearch::Msaa);
  return found;
}

}  // namespace vorn::builtins::controls
