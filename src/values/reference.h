// Splitting a reference such as A[i][j], A[i, j] or H["x][y"] into its base
// name and the texts of its index expressions, for the evaluator to
// evaluate. `][` separates indices like a comma, but only outside quotes;
// commas inside quotes, parentheses or brackets do not split.
#pragma once
#include <vector>
#include "platform/text.h"

namespace vorn {

struct ReferenceParts {
  TextView base;                  // up to the first '[', or the whole text
  std::vector<TextView> indices;  // views into the reference, untrimmed
  bool indexed = false;           // the reference ends in ']'
};

// False for an indexed reference whose brackets or quotes do not balance
// (the index part cannot be read).
bool splitReference(TextView reference, ReferenceParts& parts);

}  // namespace vorn
