// Special-token and member-access rewrites of a source line.
#include "compiler/line_rewrite.h"

#include <vector>

namespace vorn::compiler {

void markSpecialTokens(Text& line) {
  if (line.find(u"<#") == Text::npos) return;
  static constexpr struct { TextView user, internal; } kTokens[] = {
      {u"<#CR>", u"<#_CR>"}, {u"<#TAB>", u"<#_TAB>"}, {u"<#DBL>", u"<#_DBL>"}};
  Text out;
  out.reserve(line.size() + 8);
  for (size_t i = 0; i < line.size();) {
    bool replaced = false;
    if (line[i] == u'<') {
      for (const auto& token : kTokens) {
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

bool bracketMemberAccess(Text& line) {
  // One pass pairing parentheses outside quotes; the pairs are the ones a
  // backward scan from each `)` would find, so rewriting every `).` at once
  // equals rewriting them one after the other.
  std::vector<size_t> open;
  std::vector<std::pair<size_t, size_t>> rewrites;
  size_t opened = 0, closed = 0;
  bool inQuote = false, unmatched = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char16_t c = line[i];
    if (c == u'"') {
      inQuote = !inQuote;
    } else if (inQuote) {
      continue;
    } else if (c == u'(') {
      ++opened;
      open.push_back(i);
    } else if (c == u')') {
      ++closed;
      bool member = i + 1 < line.size() && line[i + 1] == u'.';
      if (open.empty()) {
        unmatched = unmatched || member;
      } else {
        if (member) rewrites.emplace_back(open.back(), i);
        open.pop_back();
      }
    }
  }
  bool anyMember = !rewrites.empty() || unmatched;
  if (!anyMember) return true;
  if (opened != closed || unmatched) return false;
  for (auto [from, to] : rewrites) {
    line[from] = u'[';
    line[to] = u']';
  }
  return true;
}

}  // namespace vorn::compiler
