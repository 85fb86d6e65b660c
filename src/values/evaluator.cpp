// The tree walk. Each step that fails sets the evaluation's error flag and
// goes on with a neutral value, so everything left of a failure still runs,
// and one evaluation reports at most one message of its own.
#include "values/evaluator.h"
#include <cmath>
#include <new>
#include <stdexcept>
#include "values/convert.h"
#include "values/expression_cache.h"
#include "values/expression_parser.h"
#include "values/expression_messages.h"
#include "values/frame.h"
#include "values/memory_errors.h"
#include "values/messages.h"
#include "values/number_text.h"
#include "values/operators.h"
#include "values/quick_numbers.h"
#include "source/script_scanner.h"
#include "source/special_chars.h"

namespace vorn {

Quick quickNumber(const Node& node, const Frame& locals, bool roundValue, double& out) {
  switch (node.kind) {
    case NodeKind::Number:
    case NodeKind::Name:
      return quickOperand(node, locals, roundValue, out) ? Quick::Number : Quick::No;
    case NodeKind::Group:
      return quickNumber(*static_cast<const UnaryNode&>(node).operand, locals, roundValue, out);
    case NodeKind::Chain:
      return quickFlat(static_cast<const ChainNode&>(node), locals, roundValue, out);
    default:
      return Quick::No;
  }
}

namespace {

// The result of a failed evaluation or read.
Value failedResult() { return Value::byte(0); }

bool isModuleMember(TextView reference, EvalContext& context) {
  EvalFrame& frame = context.frame;
  const Value& target = frame.withTarget();
  TextView with;
  if (target.isText()) with = target.textPayload();
  return namesModuleMember(reference, !frame.moduleName().empty(), target.isText() ? &with : nullptr,
                           [&](TextView m) { return context.calls.isModuleName(m); });
}

class Evaluation {
 public:
  Evaluation(const Expression& e, EvalContext& context, bool shortCircuit)
      : expression_(e),
        context_(context),
        frame_(context.frame),
        record_(context.frame.record()),
        locals_(context.variables.localFrame()),
        mark_(record_ ? record_->currentStatement : context.frame.statementPosition()),
        shortCircuit_(shortCircuit && context.options.shortCircuit),
        checking_(context.check != nullptr) {}

  bool run(Value& out) {
    Value result = eval(*expression_.root);
    ExpressionMessage message = checking_ ? ExpressionMessage::CheckFailed : ExpressionMessage::EvaluationFailed;
    if (expression_.tooDeep) {
      failed_ = true;
      message = ExpressionMessage::NestedTooDeeply;
    } else if (expression_.leftover) {
      failed_ = true;
    } else if (expression_.hasIndexSuffix && !checking_) {
      indexResult(result);
    }
    if (abandoned()) {
      out = failedResult();
      return false;
    }
    if (failed_) {
      context_.reporter.report(expressionMessage(message));
      out = failedResult();
      return false;
    }
    finish(result);
    out = std::move(result);
    return true;
  }

 private:
  // A call or read reported an error that TRY handled: the handler moved
  // the running statement, and this evaluation stops doing anything.
  bool abandoned() const {
    return (record_ ? record_->currentStatement : frame_.statementPosition()) != mark_;
  }

  void fail() { failed_ = true; }

  OperatorOptions operatorOptions() const {
    const EvalOptions& o = context_.options;
    return {o.controlWord, o.roundValue, o.sameStr, o.specialChar,
            record_ ? record_->byteStringFlag : frame_.byteStringFlag()};
  }

  void finish(Value& result) {
    if (result.isDouble() && !context_.options.roundValue) {
      double d = result.realPayload();
      if (std::isfinite(d) && !isWhole(d)) result = Value::number(roundToDigits(d));
    } else if (result.isText() && !result.textHas(kTextHasNoMarkers)) {
      // A text read again (a long text passed to function after function)
      // is scanned once: the box remembers that it holds no marker.
      Text expanded;
      switch (replaceSpecialChars(result.textPayload(), context_.options.specialChar, expanded)) {
        case SpecialChars::None: result.noteText(kTextHasNoMarkers); break;
        case SpecialChars::Unchanged: break;
        case SpecialChars::Replaced: result = Value::text(std::move(expanded), result.kind()); break;
      }
    }
  }

