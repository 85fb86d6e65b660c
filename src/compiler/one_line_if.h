// Expanding `IF cond THEN a ELSE b` into the block form the executor runs.
#pragma once
#include <vector>

#include "compiler/compile_messages.h"
#include "compiler/declaration_pass.h"

namespace vorn::compiler {

// `statement` begins with the word IF. Gives `IFB cond`, then, unless the
// line only opens a block, the then-part (or the no-operation statement),
// `ELSE`, the else-part (or the no-operation statement) and `ENDIF`. A
// malformed line gives a single marker.
std::vector<Text> expandOneLineIf(TextView statement, const DeclarationScope& scope,
                                  Language language);

}  // namespace vorn::compiler
