// One-line IF: the statements it expands to, and the lines it refuses.
#include <gtest/gtest.h>

#include "compiler/one_line_if.h"
#include "compiler_test_support.h"

namespace vorn::compiler::test {
namespace {

// The statement placed in an empty then-part or else-part of an expansion.
const char16_t* const kNop = u"__DF_VORN_SYNTAX_NOP__";

// A then-part expands to five statements: IFB, then, ELSE, else, ENDIF. THEN and ELSE count only
// as words outside quotes, even with no space before or after them. A trailing semicolon is
// dropped, and a line without a then-part becomes a block opener. It is refused for several
// statements after THEN, a nested IF, IFB or ELSEIF, or ELSE without THEN.
TEST(OneLineIf, ExpandsToABlock) {
  struct Case {
    const char16_t* line;
    std::vector<const char16_t*> statements;
  } cases[] = {
      {u"IF A THEN B = 1", {u"IFB A", u"B = 1", u"ELSE", kNop, u"ENDIF"}},
      {u"IF A THEN B = 1 ELSE B = 2", {u"IFB A", u"B = 1", u"ELSE", u"B = 2", u"ENDIF"}},
      {u"IF A THEN ELSE C", {u"IFB A", kNop, u"ELSE", u"C", u"ENDIF"}},
      {u"IF (A)THEN F(X)ELSE G", {u"IFB (A)", u"F(X)", u"ELSE", u"G", u"ENDIF"}},
      {u"IF A THEN B;", {u"IFB A", u"B", u"ELSE", kNop, u"ENDIF"}},
      {u"IF A THEN PRINT \"WHAT IF X\"", {u"IFB A", u"PRINT \"WHAT IF X\"", u"ELSE", kNop, u"ENDIF"}},
      {u"IF A = \" THEN \" THEN B", {u"IFB A = \" THEN \"", u"B", u"ELSE", kNop, u"ENDIF"}},
      {u"IF A THEN PRINT \"X ELSE Y\" ELSE Z", {u"IFB A", u"PRINT \"X ELSE Y\"", u"ELSE", u"Z", u"ENDIF"}},
      {u"IF A THEN S = \"a;b\"", {u"IFB A", u"S = \"a;b\"", u"ELSE", kNop, u"ENDIF"}},
      // Without a then-part the line opens a block, like IFB.
      {u"IF A THEN", {u"IFB A THEN"}},
      {u"IF A", {u"IFB A"}},
      // Refused lines.
      {u"IF A THEN B; C", {u"__VORN_ERROR_ARI__The multi-declaration of the IF line is NG"}},
      {u"IF A THEN IF B THEN C", {u"__VORN_ERROR_ARI__SyntaxError-85"}},
      {u"IF A THEN IFB B", {u"__VORN_ERROR_ARI__SyntaxError-85"}},
      {u"IF A THEN B ELSEIF C", {u"__VORN_ERROR_ARI__SyntaxError-85"}},
      {u"IF A THEN PRINT \" IF \"", {u"IFB A", u"PRINT \" IF \"", u"ELSE", kNop, u"ENDIF"}},
      {u"IF A ELSE B", {u"__VORN_ERROR_ARI__THEN: SyntaxError"}},
  };
  // One default scope serves every row, so none of these lines is checked against a routine.
  DeclarationScope mainBody;
  for (const auto& c : cases) {
    std::vector<Text> got = expandOneLineIf(c.line, mainBody, Language::English);
    std::vector<std::string> gotNarrow, expected;
    for (const Text& s : got) gotNarrow.push_back(narrow(s));
    for (const char16_t* s : c.statements) expected.push_back(narrow(s));
    EXPECT_EQ(gotNarrow, expected) << narrow(c.line);
  }
}

// Builds a scope as if inside a routine named P; procedure chooses between procedure and function.
DeclarationScope insideFunctionP(bool procedure) {
  DeclarationScope scope;
  scope.insideFunction = true;
  scope.procedure = procedure;
  scope.functionName = Text(1, u'P');
  return scope;
}

// Only an assignment to RESULT as a whole word, outside quotes and inside a procedure, is refused;
// a function may assign it. The message follows the language passed in.
TEST(OneLineIf, ResultIsRefusedInsideProcedures) {
  const DeclarationScope procedure = insideFunctionP(true);
  const DeclarationScope function = insideFunctionP(false);
  struct Case {
    const DeclarationScope* scope;
    const char16_t* line;
    const char16_t* first;
  } cases[] = {
      {&procedure, u"IF A THEN RESULT = 1", u"__VORN_ERROR_ARI__There is RESULT: P"},
      {&procedure, u"IF A THEN PRINT \"RESULT\"", u"IFB A"},
      {&procedure, u"IF A THEN RESULTS = 1", u"IFB A"},
      {&function, u"IF A THEN RESULT = 1 ELSE RESULT = 2", u"IFB A"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(narrow(expandOneLineIf(c.line, *c.scope, Language::English).front()), narrow(c.first))
        << narrow(c.line);
  EXPECT_EQ(expandOneLineIf(u"IF A THEN RESULT = 1", procedure, Language::Japanese).front(),
            u"__VORN_ERROR_ARI__PROCEDURE P: Resultは無効です");
}

TEST(OneLineIf, ExpandedStatementsShareTheLineAndArePaired) {
  CompileResult result = compile(mainFile({u"X = 0", u"IF A THEN B = 1 ELSE B = 2"}));
  ASSERT_FALSE(firstMarker(result.program, Language::English));
  const StatementKind kinds[] = {StatementKind::If, StatementKind::Unclassified,
                                 StatementKind::Else, StatementKind::Unclassified,
                                 StatementKind::EndIf};
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(result.program.kinds.at(2 + k), kinds[k]);
    EXPECT_EQ(result.program.origins.at(2 + k).line, 2);
    EXPECT_EQ(result.program.origins.at(2 + k).text, u"IF A THEN B = 1 ELSE B = 2");
  }
  EXPECT_EQ(statementOf(result, 2), u"A`-3`2`4");
}

TEST(OneLineIf, OneLineIfInsideASplitLine) {
  CompileResult result = compile(mainFile({u"X = 1; IF X THEN Y = 2"}));
  // Header, X = 1, five expanded statements and FEND make 8. Statement 3 keeps only the IF part of
  // the split line as its origin text.
  ASSERT_EQ(result.program.size(), 8u);
  EXPECT_EQ(statementOf(result, 1), u"X = 1");
  EXPECT_EQ(statementOf(result, 2), u"X`-3`2`4");
  EXPECT_EQ(result.program.origins.at(3).text, u"IF X THEN Y = 2");
}

// Every statement of an expansion goes through the declaration pass.
class RecordingDeclarations final : public DeclarationPass {
 public:
  void start() override { seen.clear(); }
  // Records each statement as the pass receives it and lets the scope follow it. Returning no
  // error lets compilation go on.
  std::optional<CompileError> declare(CompiledProgram& program, size_t statement) override {
    seen.push_back(program.statements[statement]);
    scope_.follow(program.statements[statement], statement);
    return std::nullopt;
  }
  const DeclarationScope& scope() const override { return scope_; }
  std::vector<Text> seen;

 private:
  DeclarationScope scope_;
};

// The split line arrives as separate parts, and the IF expansion arrives as its five statements.
// No filler statement appears, since both branches are filled.
TEST(OneLineIf, DeclarationPassSeesEveryPart) {
  RecordingDeclarations declarations;
  compileProgram({u"PROCEDURE __MAIN__()", u"FEND", u"FUNCTION F()",
                  u"A = 1; IF A THEN RESULT = 1 ELSE RESULT = 2", u"FEND"},
                 declarations, Language::English);
  std::vector<Text> expected{u"PROCEDURE __MAIN__()", u"FEND", u"FUNCTION F()", u"A = 1",
                             u"IFB A", u"RESULT = 1", u"ELSE", u"RESULT = 2", u"ENDIF", u"FEND"};
  EXPECT_EQ(declarations.seen, expected);
}

}  // namespace
}  // namespace vorn::compiler::test
