// The special character sequences of texts: <#DBL>, <#CR> and <#TAB> stand
// for a double quote, CR LF and a tab. The compiler writes those in string
// literals as <#_DBL>, <#_CR> and <#_TAB>, which are always replaced; the
// plain forms (found in texts read at run time, for instance) are replaced
// unless OPTION SPECIALCHAR keeps them. Replacement is literal and
// case-sensitive.
#pragma once
#include "platform/text.h"

namespace vorn {

// True when `text` holds a sequence to replace; `out` then has the result.
// Most texts hold none, so the common case costs one scan and no copy.
[[nodiscard]] bool expandSpecialChars(TextView text, bool keepPlainForms, Text& out);

// The text with its sequences replaced, for callers that want a copy anyway.
inline Text withSpecialChars(TextView text, bool keepPlainForms) {
  Text out;
  return expandSpecialChars(text, keepPlainForms, out) ? out : Text(text);
}

}  // namespace vorn