  // FUNC(...)[i]: one element of the array the whole expression gave.
  void indexResult(Value& result) {
    if (!result.is(static_cast<Kind>(kArrayFlag | code(Kind::Variant)))) return fail();
    const ArrayData& array = result.arrayPayload();
    size_t count = expression_.suffixIndices.size();
    if (count < 1 || count > 3 || static_cast<int>(count) != array.dimensionCount()) return fail();
    int64_t indices[3];
    for (size_t i = 0; i < count; ++i) {
      Value index;
      if (!evaluate(*expression_.suffixIndices[i], context_, false, index) || !toIndex(index, indices[i]))
        return fail();
    }
    size_t flat;
    if (!array.flatIndex(std::span<const int64_t>(indices, count), flat)) return fail();
    Value element = array.at(flat);
    result = std::move(element);
  }

  // The common nodes inline; the rest, with their larger frames, apart.
  Value eval(const Node& node) {
    if (node.malformed) fail();
    switch (node.kind) {
      case NodeKind::Number:
        return Value::number(static_cast<const NumberNode&>(node).value);
      case NodeKind::Name: {
        auto& name = static_cast<const NameNode&>(node);
        if (const Value* local = knownLocal(name)) return *local;
        return readName(name);
      }
      case NodeKind::Chain:
        return chain(static_cast<const ChainNode&>(node));
      case NodeKind::Call:
        return call(static_cast<const CallNode&>(node));
      default:
        return evalOther(node);
    }
  }

  // A plain name whose site knows its local scalar, while no failure or
  // TRY handler has moved the running statement: one check, no seam call.
  const Value* knownLocal(const NameNode& node) const {
    if (!locals_ || node.malformed || !node.indices.empty() || checking_) return nullptr;
    const NameSite& site = node.site.store;
    int32_t slot = site.localSlot;
    if (slot < 0 || slot >= locals_->variableCount() || locals_->symbolAt(slot) != site.symbol) return nullptr;
    const Variable& variable = locals_->variable(slot);
    if (variable.isArray || abandoned()) return nullptr;
    return &variable.value;
  }

  [[gnu::noinline]] Value evalOther(const Node& node) {
    switch (node.kind) {
      case NodeKind::Number:
        return Value::number(static_cast<const NumberNode&>(node).value);
      case NodeKind::String:
        return static_cast<const StringNode&>(node).text;
      case NodeKind::Name:
        return readName(static_cast<const NameNode&>(node));
      case NodeKind::Member:
        return readMember(static_cast<const MemberNode&>(node));
      case NodeKind::Call:
        return call(static_cast<const CallNode&>(node));
      case NodeKind::Negate: {
        Value v = eval(*static_cast<const UnaryNode&>(node).operand), out;
        if (!negate(v, out)) {
          fail();
          return Value::number(0);
        }
        return out;
      }
      case NodeKind::MissingOperand:
        return Value();
      case NodeKind::Group:
        return eval(*static_cast<const UnaryNode&>(node).operand);
      case NodeKind::Not: {
        Value v = eval(*static_cast<const UnaryNode&>(node).operand), out;
        if (!logicalNot(v, out)) fail();
        return out;
      }
      case NodeKind::Chain:
        return chain(static_cast<const ChainNode&>(node));
    }
    return Value();
  }

