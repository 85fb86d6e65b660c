// Which windows a search sees and which of them a title and class name: the
// snapshot filter and the search passes, free of the system so tables test
// them. Titles and classes are compared trimmed and upper-cased, at most 300
// characters of each; a title also matches after half-width folding of both
// sides, so full-width letters are found by ordinary ones.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/text.h"

namespace vorn::builtins::windows {

// Longest title or class read (a 301-unit buffer with its terminator).
constexpr size_t kWindowTextLimit = 300;

// Trimmed, cut at the limit, upper-cased: the form the rules compare.
Text comparableText(TextView raw);

// The facts the filter asks beyond title and class, read only when a rule
// needs them (each may cost a call into another process).
//   bool visible(); bool hasParent(); bool enabled(); bool hasOwner();
//   bool hasChild(); bool frameEmpty();
// `title` and `cls` are in comparable form.
template <typename Probe>
bool keepWindow(const Text& title, const Text& cls, Probe& probe);

struct SnapshotEntry {
  uintptr_t handle = 0;
  Text title, cls;  // comparable form
  bool visible = false;
  uint32_t process = 0;
  // Half-width-folded title, made once and only for titles that fold.
  mutable Text folded;
  mutable bool foldedMade = false;
};
using Snapshot = std::vector<SnapshotEntry>;

// A title searched for, with its folded form made once.
class TitleQuery {
 public:
  explicit TitleQuery(TextView upperTitle);
  const Text& text() const { return title_; }
  bool equals(const SnapshotEntry& entry) const;
  bool containedIn(const SnapshotEntry& entry) const;

 private:
  Text title_, folded_;
};

// The title of a window that has none, as NULL in a script asks for it.
inline constexpr char16_t kNoTitle[] = u"_DF_NONE_TITLE_";

// The top-level search: index of the hit in the snapshot, -1 for none.
// `cls` is the upper-cased class prefix, empty for any class.
int32_t findTopLevel(const Snapshot& windows, uintptr_t foreground, const TitleQuery& title, TextView cls);
// Within one window's children: six passes on the title alone.
int32_t findChild(const Snapshot& children, uintptr_t foreground, const TitleQuery& title);
// The first visible window of a process (how EXEC finds what it started).
int32_t findOfProcess(const Snapshot& windows, uint32_t process);

// Half-width folding of a whole text; the text itself where nothing folds.
Text halfWidth(TextView text);

// --- the filter's rules ---

namespace filter_detail {
bool skippedClass(const Text& cls);
bool skippedEmptyTitleClass(const Text& cls);
bool hiddenKept(const Text& title, const Text& cls);
bool skippedLast(const Text& title, const Text& cls);
}  // namespace filter_detail

template <typename Probe>
bool keepWindow(const Text& title, const Text& cls, Probe& probe) {
  using namespace filter_detail;
  if (skippedClass(cls)) return false;
  if (title.empty()) {
    if (!probe.visible() && probe.hasParent()) return false;
    if (skippedEmptyTitleClass(cls)) return false;
    if (probe.frameEmpty()) return false;
  }
  if (!probe.visible()) {
    if (!probe.enabled()) return false;
    if (probe.hasOwner() && !probe.hasChild()) return false;
    if (!hiddenKept(title, cls)) return false;
  }
  return !skippedLast(title, cls);
}

}  // namespace vorn::builtins::windows
