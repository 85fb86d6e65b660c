// Statement kinds and the compiled texts of simple statements.
#include <gtest/gtest.h>

#include "compiler_test_support.h"

namespace vorn::compiler::test {
namespace {

// One table row: the source statement, the kind it must get, and the text stored for it.
struct KindCase {
  const char16_t* statement;
  StatementKind kind;
  const char16_t* compiled;
};

// The keyword is stripped from the stored text, while assignments, calls and empty lines stay
// Unclassified and unchanged. A word that takes no operand keeps its kind when given one, but its
// text becomes a syntax marker and result.error stays false. Spaces after PRINT are dropped, while
// those inside quotes are kept.
TEST(CompilerKinds, EachKeywordGetsItsKindAndText) {
  const KindCase cases[] = {
      {u"A = 1", StatementKind::Unclassified, u"A = 1"},
      {u"F(1, 2)", StatementKind::Unclassified, u"F(1, 2)"},
      {u"", StatementKind::Unclassified, u""},
      {u"PRINT A + 1", StatementKind::Print, u"A + 1"},
      {u"THREAD F(1)", StatementKind::Thread, u"F(1)"},
      {u"DEF_DLL MessageBoxW(hwnd, wstring, wstring, uint): int: user32", StatementKind::DefDll,
       u"MessageBoxW(hwnd, wstring, wstring, uint): int: user32"},
      {u"DIM A[3]", StatementKind::Dim, u"A[3]"},
      {u"HASHTBL H", StatementKind::HashTbl, u"H"},
      {u"CALL Z:\\SUB.VRN", StatementKind::Call, u"Z:\\SUB.VRN"},
      {u"EXITEXIT 3", StatementKind::ExitExit, u"3"},
      {u"WITH OBJ", StatementKind::With, u"OBJ"},
      {u"ENDWITH", StatementKind::EndWith, u""},
      {u"COM_ERR_IGN", StatementKind::ComErrIgn, u""},
      {u"COM_ERR_RET", StatementKind::ComErrRet, u""},
      {u"ENDWITH X", StatementKind::EndWith, u"__VORN_ERROR_ARI__SyntaxError-49"},
      {u"COM_ERR_IGN 1", StatementKind::ComErrIgn, u"__VORN_ERROR_ARI__SyntaxError-49"},
      {u"__DF_VORN_SYNTAX_NOP__", StatementKind::NoOperation, u"__DF_VORN_SYNTAX_NOP__"},
      {u"PRINT  \"A  B\"", StatementKind::Print, u"\"A  B\""},
  };
  for (const auto& c : cases) {
    CompileResult result = compile(mainFile({c.statement}));
    ASSERT_FALSE(result.error) << narrow(c.statement);
    EXPECT_EQ(result.program.kinds.at(1), c.kind) << narrow(c.statement);
    // Both sides are narrowed so a mismatch prints as readable text.
    EXPECT_EQ(narrow(statementOf(result, 1)), narrow(c.compiled)) << narrow(c.statement);
  }
}

// BREAK keeps its count as its text; CONTINUE has an empty text.
TEST(CompilerKinds, LoopControlInsideLoops) {
  CompileResult result = compile(mainFile({u"WHILE TRUE", u"BREAK 2", u"CONTINUE", u"WEND"}));
  EXPECT_EQ(result.program.kinds.at(2), StatementKind::Break);
  EXPECT_EQ(statementOf(result, 2), u"2");
  EXPECT_EQ(result.program.kinds.at(3), StatementKind::Continue);
  EXPECT_EQ(statementOf(result, 3), u"");
}

// Without mainFile the header is statement 0 and its FEND is 1. The FUNCTION line keeps its whole
// text, and the FEND given an operand becomes a marker.
TEST(CompilerKinds, FunctionsKeepTheirDeclarationLine) {
  CompileResult result = compile({u"PROCEDURE __MAIN__()", u"FEND", u"FUNCTION F(A)", u"RESULT = A",
                                  u"FEND", u"FEND X"});
  ASSERT_FALSE(result.error);
  EXPECT_EQ(result.program.kinds.at(0), StatementKind::Unclassified);
  EXPECT_EQ(result.program.kinds.at(1), StatementKind::Fend);
  EXPECT_EQ(statementOf(result, 2), u"FUNCTION F(A)");
  EXPECT_EQ(result.program.kinds.at(4), StatementKind::Fend);
  EXPECT_EQ(statementOf(result, 5), u"__VORN_ERROR_ARI__SyntaxError-49");
}

// The target and value are split at the first = outside quotes; the value keeps any later = as
// written.
TEST(CompilerKinds, AssignmentsAreSplitOnce) {
  struct Case {
    const char16_t* statement;
    const char16_t* target;
    const char16_t* value;
  } cases[] = {
      {u"A = 1", u"A", u"1"},
      {u"A[1] = \"X=Y\"", u"A[1]", u"\"X=Y\""},
      {u"OBJ.Name = F(B = 1)", u"OBJ.Name", u"F(B = 1)"},
      {u"S = \"a\" + \"=\"", u"S", u"\"a\" + \"=\""},
  };
  for (const auto& c : cases) {
    CompileResult result = compile(mainFile({c.statement}));
    const auto* parts = std::get_if<AssignmentParts>(&result.program.parts.at(1));
    ASSERT_NE(parts, nullptr) << narrow(c.statement);
    EXPECT_EQ(parts->target, c.target);
    EXPECT_EQ(parts->value, c.value);
  }
  // A call whose only = sits inside its parentheses gets no parts at all.
  CompileResult call = compile(mainFile({u"F(A = 1)"}));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(call.program.parts.at(1)));
}

// A call followed by a member access has its parentheses rewritten as brackets, while calls nested
// inside keep theirs. Parentheses inside strings are ignored, and unbalanced ones become a syntax
// marker. The last row shows <#…> names upper-cased and given an underscore, inside quotes as
// well.
TEST(CompilerKinds, MemberAccessAfterCallIsBracketed) {
  struct Case {
    const char16_t* line;
    const char16_t* statement;
  } cases[] = {
      {u"X = F(A).Name", u"X = F[A].Name"},
      {u"X = F(G(1)).Item(2).Value", u"X = F[G(1)].Item[2].Value"},
      {u"X = \"(\" + F(A).Name", u"X = \"(\" + F[A].Name"},
      {u"X = F(A.B)", u"X = F(A.B)"},
      {u"X = F(A).Name + (", u"__VORN_ERROR_ARI__SyntaxError-45"},
      {u"X = A).Name(", u"__VORN_ERROR_ARI__SyntaxError-45"},
      {u"PRINT \"<#cr>\" + <#Tab> + <#DBL>", u"\"<#_CR>\" + <#_TAB> + <#_DBL>"},
  };
  for (const auto& c : cases) {
    CompileResult result = compile(mainFile({c.line}));
    EXPECT_EQ(narrow(statementOf(result, 1)), narrow(c.statement)) << narrow(c.line);
  }
}

TEST(CompilerKinds, SplitLinesGiveOneStatementPerPart) {
  CompileResult result = compile(mainFile({u"A = 1; B = \"x;y\"; ; C = F(1;2)"}));
  ASSERT_EQ(result.program.size(), 5u);
  EXPECT_EQ(statementOf(result, 1), u"A = 1");
  EXPECT_EQ(statementOf(result, 2), u"B = \"x;y\"");
  EXPECT_EQ(statementOf(result, 3), u"C = F(1;2)");
  for (size_t i = 1; i <= 3; ++i) EXPECT_EQ(result.program.origins.at(i).line, 1);
  EXPECT_EQ(result.program.origins.at(2).text, u"B = \"x;y\"");
}

}  // namespace
}  // namespace vorn::compiler::test
