// Expression text -> tree (values/expression_tree.h). Parsing never fails:
// what the grammar rejects becomes a failing node at the place the
// language's scanner would have failed, so evaluation order and errors stay
// those of scanning the text.
#pragma once
#include <memory>
#include <vector>
#include "values/expression_tree.h"

namespace vorn {

// Parentheses, calls and indices nested deeper than this make the whole
// expression fail with its own message. Each level costs a handful of
// native stack frames in parsing and evaluating, and script threads run on
// small stacks; no written expression comes near it.
constexpr int kMaxExpressionNesting = 100;

std::unique_ptr<Expression> parseExpression(TextView text);

}  // namespace vorn