  [[gnu::noinline]] Value chain(const ChainNode& node) {
    Value left = eval(*node.first);
    bool leftIsEmptyWord = isEmptyWord(*node.first);
    for (const ChainStep& step : node.steps) {
      if (step.mayShortCircuit && shortCircuit_ && decidedEarly(step.op, left)) {
        // The right operand is scanned but not evaluated: only its syntax
        // errors count.
        if (hasSyntaxError(*step.operand)) fail();
        left = Value::boolean(step.op == BinaryOp::Or);
        leftIsEmptyWord = false;
        continue;
      }
      Value right = eval(*step.operand);
      if (left.isDouble() && right.isDouble() && numericStep(step.op, left, right)) {
        leftIsEmptyWord = false;
        continue;
      }
      OperatorOptions options = operatorOptions();
      switch (step.op) {
        case BinaryOp::Greater: case BinaryOp::Less: case BinaryOp::Equal:
        case BinaryOp::GreaterEqual: case BinaryOp::LessEqual: case BinaryOp::NotEqual: {
          Value out;
          if (!compareValues(step.op, left, right, leftIsEmptyWord, isEmptyWord(*step.operand), options, out))
            fail();
          left = std::move(out);
          break;
        }
        case BinaryOp::Mod:
          if (checking_) right = Value::number(1);
          [[fallthrough]];
        default:
          if (!applyArithmetic(step.op, left, right, options)) {
            fail();
            bool logical = step.op == BinaryOp::And || step.op == BinaryOp::Or || step.op == BinaryOp::Xor;
            left = logical ? Value::boolean(false) : Value::number(0);
          }
      }
      leftIsEmptyWord = false;
    }
    return left;
  }

  // Two Doubles, the usual case in loops and counters: the result without
  // the general operator's conversions. False leaves the step to the general
  // path (faults, rounding before a comparison, MOD, the logical operators).
  bool numericStep(BinaryOp op, Value& left, const Value& right) const {
    double x = left.realPayload(), y = right.realPayload(), r;
    switch (op) {
      case BinaryOp::Add: r = x + y; break;
      case BinaryOp::Subtract: r = x - y; break;
      case BinaryOp::Multiply: r = x * y; break;
      case BinaryOp::Divide:
        if (y == 0) return false;
        r = x / y;
        break;
      case BinaryOp::Greater: case BinaryOp::Less: case BinaryOp::Equal:
      case BinaryOp::GreaterEqual: case BinaryOp::LessEqual: case BinaryOp::NotEqual: {
        // Whole numbers below 10^15 compare as they are; others are rounded
        // to 15 digits first unless OPTION ROUNDVALUE.
        if (!context_.options.roundValue && !(isSmallWhole(x) && isSmallWhole(y))) return false;
        if (std::isnan(x) || std::isnan(y)) return false;
        left = Value::boolean(holdsFor(op, x, y));
        return true;
      }
      default:
        return false;
    }
    if (!std::isfinite(r)) return false;
    left = Value::number(r);
    return true;
  }

  bool decidedEarly(BinaryOp op, const Value& left) const {
    if (op == BinaryOp::And && expression_.hasTopLevelOr) return false;
    double n;
    int64_t truncated;
    if (!toNumber(left, n) || !truncateToInt64(n, truncated)) return false;
    return op == BinaryOp::Or ? truncated != 0 : truncated == 0;
  }

  // Nested texts (arguments, indices) belong to their call or name token and
  // are not looked into.
  static bool hasSyntaxError(const Node& node) {
    if (node.malformed) return true;
    switch (node.kind) {
      case NodeKind::Negate: case NodeKind::Group: case NodeKind::Not:
        return hasSyntaxError(*static_cast<const UnaryNode&>(node).operand);
      case NodeKind::Chain: {
        const auto& chain = static_cast<const ChainNode&>(node);
        if (hasSyntaxError(*chain.first)) return true;
        for (const ChainStep& step : chain.steps)
          if (hasSyntaxError(*step.operand)) return true;
        return false;
      }
      default:
        return false;
    }
  }

  static bool isEmptyWord(const Node& node) {
    return node.kind == NodeKind::Name && static_cast<const NameNode&>(node).isEmptyWord;
  }

  [[gnu::noinline]] Value readName(const NameNode& node) {
    if (node.malformed) {
      fail();
      return failedResult();
    }
    if (abandoned()) return Value();
    if (checking_) {
      context_.check->checkName(node.site, context_);
      return Value::byte(1);
    }
    if (node.indices.empty()) return lookUp(node, {});
    if (node.indices.size() > kInlineIndices) return readIndexed<0>(node);
    return readIndexed<kInlineIndices>(node);
  }

  // Up to a few indices live on the stack; more (the store refuses past 16)
  // in a vector.
  static constexpr size_t kInlineIndices = 4;

