// Quote-aware case folding and blank replacement.
#include "source/quoted_text.h"

namespace vorn {

namespace {

constexpr char16_t kFullWidthSpace = u'\u3000';

}  // namespace

Text upperOutsideQuotes(TextView text) {
  Text out(text);
  bool quoted = false;
  for (auto& c : out) {
    // Every quote toggles the state and keeps its own form, so a doubled quote inside a string
    // leaves the state unchanged.
    if (c == u'"') quoted = !quoted;
    else if (!quoted) c = asciiUpper(c);
  }
  return out;
}

Text upperKeepingMemberCase(TextView text) {
  Text out(text);
  bool quoted = false;
  // After a `.` outside quotes, the following name characters are skipped and keep their case:
  // `obj.Name` becomes `OBJ.Name`.
  for (size_t i = 0; i < out.size(); ++i) {
    char16_t c = out[i];
    if (c == u'"') {
      quoted = !quoted;
    } else if (!quoted && c == u'.') {
      while (i + 1 < out.size() && isIdentifierChar(out[i + 1])) ++i;
    } else if (!quoted) {
      out[i] = asciiUpper(c);
    }
  }
  return out;
}

Text plainBlanksOutsideQuotes(TextView text) {
  Text out(text);
  bool quoted = false;
  for (auto& c : out) {
    // Only blanks outside quotes change, so a tab inside a string survives.
    if (c == u'"') quoted = !quoted;
    else if (!quoted && (c == u'\t' || c == kFullWidthSpace)) c = u' ';
  }
  return out;
}

}  // namespace vorn
