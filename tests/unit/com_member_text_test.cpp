// COM member texts taken apart: object and member, chain segments, the
// arguments of a member call and their COM order.
#include <gtest/gtest.h>
#include "builtins/com/member_text.h"
#include "platform/text.h"

namespace vorn::testing {
namespace {

using namespace builtins::com;

std::string utf8(TextView t) { return toUtf8(t); }

// splitLastMember cuts at the last dot that is outside brackets and quotes. Dots inside a quoted
// path or a bracketed argument list stay with the object, and a quoted member stays quoted. A
// leading dot gives an empty object. It fails when there is no dot, when a bracket is left open or
// closed by the wrong kind, or when nothing follows the dot.
TEST(ComMemberText, LastMember) {
  struct Case {
    const char16_t* text;
    bool ok;
    const char* object;
    const char* member;
  } cases[] = {
      {u"D.ADD", true, "D", "ADD"},
      {u"FSO.GETFOLDER[\"C:\\a.b\"].NAME", true, "FSO.GETFOLDER[\"C:\\a.b\"]", "NAME"},
      {u".ITEM", true, "", "ITEM"},
      {u"O.CELLS[1, 2].VALUE", true, "O.CELLS[1, 2]", "VALUE"},
      {u"X.\"a.b\"", true, "X", "\"a.b\""},
      {u"NODOT", false, "", ""},
      {u"O.ITEM[1", false, "", ""},
      {u"O.ITEM(1]", false, "", ""},
      {u"O.", false, "O", ""},
  };
  for (const Case& c : cases) {
    Text object, member;
    bool ok = splitLastMember(c.text, object, member);
    EXPECT_EQ(ok, c.ok) << utf8(c.text);
    // Object and member are compared only when both the call and the table report success. So the
    // fields of failing rows, such as "O" for "O.", are never checked.
    if (ok && c.ok) {
      EXPECT_EQ(utf8(object), c.object) << utf8(c.text);
      EXPECT_EQ(utf8(member), c.member) << utf8(c.text);
    }
  }
}

// Renders the head and each segment joined by " | ", putting back the bracket kind each segment
// was written with. One string thus checks name, arguments and bracket style together. For
// example, D.ITEM["k"].NAME becomes D | ITEM["k"] | NAME, and a rejected chain becomes "bad".
std::string showChain(TextView text) {
  Text head;
  std::vector<MemberSegment> segments;
  if (!splitMemberChain(text, head, segments)) return "bad";
  std::string out = utf8(head);
  for (const MemberSegment& s : segments) {
    out += " | " + utf8(s.name);
    if (s.hasArguments) out += (s.parenthesised ? "(" : "[") + utf8(s.arguments) + (s.parenthesised ? ")" : "]");
  }
  return out;
}

// The head may carry its own arguments, as CREATEOLEOBJ["X.Y"] does, and arguments may nest calls.
// A chain is rejected for text after a closing bracket, an empty segment, an open or extra
// bracket, a quoted segment name, or no dot at all.
TEST(ComMemberText, Chains) {
  struct Case {
    const char16_t* text;
    const char* expected;
  } cases[] = {
      {u"D.COUNT", "D | COUNT"},
      {u"D.ITEM[\"k\"].NAME", "D | ITEM[\"k\"] | NAME"},
      {u"FSO.GETFOLDER(\"a.b\").FILES.COUNT", "FSO | GETFOLDER(\"a.b\") | FILES | COUNT"},
      {u"CREATEOLEOBJ[\"X.Y\"].COUNT", "CREATEOLEOBJ[\"X.Y\"] | COUNT"},
      {u"O.CELLS[1, F(2, 3)].VALUE", "O | CELLS[1, F(2, 3)] | VALUE"},
      {u"O.ITEM[1]X", "bad"},
      {u"O..X", "bad"},
      {u"O.ITEM[1", "bad"},
      {u"O.ITEM(1))", "bad"},
      {u"O.\"A\"", "bad"},
      {u"NODOT", "bad"},
  };
  for (const Case& c : cases) EXPECT_EQ(showChain(c.text), c.expected) << utf8(c.text);
}

// Each ArgumentProblem is turned into a short message, with the offending argument text where the
// parser supplies one. Otherwise the arguments are listed joined by " ; ", with VAR for
// by-reference arguments and NAME= for named ones.
std::string showArguments(TextView text) {
  std::vector<MemberArgument> args;
  Text problem;
  switch (parseMemberArguments(text, args, problem)) {
    case ArgumentProblem::None: break;
    case ArgumentProblem::TooMany: return "too many";
    case ArgumentProblem::Unbalanced: return "unbalanced";
    case ArgumentProblem::ByReferenceValue: return "not a variable: " + utf8(problem);
    case ArgumentProblem::EmptyName: return "no name: " + utf8(problem);
  }
  std::string out;
  for (const MemberArgument& a : args) {
    if (!out.empty()) out += " ; ";
    if (a.omitted) {
      out += "<omitted>";
      continue;
    }
    if (a.byReference) out += "VAR ";
    if (!a.name.empty()) out += utf8(a.name) + "=";
    out += utf8(a.expression);
  }
  return out;
}

// Commas inside quotes or parentheses do not split. An empty slot, including one after a trailing
// comma, is an omitted argument. Both := and = name an argument, and the name comes back
// upper-cased. An = inside quotes, inside a nested call or in <=, >= or <> does not name one. VAR
// must precede a variable, element or member, not a literal or an expression. Fifteen arguments
// pass and sixteen are too many.
TEST(ComMemberText, Arguments) {
  struct Case {
    const char16_t* text;
    const char* expected;
  } cases[] = {
      {u"", ""},
      {u"1, \"a,b\", F(1, 2)", "1 ; \"a,b\" ; F(1, 2)"},
      {u", 2", "<omitted> ; 2"},
      {u"1, , 3", "1 ; <omitted> ; 3"},
      {u"1,", "1 ; <omitted>"},
      {u"VAR X", "VAR X"},
      {u"VAR A[2], VAR M.B", "VAR A[2] ; VAR M.B"},
      {u"VAR 5", "not a variable: VAR 5"},
      {u"VAR \"x\"", "not a variable: VAR \"x\""},
      {u"VAR X + 1", "not a variable: VAR X + 1"},
      {u"OVERWRITE := TRUE", "OVERWRITE=TRUE"},
      {u"Overwrite = FALSE", "OVERWRITE=FALSE"},
      {u"\"a=b\", 1", "\"a=b\" ; 1"},
      {u"X <= 3, Y >= 4, Z <> 5", "X <= 3 ; Y >= 4 ; Z <> 5"},
      {u"F(A = 1)", "F(A = 1)"},
      {u":= 1", "no name: := 1"},
      {u"1, (2", "unbalanced"},
      {u"\"abc", "unbalanced"},
      {u"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", "1 ; 2 ; 3 ; 4 ; 5 ; 6 ; 7 ; 8 ; 9 ; 10 ; 11 ; 12 ; 13 ; 14 ; 15"},
      {u"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", "too many"},
  };
  for (const Case& c : cases) EXPECT_EQ(showArguments(c.text), c.expected) << utf8(c.text);
}

// Invoke takes the named arguments first and every group backwards.
TEST(ComMemberText, ComOrder) {
  // For "A, X := 1, B" the named group is {1} and the positional group {0, 2} reversed is {2, 0},
  // giving {1, 2, 0}. An omitted argument still holds its place, as ", B" shows.
  struct Case {
    const char16_t* text;
    std::vector<size_t> order;
  } cases[] = {
      {u"", {}},
      {u"A", {0}},
      {u"A, B, C", {2, 1, 0}},
      {u"A, B, X := 1, Y := 2", {3, 2, 1, 0}},
      {u"A, X := 1, B", {1, 2, 0}},
      {u", B", {1, 0}},
  };
  for (const Case& c : cases) {
    std::vector<MemberArgument> args;
    Text problem;
    // ASSERT stops at a row that fails to parse, so comOrder is never given a partial list.
    ASSERT_EQ(parseMemberArguments(c.text, args, problem), ArgumentProblem::None);
    EXPECT_EQ(comOrder(args), c.order) << utf8(c.text);
  }
}

TEST(ComMemberText, HeadBrackets) {
  // Only the brackets right after the head become parentheses; the brackets inside the quoted text
  // are kept.
  EXPECT_EQ(utf8(bracketsToParentheses(u"CREATEOLEOBJ[\"A[1]\"]")), "CREATEOLEOBJ(\"A[1]\")");
}

}  // namespace
}  // namespace vorn::testing
