// Special-token rewrites of a source line.
#include "compiler/line_rewrite.h"

namespace vorn::compiler {

// Copies the line one character at a time. At each `<`, the three user tokens are compared
// case-insensitively, and the first match is replaced by its internal form. For example, `<#tab>`
// becomes `<#_TAB>` and the scan resumes just after the matched token.
void markSpecialTokens(Text& line) {
  // With no `<#` in the line, none of the tokens can occur, so the line is left as it is and
  // nothing is copied.
  if (line.find(u"<#") == Text::npos) return;
  static constexpr struct { TextView user, internal; } kTokens[] = {
      {u"<#CR>", u"<#_CR>"}, {u"<#TAB>", u"<#_TAB>"}, {u"<#DBL>", u"<#_DBL>"}};
  Text out;
  // Each replacement adds one character, the underscore, so eight spare slots cover eight tokens
  // before the string must grow.
  out.reserve(line.size() + 8);
  for (size_t i = 0; i < line.size();) {
    bool replaced = false;
    if (line[i] == u'<') {
      for (const auto& token : kTokens) {
        // Near the end of the line, substr gives a view shorter than the token, which cannot
        // compare equal, so no separate bounds check is needed.
        if (equalsIgnoreAsciiCase(TextView(line).substr(i, token.user.size()), token.user)) {
          out += token.internal;
          i += token.user.size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out.push_back(line[i++]);
  }
  line = std::move(out);
}

}  // namespace vorn::compiler
