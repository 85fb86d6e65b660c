/*
 * Turns raw titles and classes into comparable text, matches titles directly or after half-width
 * folding, and ranks hits through ordered search passes. The folded form of an entry's title is
 * made lazily and cached in the entry's mutable fields. Each search returns the first index found
 * by the earliest pass that finds one, so pass order decides between several candidates. The
 * filter_detail helpers name fixed upper-cased titles and classes that keepWindow drops or keeps.
 */
#include "builtins/windows/window_rules.h"
#include "platform/text_map.h"

namespace vorn::builtins::windows {

Text comparableText(TextView raw) {
  TextView kept = trim(raw);
  // A second trim drops spaces left at the end by the cut.
  if (kept.size() > kWindowTextLimit) kept = trim(kept.substr(0, kWindowTextLimit));
  // Upper-casing keeps the length, so the 300-unit limit still holds afterwards.
  return platform::upperCaseSameLength(kept);
}

namespace {

// Folding changes only what lies outside ASCII: an ASCII text is its own
// folded form, and most titles are ASCII.
bool mayFold(TextView text) {
  for (char16_t c : text)
    if (c >= 0x80) return true;
  return false;
}

const Text& foldedTitle(const SnapshotEntry& entry) {
  if (!entry.foldedMade) {
    // Only titles with non-ASCII units are folded. For the others `folded` stays empty, and the
    // title itself is used.
    if (mayFold(entry.title)) entry.folded = halfWidth(entry.title);
    entry.foldedMade = true;
  }
  return entry.folded.empty() ? entry.title : entry.folded;
}

}  // namespace

Text halfWidth(TextView text) {
  if (!mayFold(text)) return Text(text);
  Text out;
  // If mapping fails, the text is returned unchanged.
  return platform::mapText(text, platform::textmap::kHalfWidth, out) ? out : Text(text);
}

// The title is expected to be upper-cased already; its folded form is made once here.
TitleQuery::TitleQuery(TextView upperTitle) : title_(upperTitle), folded_(halfWidth(upperTitle)) {}

bool TitleQuery::equals(const SnapshotEntry& entry) const {
  // The plain compare comes first, so the folded title is made only when needed.
  return entry.title == title_ || foldedTitle(entry) == folded_;
}

bool TitleQuery::containedIn(const SnapshotEntry& entry) const {
  return entry.title.find(title_) != Text::npos || foldedTitle(entry).find(folded_) != Text::npos;
}

namespace {

bool classFits(const SnapshotEntry& entry, TextView cls) {
  // The class is a prefix match: "NOTE" fits "NOTEPAD", and an empty class fits every entry.
  return cls.empty() || TextView(entry.cls).substr(0, cls.size()) == cls;
}

template <typename Test>
int32_t first(const Snapshot& windows, Test test) {
  for (size_t i = 0; i < windows.size(); ++i)
    if (test(windows[i])) return static_cast<int32_t>(i);
  return -1;
}

// The foreground window's place when it is visible and in the snapshot.
int32_t visibleForeground(const Snapshot& windows, uintptr_t foreground) {
  if (!foreground) return -1;
  return first(windows, [&](const SnapshotEntry& e) { return e.handle == foreground && e.visible; });
}

}  // namespace

// Passes in order: the visible foreground window with an exact title, the first visible exact
// match, the foreground window containing the title, the first visible containing match, then
// exact and containing matches among hidden windows too. Only with a class given do the no-title
// and empty-title fallbacks run.
int32_t findTopLevel(const Snapshot& windows, uintptr_t foreground, const TitleQuery& title, TextView cls) {
  const int32_t fore = visibleForeground(windows, foreground);
  const bool foreFits = fore >= 0 && classFits(windows[size_t(fore)], cls);
  if (foreFits && title.equals(windows[size_t(fore)])) return fore;
  int32_t hit = first(windows, [&](const SnapshotEntry& e) { return e.visible && classFits(e, cls) && title.equals(e); });
  if (hit >= 0) return hit;
  if (foreFits && title.containedIn(windows[size_t(fore)])) return fore;
  hit = first(windows, [&](const SnapshotEntry& e) { return e.visible && classFits(e, cls) && title.containedIn(e); });
  if (hit >= 0) return hit;
  hit = first(windows, [&](const SnapshotEntry& e) { return classFits(e, cls) && title.equals(e); });
  if (hit >= 0) return hit;
  hit = first(windows, [&](const SnapshotEntry& e) { return classFits(e, cls) && title.containedIn(e); });
  if (hit >= 0) return hit;
  if (cls.empty()) return -1;
  if (title.text() == kNoTitle)
    return first(windows, [&](const SnapshotEntry& e) { return e.title.empty() && classFits(e, cls); });
  if (title.text().empty()) return first(windows, [&](const SnapshotEntry& e) { return classFits(e, cls); });
  return -1;
}

int32_t findChild(const Snapshot& children, uintptr_t foreground, const TitleQuery& title) {
  // Same order as the top-level search without the class test, but the foreground window is
  // checked within each pass.
  auto foreVisible = [&](const SnapshotEntry& e) { return e.handle == foreground && e.visible; };
  int32_t hit = first(children, [&](const SnapshotEntry& e) { return foreVisible(e) && title.equals(e); });
  if (hit < 0) hit = first(children, [&](const SnapshotEntry& e) { return e.visible && title.equals(e); });
  if (hit < 0) hit = first(children, [&](const SnapshotEntry& e) { return title.equals(e); });
  if (hit < 0) hit = first(children, [&](const SnapshotEntry& e) { return foreVisible(e) && title.containedIn(e); });
  if (hit < 0) hit = first(children, [&](const SnapshotEntry& e) { return e.visible && title.containedIn(e); });
  if (hit < 0) hit = first(children, [&](const SnapshotEntry& e) { return title.containedIn(e); });
  return hit;
}

int32_t findOfProcess(const Snapshot& windows, uint32_t process) {
  // Hidden windows of the process are never returned.
  return first(windows, [&](const SnapshotEntry& e) { return e.visible && e.process == process; });
}

namespace filter_detail {

bool skippedClass(const Text& cls) {
  // The names are compared in comparable form, so they are written upper-case.
  return cls == u"IME" || cls == u"CSPTHREADTASK WINDOW" || cls == u"CSPNOTIFY NOTIFY WINDOW";
}

bool skippedEmptyTitleClass(const Text& cls) { return cls == u"SYSSHADOW" || cls == u"MS_WINNOTE"; }

bool hiddenKept(const Text& title, const Text& cls) {
  // These hidden helper windows are dropped; every other hidden title is kept unless it matches
  // the last name.
  if (title == u"DDE SERVER WINDOW" && cls == u"OLEDDEWNDCLASS") return false;
  if (title.empty() && cls == u"WORKERW") return false;
  if (title == u"GDI+ WINDOW" && cls == u"GDI+ HOOK WINDOW CLASS") return false;
  return title != u"MSP PNP NOTIFICATION WINDOW";
}

bool skippedLast(const Text& title, const Text& cls) {
  // Applied to every window, visible or not, after the other rules.
  return cls == u"THINTWINDOW" || cls == u"TOOLTIPS_CLASS32" || (title == u"VORN ABOUT" && cls == u"TFVER");
}

}  // namespace filter_detail

}  // namespace vorn::builtins::windows
