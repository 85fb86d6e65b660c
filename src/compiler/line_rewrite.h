// Rewrites a source line gets before it is split into statements (the
// member-access bracketing is the scanner's bracketMemberAccess).
#pragma once
#include "platform/text.h"
#include "source/script_scanner.h"

namespace vorn::compiler {

// <#cr>, <#tab> and <#dbl> in any case become the internal <#_CR>, <#_TAB>
// and <#_DBL>, which OPTION SPECIALCHAR does not switch off.
void markSpecialTokens(Text& line);

}  // namespace vorn::compiler
