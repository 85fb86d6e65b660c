// The parsed form of one expression text. The parser mirrors the language's
// scan-while-evaluating grammar step by step, and every place where that
// grammar fails (an unclosed string, a missing operand, a missing ")") is
// kept as a node marked `malformed`. Evaluating the tree therefore runs the
// same operands, reads and calls in the same order as scanning the text
// would, and fails at the same point: left of a syntax error everything
// still runs first.
//
// A binary level (say 1 + 2 - 3) is one Chain node with its steps in order,
// so a long sum needs no deep recursion; nesting comes only from
// parentheses, calls and indices, and the parser bounds it.
#pragma once
#include <memory>
#include <vector>
#include "values/expression_sites.h"
#include "values/value.h"

namespace vorn {

enum class NodeKind : uint8_t {
  Number,
  String,
  Name,            // variable, element, hash entry, constant
  Member,          // dotted reference: module member or COM property
  Call,
  Negate,          // a "-" sign on the operand that follows it
  MissingOperand,  // an operator, ")" or the end where an operand belongs
  Group,           // ( ... )
  Not,             // ! operand
  Chain,           // operand (op operand)* of one precedence level
};

enum class BinaryOp : uint8_t {
  Multiply, Divide, Mod,
  Add, Subtract,
  Greater, Less, Equal, GreaterEqual, LessEqual, NotEqual,
  And, Or, Xor,
};

struct Node {
  explicit Node(NodeKind k) : kind(k) {}
  virtual ~Node() = default;
  NodeKind kind;
  bool malformed = false;  // evaluating it sets the error flag
};

struct NumberNode : Node {
  NumberNode() : Node(NodeKind::Number) {}
  double value = 0;
  bool smallWhole = false;  // whole and below 10^15: compares as it is, never NaN
};

struct StringNode : Node {
  StringNode() : Node(NodeKind::String) {}
  Value text;
};

struct NameNode : Node {
  NameNode(TextView reference, TextView name, bool indexed)
      : Node(NodeKind::Name), site(reference, name, indexed) {}
  NameReference site;
  std::vector<std::unique_ptr<Expression>> indices;
  bool isEmptyWord = false;  // the word EMPTY itself: compares as a marker
};

struct MemberNode : Node {
  MemberNode() : Node(NodeKind::Member) {}
  Text reference;
  // The same text as a name, read when it turns out to be a module member.
  // Null when it has more than one period: never a module member then.
  std::unique_ptr<NameNode> asName;
};

struct CallNode : Node {
  CallNode() : Node(NodeKind::Call) {}
  CallSite site;
};

struct UnaryNode : Node {
  explicit UnaryNode(NodeKind k) : Node(k) {}
  std::unique_ptr<Node> operand;  // null for MissingOperand
};

struct ChainStep {
  BinaryOp op;
  bool mayShortCircuit;  // AND/OR outside every parenthesis
  std::unique_ptr<Node> operand;
};

struct ChainNode : Node {
  ChainNode() : Node(NodeKind::Chain) {}
  std::unique_ptr<Node> first;
  std::vector<ChainStep> steps;
};

// One parsed expression text. Immutable after parsing except for the name
// sites' slot hints, which the store writes without a lock: a tree belongs
// to one script thread at a time (one cache per thread slot).
class Expression {
 public:
  Text text;
  std::unique_ptr<Node> root;  // null for an empty or blank text
  // Text the grammar left over: an error, unless it is an index suffix
  // after an array result (SPLIT(...)[1]).
  bool leftover = false;
  bool hasIndexSuffix = false;
  std::vector<std::unique_ptr<Expression>> suffixIndices;
  bool tooDeep = false;  // nesting past the limit; the rest is unparsed
  // " OR " (or ")OR(" ...) outside quotes, parentheses and brackets: AND
  // then never short-circuits.
  bool hasTopLevelOr = false;
  // Well formed, and only numbers and plain names joined by + - * / and
  // comparisons, in parentheses or not: evaluate() first tries these on
  // Double operands without the general walk (values/quick_numbers.h). Set
  // by the parser, never changed afterwards.
  bool simple = false;
};

}  // namespace vorn
