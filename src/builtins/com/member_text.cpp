/*
 * Takes apart the text of COM member expressions before anything is called. It checks that quotes
 * and brackets balance, splits at the last top-level dot or into a head and its segments, and
 * parses a call's argument list into MemberArgument records. Each public entry first runs balanced
 * over its text, then relies on the scanner's top-level and outside-quotes searches.
 * parseMemberArguments handles VAR, named and omitted arguments; comOrder then arranges the parsed
 * indices for Invoke, and bracketsToParentheses rewrites square brackets that lie outside quotes.
 */
#include "builtins/com/member_text.h"
#include "source/script_scanner.h"

namespace vorn::builtins::com {

namespace {

// Whether quotes and brackets close, ( ) and [ ] nesting together.
bool balanced(TextView text) {
  // A doubled quote inside text toggles the state twice, so "a""b" stays balanced.
  bool quoted = false;
  std::vector<char16_t> open;
  for (char16_t c : text) {
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    if (c == u'(' || c == u'[') open.push_back(c);
    else if (c == u')' || c == u']') {
      // A closer must match the most recent opener, so "(]" and "[)" fail, and so does a closer
      // with nothing open.
      if (open.empty() || open.back() != (c == u')' ? u'(' : u'[')) return false;
      open.pop_back();
    }
  }
  return !quoted && open.empty();
}

bool isName(TextView text) {
  if (text.empty()) return false;
  // A leading digit disqualifies the text, so "1A" is no name even when every character is an
  // identifier character.
  if (text[0] >= u'0' && text[0] <= u'9') return false;
  for (char16_t c : text)
    if (!isIdentifierChar(c)) return false;
  return true;
}

// A variable reference VAR may write back to: a name, with indices or a
// module prefix (A, A[1], M.A).
bool isVariableReference(TextView text) {
  // The base is the text before the first "["; when there is a bracket the text must end in "]",
  // so "A[1]" passes and "A[1]+2" fails.
  size_t bracket = text.find(u'[');
  TextView base = text.substr(0, bracket);
  if (bracket != TextView::npos && text.back() != u']') return false;
  size_t dot = base.find(u'.');
  // With a dot, both sides must be names, so "M.A" passes.
  if (dot != TextView::npos) return isName(base.substr(0, dot)) && isName(base.substr(dot + 1));
  return isName(base);
}

// Only ASCII letters change, so the output has the same length as the input.
Text upper(TextView text) {
  Text out(text);
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
  return out;
}

}  // namespace

bool splitLastMember(TextView text, Text& object, Text& member) {
  if (!balanced(text)) return false;
  size_t last = TextView::npos;
  // Walks every top-level dot and keeps the last one, so "A.B(x.y).C" splits into "A.B(x.y)" and
  // "C".
  for (size_t at = findAtTopLevel(text, u'.'); at != TextView::npos; at = findAtTopLevel(text, u'.', at + 1))
    last = at;
  if (last == TextView::npos) return false;
  object.assign(trim(text.substr(0, last)));
  member.assign(trim(text.substr(last + 1)));
  // A trailing dot leaves an empty member, and the split fails.
  return !member.empty();
}

bool splitMemberChain(TextView text, Text& head, std::vector<MemberSegment>& segments) {
  segments.clear();
  if (!balanced(text)) return false;
  std::vector<TextView> parts = splitAtTopLevel(text, u'.');
  // Text without a top-level dot is no chain.
  if (parts.size() < 2) return false;
  head.assign(trim(parts[0]));
  for (size_t i = 1; i < parts.size(); ++i) {
    TextView part = trim(parts[i]);
    MemberSegment segment;
    size_t open = findOutsideQuotes(part, u"(");
    size_t square = findOutsideQuotes(part, u"[");
    // Whichever of "(" and "[" comes first opens the arguments.
    if (square < open) open = square;
    if (open == TextView::npos) {
      segment.name.assign(part);
    } else {
      size_t close = closingOf(part, open);
      if (close != part.size() - 1) return false;  // text after the closing bracket
      segment.name.assign(trim(part.substr(0, open)));
      segment.arguments.assign(part.substr(open + 1, close - open - 1));
      segment.hasArguments = true;
      segment.parenthesised = part[open] == u'(';
    }
    // A segment such as "(x)" with nothing before its bracket has an empty name and fails here.
    if (!isName(segment.name)) return false;
    segments.push_back(std::move(segment));
  }
  return true;
}

ArgumentProblem parseMemberArguments(TextView text, std::vector<MemberArgument>& out, Text& problemText) {
  out.clear();
  if (!balanced(text)) {
    problemText.assign(text);
    return ArgumentProblem::Unbalanced;
  }
  std::vector<Text> parts = splitArguments(text);
  // The count is checked after splitting, so a sixteenth argument fails even when it is omitted.
  if (parts.size() > kMaxMemberArguments) {
    problemText.assign(text);
    return ArgumentProblem::TooMany;
  }
  for (Text& part : parts) {
    MemberArgument argument;
    // Nothing between commas, as in the middle of "1,,3", is an omitted argument that keeps its
    // place.
    if (part.empty()) {
      argument.omitted = true;
      out.push_back(std::move(argument));
      continue;
    }
    TextView rest = part;
    // Only an upper-case "VAR " with something after it counts, because the size must exceed 4.
    if (rest.size() > 4 && rest.substr(0, 4) == u"VAR ") {
      argument.byReference = true;
      rest = trim(rest.substr(4));
    }
    // NAME := value or NAME = value; "=" inside a comparison (<=, >=, <>)
    // or after anything but a plain name is part of the expression.
    size_t equals = findOutsideParentheses(rest, u"=");
    if (equals != TextView::npos) {
      TextView name = trim(rest.substr(0, equals));
      // The colon of ":=" is stripped, so "X := 1" and "X = 1" give the same name.
      if (!name.empty() && name.back() == u':') name = trim(name.substr(0, name.size() - 1));
      // An "=" followed by ">" is left in the expression. For "A <= B", the text before "=" is no
      // plain name, so the whole text also stays the expression.
      bool comparison = equals + 1 < rest.size() && rest[equals + 1] == u'>';
      if (!comparison && isName(name)) {
        argument.name = upper(name);
        rest = trim(rest.substr(equals + 1));
      } else if (!comparison && name.empty()) {
        problemText = part;
        return ArgumentProblem::EmptyName;
      }
    }
    argument.expression.assign(rest);
    // The check runs after any name is removed, so in "VAR X := A" it is "A" that must be a
    // variable reference.
    if (argument.byReference && !isVariableReference(rest)) {
      problemText = part;
      return ArgumentProblem::ByReferenceValue;
    }
    // A named argument with nothing after its sign, such as "X :=", counts as omitted.
    if (argument.expression.empty()) argument.omitted = true;
    out.push_back(std::move(argument));
  }
  return ArgumentProblem::None;
}

// For the list a, N:=b, c, M:=d (indices 0 to 3), the result is 3, 1, 2, 0.
std::vector<size_t> comOrder(const std::vector<MemberArgument>& arguments) {
  std::vector<size_t> order;
  order.reserve(arguments.size());
  for (size_t i = arguments.size(); i-- > 0;)
    if (!arguments[i].name.empty()) order.push_back(i);
  for (size_t i = arguments.size(); i-- > 0;)
    if (arguments[i].name.empty()) order.push_back(i);
  return order;
}

// Quotes toggle just as in balanced, so brackets inside text literals are kept.
Text bracketsToParentheses(TextView text) {
  Text out(text);
  bool quoted = false;
  for (char16_t& c : out) {
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    if (c == u'[') c = u'(';
    else if (c == u']') c = u')';
  }
  return out;
}

}  // namespace vorn::builtins::com
