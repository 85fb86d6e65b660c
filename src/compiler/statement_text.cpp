// Statement texts split into words and statements.
#include "compiler/statement_text.h"

namespace vorn::compiler {

Words splitFirstWord(TextView statement) {
  TextView text = trim(statement);
  size_t end = 0;
  while (end < text.size() && !isBlank(text[end])) ++end;
  return {text.substr(0, end), trim(text.substr(end))};
}

std::vector<TextView> splitAtSemicolons(TextView line) { return splitAtTopLevel(line, u';'); }

}  // namespace vorn::compiler
