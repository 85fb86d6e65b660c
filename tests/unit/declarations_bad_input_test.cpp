// Bad and oversized input to the declaration pass: clear errors, nothing
// lost, no crash and no hang.
#include <gtest/gtest.h>

#include <string>

#include "declarations_support.h"

namespace vorn::compiler::test {
namespace {

// Builds the digits with std::to_string and widens each char into Text, which works because a
// decimal number is plain ASCII digits.
Text decimal(size_t n) {
  std::string s = std::to_string(n);
  return Text(s.begin(), s.end());
}

// The main body has one line, so the first function starts at statement 3, and each function takes
// three lines. So F(i) starts at 3 + 3*i, which puts F9999 at 30000. The expected count of 10001
// includes the __MAIN__ record.
TEST(DeclarationBadInput, TenThousandFunctions) {
  DeclarationFixture f;
  Lines lines = mainBody({u"X = 1"});
  for (size_t i = 0; i < 10000; ++i) {
    lines.push_back(u"FUNCTION F" + decimal(i) + u"(A, VAR B, C = 1)");
    lines.push_back(u"RESULT = A");
    lines.push_back(u"FEND");
  }
  CompileResult r = f.compile(lines);
  ASSERT_FALSE(r.error);
  EXPECT_EQ(f.tables.functions.size(), 10001);
  // find returns -1 for an unknown name, so the ASSERT_GE check stops the test before record() is
  // called with a bad index.
  int32_t last = f.tables.functions.find(u"F9999");
  ASSERT_GE(last, 0);
  EXPECT_EQ(f.tables.functions.record(last).parameters.size(), 3u);
  EXPECT_EQ(f.tables.functions.record(last).statement, 3u + 3 * 9999);
}

// Puts 20000 items into three shapes: separate CONST statements, one PUBLIC statement with 20000
// assigned items, and one array whose size comes only from its initializer list.
TEST(DeclarationBadInput, HugeConstAndPublicLists) {
  DeclarationFixture f;
  Lines body;
  for (size_t i = 0; i < 20000; ++i) body.push_back(u"CONST C" + decimal(i) + u" = " + decimal(i));
  Text list = u"PUBLIC ";
  // The first item gets no ", " prefix, so the list reads "PUBLIC P0 = 0, P1 = 1, ...".
  for (size_t i = 0; i < 20000; ++i) list += (i ? u", P" : u"P") + decimal(i) + u" = " + decimal(i);
  body.push_back(list);
  Text values = u"PUBLIC ARR[] = ";
  for (size_t i = 0; i < 20000; ++i) values += (i ? u"," : u"") + decimal(i);
  body.push_back(values);
  CompileResult r = f.compile(mainBody(body));
  EXPECT_FALSE(firstMarker(r.program, Language::English));
  EXPECT_EQ(f.globals.constantNames().size(), 20000);
  EXPECT_EQ(f.constant(u"C19999").realPayload(), 19999);
  EXPECT_EQ(f.global(u"P19999").realPayload(), 19999);
  auto locked = f.globals.lock();
  // ARR is declared with empty brackets, so its size must equal the 20000 values that follow it.
  EXPECT_EQ(locked.frame().variable(locked.frame().findVariable(u"ARR")).array().size(), 20000u);
}

// Constants are evaluated in order, so a name that is not yet defined fails even when a later line
// defines it. In the third case B = 1 + 1 = 2, so "CONST A = B" gives A a different value than its
// first definition (1), and that is reported as a redefinition.
TEST(DeclarationBadInput, ConstantsThatReferToThemselvesOrEachOther) {
  struct Case { Lines body; const char16_t* error; } cases[] = {
      {{u"CONST A = A"}, u"It isn't defined: A"},
      {{u"CONST A = B + 1", u"CONST B = A + 1"}, u"It isn't defined: B"},
      {{u"CONST A = 1", u"CONST B = A + 1", u"CONST A = B"}, u"It is multiplex definition: A"},
  };
  for (const Case& c : cases) {
    DeclarationFixture f;
    EXPECT_EQ(narrow(f.firstError(mainBody(c.body))), narrow(c.error));
  }
}

// An empty expected string means the compile must report no error. Each failure is labelled with
// the case's declaration line.
TEST(DeclarationBadInput, MalformedDeclarations) {
  struct Case { Lines body; const char16_t* error; } cases[] = {
      {{u"PUBLIC A[1"}, u"Index of the array is wrong:A[1"},
      {{u"PUBLIC A[99999999999]"}, u"Index of the array is wrong:A[99999999999]"},
      {{u"PUBLIC A[-2]"}, u"Index of the array is wrong:A[-2]"},
      {{u"PUBLIC A[1][]= 1, 2"}, u"Index of the array is wrong:A[1][]= 1, 2"},
      {{u"PUBLIC A[][-1] = 1"}, u"Index of the array is wrong:A[][-1] = 1"},
      {{u"PUBLIC"}, u"variable name which is not right: "},
      {{u"PUBLIC HASHTBL"}, u""},  // a global named HASHTBL
      {{u"PUBLIC HASHTBL A,"}, u"SyntaxError-37"},
      {{u"PUBLIC A[1] X"}, u"Index of the array is wrong:A[1] X"},
      {{u"CONST \"A = 1"}, u"SyntaxError-1"},
      {{u"OPTION DLGTITLE=\"ABC"}, u""},
      {{u"TEXTBLOCK A(B)", u"ENDTEXTBLOCK"}, u"SyntaxError-31"},
      {{u"DEF_DLL"}, u""},
      {{u"DEF_DLL (long):x"}, u""},
  };
  for (const Case& c : cases) {
    DeclarationFixture f;
    EXPECT_EQ(narrow(f.firstError(mainBody(c.body))), narrow(c.error)) << narrow(c.body.front());
  }
}

TEST(DeclarationBadInput, NamesWithBadCharacters) {
  struct Case { Lines lines; const char16_t* error; } cases[] = {
      {mainBody({}, {u"FUNCTION A<B()", u"FEND"}), u"SyntaxError-36:A<B"},
      {mainBody({}, {u"PROCEDURE !()", u"FEND"}), u"SyntaxError-36:!"},
      {mainBody({}, {u"PROCEDURE ()", u"FEND"}), u"SyntaxError-36:"},
      {mainBody({}, {u"MODULE A[1] 1", u"ENDMODULE"}), u"SyntaxError-32"},
      {mainBody({}, {u"MODULE 1", u"ENDMODULE"}), u""},
      {mainBody({u"HASHTBL H"}, {u"MODULE M 1", u"HASHTBL X?Y", u"ENDMODULE"}), u"SyntaxError-37"},
      {mainBody({u"PUBLIC A?B = 1"}), u"variable name which is not right: A?B"},
  };
  for (const Case& c : cases) {
    DeclarationFixture f;
    EXPECT_EQ(narrow(f.firstError(c.lines)), narrow(c.error)) << narrow(c.lines[c.lines.size() > 3 ? 3 : 1]);
  }
}

}  // namespace
}  // namespace vorn::compiler::test
