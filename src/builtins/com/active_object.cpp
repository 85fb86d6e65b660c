/*
 * Applies GETACTIVEOLEOBJ's text and count rules without the system. activeWay sorts an
 * upper-cased ProgID into a lookup way. cleanTitle and officeTitle strip browser and Office
 * caption parts from a title. titleMatches tests a window's text against the result, and
 * chosenMatch picks which found object to take. The cleaned title must come from cleanTitle,
 * because titleMatches upper-cases only the window text.
 */
#include "builtins/com/active_object.h"

namespace vorn::builtins::com {

namespace {

// Only ASCII a-z are raised; every other character, including full-width letters, stays as it is.
Text upper(TextView text) {
  Text out(text);
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
  return out;
}

bool startsWith(TextView text, TextView head) { return text.size() >= head.size() && text.substr(0, head.size()) == head; }
bool endsWith(TextView text, TextView tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

void removeAll(Text& text, TextView part) {
  // Each search starts again from the beginning, so a copy formed by joining the text around a
  // removed one is removed too.
  for (size_t at = text.find(part); at != Text::npos; at = text.find(part)) text.erase(at, part.size());
}

}  // namespace

ActiveWay activeWay(TextView progId, bool hasTitle) {
  Text id = upper(progId);
  if (id.empty()) return ActiveWay::ShellWindows;
  // A contained match, so a ProgID with a version suffix also takes this way; it is tested before
  // the exact Edge and Office names.
  if (id.find(u"INTERNETEXPLORER.APPLICATION") != Text::npos) return ActiveWay::InternetExplorer;
  if (id == u"MSEDGE.APPLICATION.2") return ActiveWay::Edge;
  // Without a title the Office ProgIDs fall through to the running object table.
  if (hasTitle && (id == u"EXCEL.APPLICATION" || id == u"ACCESS.APPLICATION" || id == u"WORD.APPLICATION"))
    return ActiveWay::Office;
  return ActiveWay::Running;
}

Text cleanTitle(TextView title) {
  Text out = upper(title);
  // The whole captions first: removing " - WINDOWS INTERNET" alone would
  // leave " EXPLORER" behind, and the title would match no document.
  for (TextView tail : {TextView(u" - MICROSOFT INTERNET EXPLORER"), TextView(u" - WINDOWS INTERNET EXPLORER"),
                        TextView(u" - MICROSOFT INTERNET"), TextView(u" - WINDOWS INTERNET"),
                        TextView(u" - INTERNET EXPLORER")})
    removeAll(out, tail);
  return Text(trim(out));
}

Text officeTitle(TextView cleanedTitle) {
  Text out(cleanedTitle);
  for (TextView head : {TextView(u"MICROSOFT EXCEL -"), TextView(u"MICROSOFT ACCESS -"), TextView(u"MICROSOFT WORD -")})
    if (startsWith(out, head)) out.erase(0, head.size());
  for (TextView tail : {TextView(u"- MICROSOFT EXCEL"), TextView(u"- MICROSOFT ACCESS"), TextView(u"- MICROSOFT WORD")})
    if (endsWith(out, tail)) out.erase(out.size() - tail.size());
  return Text(trim(out));
}

bool titleMatches(TextView windowText, TextView cleanedTitle) {
  // The title is compared as given, so it must already be upper case, as cleanTitle leaves it.
  return cleanedTitle.empty() || upper(windowText).find(cleanedTitle) != Text::npos;
}

TextView fileNameOf(TextView path) {
  size_t slash = path.find_last_of(u"\\/");
  // With no separator the whole path is the name; a path ending in a separator gives an empty
  // name.
  return slash == TextView::npos ? path : path.substr(slash + 1);
}

// With 3 matches, occurrence 2 gives index 1, occurrence 5 gives -1, and occurrence 0 or below
// gives 2, the last.
int64_t chosenMatch(int64_t matches, int64_t occurrence) {
  if (matches <= 0) return -1;
  if (occurrence > 0) return occurrence <= matches ? occurrence - 1 : -1;
  return matches - 1;
}

}  // namespace vorn::builtins::com
