// Recursive descent over the scanner's tokens, one function per precedence
// level, building the tree instead of evaluating.
#include "values/expression_parser.h"
#include "values/expression_lexer.h"
#include "source/script_scanner.h"
#include "values/number_text.h"
#include "values/quick_numbers.h"
#include "values/reference.h"

namespace vorn {

namespace {

// Scans outside quotes, parentheses and brackets for an uppercase OR that follows a space or a
// closing parenthesis and is followed by a space or "(". A bracket suspends parenthesis counting,
// and a quote character toggles quoting before any check, so an OR inside "..." never counts.
// Example "(A)OR(B)": the ")" at index 2 brings the count back to 0, indices 3 and 4 hold OR and
// index 5 holds "(", so it returns true.
bool hasTopLevelOr(TextView text) {
  bool quoted = false;
  int parens = 0, brackets = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    if (c == u'[') ++brackets;
    else if (c == u']' && brackets > 0) --brackets;
    else if (brackets == 0 && c == u'(') ++parens;
    else if (brackets == 0 && c == u')' && parens > 0) --parens;
    // Only a space, or the ")" that just closed the last open parenthesis, may come before a
    // counted OR.
    if (parens || brackets || (c != u' ' && c != u')')) continue;
    // Three more characters must exist, so an OR that ends the text is not counted.
    if (i + 3 < text.size() && text[i + 1] == u'O' && text[i + 2] == u'R' &&
        (text[i + 3] == u' ' || text[i + 3] == u'('))
      return true;
  }
  return false;
}

enum Level { kOrLevel, kAndLevel, kCompareLevel, kAddLevel, kMultiplyLevel };

// Maps a token to an operator of the given level only: true with op set, or false with op
// unchanged, which ends that level's loop. The comma form assigns op and then yields true.
bool binaryOp(TokenKind kind, int level, BinaryOp& op) {
  switch (level) {
    case kOrLevel:
      if (kind == TokenKind::Or) return op = BinaryOp::Or, true;
      if (kind == TokenKind::Xor) return op = BinaryOp::Xor, true;
      return false;
    case kAndLevel:
      if (kind == TokenKind::And) return op = BinaryOp::And, true;
      return false;
    case kCompareLevel:
      switch (kind) {
        case TokenKind::Greater: return op = BinaryOp::Greater, true;
        case TokenKind::Less: return op = BinaryOp::Less, true;
        case TokenKind::Equal: return op = BinaryOp::Equal, true;
        case TokenKind::GreaterEqual: return op = BinaryOp::GreaterEqual, true;
        case TokenKind::LessEqual: return op = BinaryOp::LessEqual, true;
        case TokenKind::NotEqual: return op = BinaryOp::NotEqual, true;
        default: return false;
      }
    case kAddLevel:
      if (kind == TokenKind::Plus) return op = BinaryOp::Add, true;
      if (kind == TokenKind::Minus) return op = BinaryOp::Subtract, true;
      return false;
    default:
      if (kind == TokenKind::Times) return op = BinaryOp::Multiply, true;
      if (kind == TokenKind::Divide) return op = BinaryOp::Divide, true;
      if (kind == TokenKind::Mod) return op = BinaryOp::Mod, true;
      return false;
  }
}

// Declared ahead because nested() parses indices and call arguments with it while Parser is still
// being defined.
std::unique_ptr<Expression> parseAt(TextView text, int nesting);

class Parser {
 public:
  Parser(TextView text, int nesting) : lexer_(text), nesting_(nesting) {}

  // hasTopLevelOr is taken from the whole text before any token is read. After the grammar stops,
  // a leftover token is accepted only when it is a bracketed, indexed reference and the lexer has
  // nothing more, as in SPLIT(...)[1]; each of its indices is parsed as its own expression. Any
  // other leftover sets leftover.
  void parseInto(Expression& e) {
    e.hasTopLevelOr = hasTopLevelOr(e.text);
    advance();
    e.root = parseLevel(kOrLevel);
    if (tooDeep_) {
      e.tooDeep = true;
      return;
    }
    if (token_.kind == TokenKind::End) return;
    TextView t = token_.text;
    ReferenceParts suffix;
    if (token_.kind == TokenKind::Reference && t.size() >= 3 && t.front() == u'[' && lexer_.atEnd() &&
        splitReference(t, suffix) && suffix.indexed) {
      e.hasIndexSuffix = true;
      for (TextView index : suffix.indices) {
        e.suffixIndices.push_back(nested(index));
        if (tooDeep_) {
          e.tooDeep = true;
          return;
        }
      }
      return;
    }
    e.leftover = true;
  }

 private:
  void advance() { token_ = lexer_.next(); }

