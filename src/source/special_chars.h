// The special character sequences of texts: <#DBL>, <#CR> and <#TAB> stand
// for a double quote, CR LF and a tab. The compiler writes those in string
// literals as <#_DBL>, <#_CR> and <#_TAB>, which are always replaced; the
// plain forms (found in texts read at run time, for instance) are replaced
// unless OPTION SPECIALCHAR keeps them. Replacement is literal and
// case-sensitive.
#pragma once
#include "platform/text.h"

namespace vorn {

enum class SpecialChars {
  None,       // no "<#" at all, whatever the options
  Unchanged,  // markers, but none that these options replace
  Replaced,   // `out` has the text with its sequences replaced
};

// Most texts hold no marker, so the common case costs one scan and no copy.
SpecialChars replaceSpecialChars(TextView text, bool keepPlainForms, Text& out);

// True when `text` holds a sequence to replace; `out` then has the result.
[[nodiscard]] inline bool expandSpecialChars(TextView text, bool keepPlainForms, Text& out) {
  return replaceSpecialChars(text, keepPlainForms, out) == SpecialChars::Replaced;
}

// The text with its sequences replaced, for callers that want a copy anyway.
inline Text withSpecialChars(TextView text, bool keepPlainForms) {
  Text out;
  return expandSpecialChars(text, keepPlainForms, out) ? out : Text(text);
}

}  // namespace vorn
