// The quick path of simple expressions (Expression::simple): numbers and
// local scalars holding Doubles, whose name sites already know their slots,
// joined by + - * / and comparisons. It takes only steps whose result the
// general walk gives without conversions, faults or the 15-digit rounding
// before a comparison; anything else answers No, having changed nothing,
// and the caller takes the general walk. Reads only: safe on a tree that
// several threads evaluate (the slot hints are checked, never trusted).
#pragma once
#include <cmath>
#include <cstdint>
#include "values/expression_tree.h"
#include "values/frame.h"
#include "values/number_text.h"

namespace vorn {

enum class Quick : uint8_t { No, Number, Truth };

// Whole and below 10^15 (NaN is not): the integer conversion is exact there.
inline bool isSmallWhole(double d) {
  return std::fabs(d) < 1e15 && d == static_cast<double>(static_cast<int64_t>(d));
}

// Precondition: d is finite. Past 2^52 every double is whole.
inline bool isWhole(double d) {
  return std::fabs(d) >= 4503599627370496.0 || d == static_cast<double>(static_cast<int64_t>(d));
}

inline bool holdsFor(BinaryOp op, double x, double y) {
  switch (op) {
    case BinaryOp::Greater: return x > y;
    case BinaryOp::Less: return x < y;
    case BinaryOp::Equal: return x == y;
    case BinaryOp::GreaterEqual: return x >= y;
    case BinaryOp::LessEqual: return x <= y;
    default: return x != y;
  }
}

Quick quickNumber(const Node& node, const Frame& locals, bool roundValue, double& out);

// A number, or a local scalar holding a Double whose site knows its slot.
inline bool quickOperand(const Node& node, const Frame& locals, bool roundValue, double& out) {
  if (node.kind == NodeKind::Number) {
    out = static_cast<const NumberNode&>(node).value;
    return true;
  }
  if (node.kind == NodeKind::Name) {
    const NameSite& site = static_cast<const NameNode&>(node).site.store;
    int32_t slot = site.localSlot;
    if (slot < 0 || slot >= locals.variableCount() || locals.symbolAt(slot) != site.symbol) return false;
    const Variable& variable = locals.variable(slot);
    if (variable.isArray || !variable.value.isDouble()) return false;
    out = variable.value.realPayload();
    return true;
  }
  return quickNumber(node, locals, roundValue, out) == Quick::Number;
}

// The steps of one level (K - 1, K < 2); operands in parentheses or of a
// higher level recurse.
inline Quick quickFlat(const ChainNode& chain, const Frame& locals, bool roundValue, double& out) {
  double x;
  if (!quickOperand(*chain.first, locals, roundValue, x)) return Quick::No;
  Quick kind = Quick::Number;
  for (const ChainStep& step : chain.steps) {
    double y;
    if (kind != Quick::Number || !quickOperand(*step.operand, locals, roundValue, y)) return Quick::No;
    switch (step.op) {
      case BinaryOp::Add: x = x + y; break;
      case BinaryOp::Subtract: x = x - y; break;
      case BinaryOp::Multiply: x = x * y; break;
      case BinaryOp::Divide:
        if (y == 0) return Quick::No;
        x = x / y;
        break;
      default: {
        // A literal such as the 2 of K < 2 was tested once when parsed.
        const bool literal = step.operand->kind == NodeKind::Number &&
                             static_cast<const NumberNode&>(*step.operand).smallWhole;
        if (!roundValue && !(isSmallWhole(x) && (literal || isSmallWhole(y)))) return Quick::No;
        if (std::isnan(x) || (!literal && std::isnan(y))) return Quick::No;
        x = holdsFor(step.op, x, y) ? 1 : 0;
        kind = Quick::Truth;
        continue;
      }
    }
    if (!std::isfinite(x)) return Quick::No;
  }
  out = x;
  return kind;
}

// The value of a simple expression: a number (rounded to 15 significant
// digits as the general walk finishes one) or a truth (n is 1 or 0).
inline Quick quickValue(const Expression& expression, const Frame& locals, bool roundValue, double& n) {
  const Node& root = *expression.root;
  Quick quick;
  if (root.kind == NodeKind::Chain)
    quick = quickFlat(static_cast<const ChainNode&>(root), locals, roundValue, n);
  else
    quick = quickOperand(root, locals, roundValue, n) ? Quick::Number : Quick::No;
  if (quick == Quick::Number && !roundValue && std::isfinite(n) && !isWhole(n)) n = roundToDigits(n);
  return quick;
}

// quickValue as a Value: a Boolean for a truth. False leaves `out` alone.
inline bool quickEvaluate(const Expression& expression, const Frame& locals, bool roundValue, Value& out) {
  double n;
  Quick quick = quickValue(expression, locals, roundValue, n);
  if (quick == Quick::No) return false;
  out = quick == Quick::Truth ? Value::boolean(n != 0) : Value::number(n);
  return true;
}

}  // namespace vorn
