// The text of a COM member expression, taken apart before anything is
// called: the object path and member, the segments of a property chain and
// a member call's arguments (named, by reference, omitted) in COM order.
#pragma once
#include <cstddef>
#include <vector>
#include "platform/text.h"

namespace vorn::builtins::com {

// A member call or chain segment takes at most this many arguments.
inline constexpr size_t kMaxMemberArguments = 15;

// "A.B.C" -> "A.B" and "C", at the last "." outside quotes and brackets.
// False when there is none or the text does not balance.
bool splitLastMember(TextView text, Text& object, Text& member);

// One step of a property chain: NAME, NAME[args] or NAME(args).
struct MemberSegment {
  Text name;
  Text arguments;  // between the brackets
  bool hasArguments = false;
  bool parenthesised = false;  // written with ( ), retried with [ ]
};

// "HEAD.SEG1.SEG2[...]" -> the head and the segments. False when a
// bracket or quote does not close, a segment is empty or text follows its
// closing bracket.
bool splitMemberChain(TextView text, Text& head, std::vector<MemberSegment>& segments);

enum class ArgumentProblem : uint8_t {
  None,
  TooMany,           // more than kMaxMemberArguments
  Unbalanced,        // a quote or bracket does not close
  ByReferenceValue,  // VAR before something that is no variable
  EmptyName,         // "= value" or ":= value"
};

struct MemberArgument {
  Text expression;  // the value's text; empty when omitted
  Text name;        // a named argument's name (upper case), else empty
  bool byReference = false;
  bool omitted = false;  // nothing between two commas: an omitted argument
};

// Splits a member call's argument text. `problemText` gets the argument a
// problem is about.
ArgumentProblem parseMemberArguments(TextView text, std::vector<MemberArgument>& out, Text& problemText);

// The order IDispatch::Invoke takes them in: named arguments first, then
// the positional ones, each group last written first. Indices into the
// parsed list.
std::vector<size_t> comOrder(const std::vector<MemberArgument>& arguments);

// Square brackets of a head call (CREATEOLEOBJ["X"]) as parentheses.
Text bracketsToParentheses(TextView text);

}  // namespace vorn::builtins::com
