// Rewrites a source line gets before it is split into statements.
#pragma once
#include "platform/text.h"

namespace vorn::compiler {

// <#cr>, <#tab> and <#dbl> in any case become the internal <#_CR>, <#_TAB>
// and <#_DBL>, which OPTION SPECIALCHAR does not switch off.
void markSpecialTokens(Text& line);

// A call or index directly followed by a member access, `f(x).Name`, is
// written `f[x].Name`. Returns false when the parentheses outside quotes do not
// pair up, and the line cannot be rewritten.
[[nodiscard]] bool bracketMemberAccess(Text& line);

}  // namespace vorn::compiler