  template <size_t Inline>
  Value readIndexed(const NameNode& node) {
    Value inlineSlots[Inline == 0 ? 1 : Inline];
    std::vector<Value> heapSlots;
    Value* slots = inlineSlots;
    if (Inline == 0) {
      heapSlots.resize(node.indices.size());
      slots = heapSlots.data();
    }
    for (size_t i = 0; i < node.indices.size(); ++i) {
      // An index that fails has reported already; the read fails with it.
      if (!evaluate(*node.indices[i], context_, false, slots[i])) {
        frame_.markReadFailed();
        return failedResult();
      }
    }
    return lookUp(node, std::span<const Value>(slots, node.indices.size()));
  }

  Value lookUp(const NameNode& node, std::span<const Value> indices) {
    Value out;
    switch (context_.variables.read(node.site, indices, context_, out)) {
      case NameRead::Found:
        return out;
      case NameRead::Failed:
        return failedResult();
      case NameRead::NotFound:
        break;
    }
    if (!node.site.indexed && context_.constants.read(node.site, context_, out)) return out;
    frame_.markReadFailed();
    context_.reporter.report(messageText(Message::NotDefined, node.site.name));
    return failedResult();
  }

  Value readMember(const MemberNode& node) {
    if (abandoned()) return Value();
    if (node.asName && isModuleMember(node.reference, context_)) return readName(*node.asName);
    if (checking_) {
      context_.check->checkMember(node.reference, context_);
      return Value::byte(1);
    }
    Value out;
    Text error;
    if (context_.members.read(node.reference, context_, out, error)) return out;
    // A failed COM read gives ERR_VALUE; the script sees COM_ERR_FLG. An
    // empty text: an argument inside failed and has been reported.
    context_.members.noteError();
    if (!context_.members.errorsIgnored() && !error.empty())
      context_.reporter.report(expressionMessage(ExpressionMessage::ComError, error));
    return Value::integer(-999999);
  }

  Value call(const CallNode& node) {
    if (node.malformed || abandoned()) return Value();
    if (checking_) {
      context_.check->checkCall(node.site, context_);
      return Value::byte(1);
    }
    Value result = Value::number(0);
    if (!context_.calls.call(node.site, context_, result)) fail();
    return result;
  }

  const Expression& expression_;
  EvalContext& context_;
  EvalFrame& frame_;
  Frame* const record_;  // the frame record behind frame_, when known
  Frame* const locals_;  // the frame the variable seam reads first, when known
  const int32_t mark_;
  const bool shortCircuit_;
  const bool checking_;
  bool failed_ = false;
};

}  // namespace

namespace {

[[gnu::noinline]] bool evaluateTree(const Expression& expression, EvalContext& context, bool shortCircuit,
                                    Value& out) {
  Text failure;
  try {
    return Evaluation(expression, context, shortCircuit).run(out);
  } catch (const std::exception& e) {
    // A text or array grown past what memory holds or past the text limit
    // (S = S + S in a loop): the script gets an error it can catch, the
    // program keeps running. Anything else is the statement's to report.
    if (!isMemoryFailure(e)) throw;
    failure = escapedErrorText(e);
  }
  context.reporter.report(failure);
  restoreMemoryReserve();
  out = failedResult();
  return false;
}

}  // namespace

bool evaluate(const Expression& expression, EvalContext& context, bool shortCircuit, Value& out) {
  if (!expression.root) {
    out = Value();
    return true;
  }
  if (Frame* record = context.frame.record()) record->byteStringFlag = false;
  else context.frame.setByteStringFlag(false);
  if (expression.simple && !context.check) {
    const Frame* locals = context.variables.localFrame();
    if (locals && quickEvaluate(expression, *locals, context.options.roundValue, out)) return true;
  }
  return evaluateTree(expression, context, shortCircuit, out);
}

bool evaluateText(TextView text, EvalContext& context, bool shortCircuit, Value& out) {
  if (context.cache) return evaluate(context.cache->get(text), context, shortCircuit, out);
  return evaluate(*parseExpression(text), context, shortCircuit, out);
}

}  // namespace vorn
