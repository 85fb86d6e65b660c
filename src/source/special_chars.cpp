// Replacement of the special character sequences.
#include "source/special_chars.h"
#include "platform/unit_scan.h"

namespace vorn {

namespace {

// Replaces the special character sequences in a copy of the text, the underscore forms always and
// the plain forms only when keepPlainForms is false, and reports whether the copy differs;
// replaceAll rebuilds the text once per sequence, left to right without overlaps, and leaves it
// untouched when the sequence is absent.
void replaceAll(Text& text, TextView from, TextView to) {
  size_t at = text.find(from);
  if (at == Text::npos) return;
  Text out;
  out.reserve(text.size());
  size_t start = 0;
  for (; at != Text::npos; at = text.find(from, start)) {
    out.append(text, start, at - start);
    out += to;
    start = at + from.size();
  }
  out.append(text, start, Text::npos);
  text.swap(out);
}

}  // namespace

SpecialChars replaceSpecialChars(TextView text, bool keepPlainForms, Text& out) {
  size_t marker = platform::findText(text, u"<#");
  if (marker == TextView::npos) return SpecialChars::None;
  out.assign(text);
  if (text.find(u"<#_", marker) != TextView::npos) {
    replaceAll(out, u"<#_DBL>", u"\"");
    replaceAll(out, u"<#_CR>", u"\r\n");
    replaceAll(out, u"<#_TAB>", u"\t");
  }
  if (!keepPlainForms && out.find(u"<#") != Text::npos) {
    replaceAll(out, u"<#DBL>", u"\"");
    replaceAll(out, u"<#CR>", u"\r\n");
    replaceAll(out, u"<#TAB>", u"\t");
  }
  // Comparing sizes first skips the full comparison whenever a replacement changed the length.
  return out.size() != text.size() || out != text ? SpecialChars::Replaced : SpecialChars::Unchanged;
}

}  // namespace vorn