  // The depth counts the enclosing expressions plus the parentheses open here: a call inside two
  // parentheses of a top-level text is parsed at depth 3. Past the limit it returns null and sets
  // tooDeep_, which every loop checks, so nothing further is parsed.
  std::unique_ptr<Expression> nested(TextView text) {
    // Parentheses around the call or name count towards the nesting inside.
    int depth = nesting_ + parens_ + 1;
    if (depth > kMaxExpressionNesting) {
      tooDeep_ = true;
      return nullptr;
    }
    auto e = parseAt(text, depth);
    // Too deep inside the nested text makes this whole parse too deep.
    if (e->tooDeep) tooDeep_ = true;
    return e;
  }

  // A missing operand is always malformed, so evaluating it fails at its place.
  static std::unique_ptr<Node> missing() {
    auto node = std::make_unique<UnaryNode>(NodeKind::MissingOperand);
    node->malformed = true;
    return node;
  }

  // Recurses once per precedence level, the multiply level taking its operands from parseNot. A
  // ChainNode is made only once an operator is seen, so a lone operand comes back unwrapped, and
  // "1 + 2 - 3" becomes one chain with two steps rather than nested nodes.
  std::unique_ptr<Node> parseLevel(int level) {
    auto first = level == kMultiplyLevel ? parseNot() : parseLevel(level + 1);
    BinaryOp op;
    std::unique_ptr<ChainNode> chain;
    while (!tooDeep_ && binaryOp(token_.kind, level, op)) {
      advance();
      auto operand = level == kMultiplyLevel ? parseNot() : parseLevel(level + 1);
      if (!chain) {
        chain = std::make_unique<ChainNode>();
        chain->first = std::move(first);
      }
      bool logical = op == BinaryOp::And || op == BinaryOp::Or;
      // Only AND and OR outside every parenthesis may short-circuit; XOR never does.
      chain->steps.push_back({op, logical && parens_ == 0, std::move(operand)});
    }
    if (chain) return chain;
    return first;
  }

  // Takes a single "!", whose operand comes from parseGroup, so NOT binds tighter than every
  // binary operator.
  std::unique_ptr<Node> parseNot() {
    if (token_.kind != TokenKind::Not) return parseGroup();
    advance();
    auto node = std::make_unique<UnaryNode>(NodeKind::Not);
    node->operand = parseGroup();
    return node;
  }

  std::unique_ptr<Node> parseGroup() {
    // makeCall reads the current token before advance replaces it.
    if (token_.kind == TokenKind::Call) {
      auto node = makeCall();
      advance();
      return node;
    }
    if (token_.kind != TokenKind::Open) return parsePrimary();
    // The depth is checked before the "(" is consumed; parens_ is raised around the inner parse so
    // nested() and mayShortCircuit see the parenthesis.
    if (nesting_ + parens_ + 1 > kMaxExpressionNesting) {
      tooDeep_ = true;
      return missing();
    }
    advance();
    ++parens_;
    auto node = std::make_unique<UnaryNode>(NodeKind::Group);
    node->operand = parseLevel(kOrLevel);
    --parens_;
    // Too deep inside: the closing parenthesis is not looked for.
    if (tooDeep_) return node;
    // A missing ")" keeps the group but marks it malformed, so what was parsed inside still
    // evaluates first.
    if (token_.kind == TokenKind::Close) advance();
    else node->malformed = true;
    return node;
  }

  // A sign applies to the number, string or name right after it; anything
  // else after a sign (a parenthesis, a call) is taken as its text, which
  // negation then rejects.
  std::unique_ptr<Node> parsePrimary() {
    bool negate = false, signed_ = false;
    if (token_.kind == TokenKind::Plus || token_.kind == TokenKind::Minus) {
      negate = token_.kind == TokenKind::Minus;
      signed_ = true;
      advance();
    }
    std::unique_ptr<Node> node;
    switch (token_.kind) {
      case TokenKind::Number: {
        auto number = std::make_unique<NumberNode>();
        number->value = textToNumber(token_.text);
        number->smallWhole = isSmallWhole(number->value);
        number->malformed = token_.malformed;
        node = std::move(number);
        break;
      }
      case TokenKind::String: {
        auto string = std::make_unique<StringNode>();
        string->text = Value::text(token_.literal);
        string->malformed = token_.malformed;
        node = std::move(string);
        break;
      }
      case TokenKind::Reference:
        // makeReference may parse indices; too deep there replaces the whole name with a missing
        // operand.
        node = makeReference();
        if (tooDeep_) return missing();
        break;
      case TokenKind::Open:
      case TokenKind::Call:
        // After a sign, "(" or a call's text becomes a string operand and its token is consumed;
        // "-(5)" thus negates the string "(".
        if (signed_) {
          auto string = std::make_unique<StringNode>();
          string->text = Value::text(token_.kind == TokenKind::Open ? TextView(u"(") : token_.text);
          node = std::move(string);
          break;
        }
        [[fallthrough]];
      default:
        // A sign before it stays consumed.
        return missing();  // the token stays for the level that wants it
    }
    // Every operand built above consumes its token here.
    advance();
    if (!negate) return node;
    auto sign = std::make_unique<UnaryNode>(NodeKind::Negate);
    sign->operand = std::move(node);
    return sign;
  }

  // An index part that cannot be read (A[1]X], A[1, "x]) fails the read
  // before anything is looked up.
  std::unique_ptr<NameNode> makeName(TextView text) {
    ReferenceParts parts;
    // An empty base counts as unreadable; the node is still built so the read fails at this place.
    bool readable = splitReference(text, parts) && !parts.base.empty();
    auto node = std::make_unique<NameNode>(text, parts.base, parts.indexed);
    // Only the exact text EMPTY is the marker word.
    node->isEmptyWord = text == u"EMPTY";
    node->malformed = !readable;
    if (!readable) return node;
    for (TextView index : parts.indices) {
      node->indices.push_back(nested(index));
      if (tooDeep_) break;
    }
    return node;
  }

  std::unique_ptr<Node> makeReference() {
    // A dotted reference keeps its whole text for the member read; only with exactly one period,
    // as in M.X, is a name node kept too, for when it turns out to be a module member.
    if (token_.periods == 0) return makeName(token_.text);
    auto node = std::make_unique<MemberNode>();
    node->reference.assign(token_.text);
    if (token_.periods == 1) node->asName = makeName(token_.text);
    return node;
  }

  std::unique_ptr<Node> makeCall() {
    auto node = std::make_unique<CallNode>();
    TextView text = trim(token_.text);
    CallSite& site = node->site;
    site.text.assign(text);
    size_t open = text.find(u'(');
    site.name.assign(trim(text.substr(0, open)));
    // A malformed call keeps its text and name but gets no arguments.
    if (token_.malformed) {
      node->malformed = true;
      return node;
    }
    // Takes everything between the first "(" and the last character: "F(1, 2)" has open 1 and size
    // 7, giving the 4 characters "1, 2".
    site.argumentText.assign(text.substr(open + 1, text.size() - open - 2));
    site.argumentTexts = splitArguments(site.argumentText);
    for (const Text& argument : site.argumentTexts) {
      site.arguments.push_back(nested(argument));
      // Too deep inside an argument returns a missing operand in place of the call.
      if (tooDeep_) return missing();
    }
    return node;
  }

  ExpressionLexer lexer_;
  Token token_;
  int nesting_;      // expressions this one is nested in (calls, indices)
  int parens_ = 0;   // open parentheses at the current token
  // Once set, every level stops and parseInto marks the expression too deep.
  bool tooDeep_ = false;
};

// What the quick numeric path of the evaluator can take: numbers and plain
// names joined by + - * / and comparisons, in parentheses or not.
bool isSimpleNode(const Node& node) {
  // Malformed nodes, and every kind not listed (strings, signs, NOT, calls, members, missing
  // operands), go the general way.
  if (node.malformed) return false;
  switch (node.kind) {
    case NodeKind::Number:
      return true;
    case NodeKind::Name: {
      auto& name = static_cast<const NameNode&>(node);
      // An indexed name, one with indices, or the word EMPTY is not a plain name.
      return !name.site.indexed && name.indices.empty() && !name.isEmptyWord;
    }
    case NodeKind::Group: {
      auto& group = static_cast<const UnaryNode&>(node);
      return group.operand && isSimpleNode(*group.operand);
    }
    case NodeKind::Chain: {
      auto& chain = static_cast<const ChainNode&>(node);
      if (!chain.first || !isSimpleNode(*chain.first)) return false;
      // MOD and the logical operators rule the whole chain out, as does any operand that is not
      // simple itself.
      for (const ChainStep& step : chain.steps)
        if (step.op == BinaryOp::Mod || step.op == BinaryOp::And || step.op == BinaryOp::Or ||
            step.op == BinaryOp::Xor || !step.operand || !isSimpleNode(*step.operand))
          return false;
      return true;
    }
    default:
      return false;
  }
}

std::unique_ptr<Expression> parseAt(TextView text, int nesting) {
  auto e = std::make_unique<Expression>();
  e->text.assign(text);
  // A blank text keeps a null root and is never simple.
  if (trim(text).empty()) return e;
  // The parser reads the Expression's own copy of the text.
  Parser(e->text, nesting).parseInto(*e);
  // simple needs a well-formed tree with nothing left over, no index suffix and no nesting past
  // the limit.
  e->simple = e->root && !e->leftover && !e->hasIndexSuffix && !e->tooDeep && isSimpleNode(*e->root);
  return e;
}

}  // namespace

// Top-level texts start at nesting 0.
std::unique_ptr<Expression> parseExpression(TextView text) { return parseAt(text, 0); }

}  // namespace vorn
