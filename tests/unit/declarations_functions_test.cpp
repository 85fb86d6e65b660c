// Functions, procedures, RESULT, modules and classes in the declaration pass.
#include <gtest/gtest.h>

#include "declarations_support.h"

namespace vorn::compiler::test {
namespace {

// Statement numbers follow the line layout. __MAIN__ uses 0 to 2, F uses 3 to 5 and P uses 6 and
// 7. MODULE M is 8, G uses 9 to 11, H is 12 and 13, and ENDMODULE is 14. CLASS K is 15, so its
// constructor K.K is at 16. Lookup ignores case, as "m.h" shows.
TEST(DeclarationFunctions, TablesHoldQualifiedNamesKindsAndStatements) {
  DeclarationFixture f;
  CompileResult r = f.compile(mainBody({u"X = 1"}, {
      u"FUNCTION F(A)", u"RESULT = A", u"FEND",
      u"PROCEDURE P()", u"FEND",
      u"MODULE M 1", u"FUNCTION G()", u"RESULT = 2", u"FEND", u"PROCEDURE H", u"FEND", u"ENDMODULE",
      u"CLASS K 2", u"PROCEDURE K()", u"FEND", u"ENDCLASS"}));
  ASSERT_FALSE(r.error) << narrow(r.error->message);
  EXPECT_FALSE(firstMarker(r.program, Language::English));
  struct Case { const char16_t* name; FunctionKind kind; size_t statement; } cases[] = {
      {u"__MAIN__", FunctionKind::Procedure, 0}, {u"F", FunctionKind::Function, 3},
      {u"P", FunctionKind::Procedure, 6},        {u"M.G", FunctionKind::Function, 9},
      {u"m.h", FunctionKind::Procedure, 12},     {u"K.K", FunctionKind::Procedure, 16},
  };
  for (const Case& c : cases) {
    int32_t at = f.tables.functions.find(c.name);
    ASSERT_GE(at, 0) << narrow(c.name);
    EXPECT_EQ(f.tables.functions.record(at).kind, c.kind) << narrow(c.name);
    EXPECT_EQ(f.tables.functions.record(at).statement, c.statement) << narrow(c.name);
    // The first four characters of each record's declaration text must match the statement it
    // points to. This ties the recorded number to the real line.
    EXPECT_EQ(r.program.statements[c.statement].substr(0, 4), f.tables.functions.record(at).declaration.substr(0, 4));
  }
  // Functions inside a module are recorded only under the qualified name, so the bare "G" is not
  // found.
  EXPECT_EQ(f.tables.functions.find(u"G"), -1);
  // The record for F turns into text that ends with its statement number, 3.
  EXPECT_EQ(f.tables.functions.recordText(f.tables.functions.find(u"F")), u"1,3");
  ASSERT_EQ(f.tables.modules.size(), 2);
  EXPECT_EQ(f.tables.modules.nameAt(0), u"M");
  EXPECT_EQ(f.tables.modules.numberAt(1), 2);
  // Module lines become empty statements; the declaration line stays.
  EXPECT_EQ(r.program.statements[8], u"");
  EXPECT_EQ(r.program.statements[9], u"FUNCTION G()");
}

// VAR marks a parameter as by-reference and [] marks it as an array. The default text after "=" is
// kept raw, quotes included, so a comma or parenthesis inside a string does not split the list.
TEST(DeclarationFunctions, ParametersAreRecordedForTheCall) {
  auto params = parseParameters(u"FUNCTION F(A, VAR B, C = 5, D[], VAR E[][], S = \"x,(y)\")");
  ASSERT_EQ(params.size(), 6u);
  struct Expect { const char16_t* name; bool byRef; bool array; bool hasDefault; const char16_t* def; } expect[] = {
      {u"A", false, false, false, u""},  {u"B", true, false, false, u""},
      {u"C", false, false, true, u"5"},  {u"D", false, true, false, u""},
      {u"E", true, true, false, u""},    {u"S", false, false, true, u"\"x,(y)\""},
  };
  for (size_t i = 0; i < params.size(); ++i) {
    EXPECT_EQ(params[i].name, expect[i].name) << i;
    EXPECT_EQ(params[i].byReference, expect[i].byRef) << i;
    EXPECT_EQ(params[i].isArray, expect[i].array) << i;
    EXPECT_EQ(params[i].hasDefault, expect[i].hasDefault) << i;
    EXPECT_EQ(params[i].defaultText, expect[i].def) << i;
  }
  EXPECT_TRUE(parseParameters(u"PROCEDURE P()").empty());
  EXPECT_TRUE(parseParameters(u"PROCEDURE P").empty());
  // The list ends at the first empty item.
  EXPECT_EQ(parseParameters(u"FUNCTION F(A,,B)").size(), 1u);
  // "VAR" alone is a name, not a reference marker.
  EXPECT_FALSE(parseParameters(u"FUNCTION F(VAR)")[0].byReference);
}

// stopsAtOnce tells whether the compile returns an error at once or leaves an error marker in the
// program and carries on.
struct ErrorCase {
  const char* label;
  Lines lines;
  const char16_t* english;
  const char16_t* japanese;
  bool stopsAtOnce;
};

class DeclarationFunctionErrors : public testing::TestWithParam<ErrorCase> {};

// Each case runs in both languages. When there is no error and no marker, value_or(CompileError{})
// gives an empty message, so the mismatch shows up as a normal comparison failure.
TEST_P(DeclarationFunctionErrors, ReportsTheMessage) {
  const ErrorCase& c = GetParam();
  for (Language language : {Language::English, Language::Japanese}) {
    DeclarationFixture f(language);
    CompileResult r = f.compile(c.lines);
    EXPECT_EQ(r.error.has_value(), c.stopsAtOnce) << c.label;
    Text got = r.error ? r.error->message : firstMarker(r.program, language).value_or(CompileError{}).message;
    EXPECT_EQ(narrow(got), narrow(language == Language::English ? c.english : c.japanese)) << c.label;
    // An error that stops the compile must say where it happened.
    if (r.error) {
      EXPECT_FALSE(r.error->location.empty()) << c.label;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    All, DeclarationFunctionErrors,
    testing::Values(
        ErrorCase{"nested", mainBody({}, {u"FUNCTION F()", u"FUNCTION G()", u"FEND"}),
                  u"Function/Procedure is nest or not closed: F", u"F: 関数が入れ子しているか、閉じていません", true},
        ErrorCase{"bad name", mainBody({}, {u"PROCEDURE A+B()", u"FEND"}), u"SyntaxError-36:A+B",
                  u"SyntaxError-36:A+B", true},
        ErrorCase{"twice", mainBody({}, {u"PROCEDURE P()", u"FEND", u"FUNCTION p(X)", u"RESULT = 1", u"FEND"}),
                  u"It is multiplex definition: p", u"p: 多重定義です", true},
        ErrorCase{"twice in module", mainBody({}, {u"MODULE M 1", u"PROCEDURE P()", u"FEND", u"PROCEDURE P()",
                                                    u"FEND", u"ENDMODULE"}),
                  u"It is multiplex definition: M.P", u"M.P: 多重定義です", true},
        ErrorCase{"no RESULT", mainBody({}, {u"FUNCTION F()", u"PRINT \"RESULT\"", u"FEND"}),
                  u"It doesn't have RESULT: F", u"F: Resultが無い", false},
        ErrorCase{"RESULT in procedure", mainBody({}, {u"PROCEDURE P()", u"X = RESULT + 1", u"FEND"}),
                  u"There is RESULT: P", u"PROCEDURE P: Resultは無効です", false},
        ErrorCase{"RESULT in main body", mainBody({u"RESULT = 1"}), u"There is RESULT: __MAIN__",
                  u"PROCEDURE __MAIN__: Resultは無効です", false},
        ErrorCase{"module nested", mainBody({}, {u"MODULE A 1", u"MODULE B 2", u"ENDMODULE", u"ENDMODULE"}),
                  u"MODULE is multiplexing", u"MODULEが多重化している", false},
        ErrorCase{"module with period", mainBody({}, {u"MODULE A.B 1", u"ENDMODULE"}), u"SyntaxError-32",
                  u"SyntaxError-32", false},
        ErrorCase{"module THIS", mainBody({}, {u"MODULE THIS 1", u"ENDMODULE"}), u"prohibition word: THIS",
                  u"prohibition word: THIS", false},
        ErrorCase{"class GLOBAL", mainBody({}, {u"CLASS GLOBAL 1", u"ENDCLASS"}), u"prohibition word: GLOBAL",
                  u"prohibition word: GLOBAL", false},
        ErrorCase{"module twice", mainBody({}, {u"MODULE A 1", u"ENDMODULE", u"CLASS A 2", u"ENDCLASS"}),
                  u"It is multiplex definition", u"多重定義です", false},
        ErrorCase{"ENDMODULE alone", mainBody({}, {u"ENDMODULE"}), u"SyntaxError-35", u"SyntaxError-35", false},
        ErrorCase{"statement at module level", mainBody({}, {u"MODULE A 1", u"PRINT 1", u"ENDMODULE"}),
                  u"SyntaxError-40", u"SyntaxError-40", false},
        ErrorCase{"OPTION at module level", mainBody({}, {u"MODULE A 1", u"OPTION EXPLICIT", u"ENDMODULE"}),
                  u"SyntaxError-40", u"SyntaxError-40", false}),
    [](const testing::TestParamInfo<ErrorCase>& info) {
      // GoogleTest parameter names may hold only letters, digits and underscores, so "bad name"
      // becomes "bad_name".
      std::string name = info.param.label;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// RESULT counts only as a whole word outside string literals, so "RESULTS", "MY_RESULT" and text
// in quotes are not uses. In a function, no error means RESULT is used. In a procedure, no error
// means it is not used.
TEST(DeclarationFunctions, ResultInsideStringsAndWordsIsNoUse) {
  struct Case { const char16_t* statement; bool uses; } cases[] = {
      {u"RESULT = 1", true},
      {u"X = F(RESULT)", true},
      {u"PRINT \"TOTAL RESULT IS \" + X", false},
      {u"RESULTS = 1", false},
      {u"X = MY_RESULT", false},
      {u"IF A THEN RESULT = 1 ELSE RESULT = 2", true},
  };
  for (const Case& c : cases) {
    DeclarationFixture f;
    Text error = f.firstError(mainBody({}, {u"FUNCTION F()", c.statement, u"FEND"}));
    EXPECT_EQ(error.empty(), c.uses) << narrow(c.statement) << " -> " << narrow(error);
    DeclarationFixture p;
    Text inProcedure = p.firstError(mainBody({}, {u"PROCEDURE P()", c.statement, u"FEND"}));
    EXPECT_EQ(inProcedure.empty(), !c.uses) << narrow(c.statement);
  }
}

// Statements 0 and 1 are the empty main body and 2 is MODULE M. The CONST at 3 is emptied, and the
// PRINT at 4 becomes a marker made of a fixed prefix plus the message. The pseudo procedure named
// "CLASS M" starts at 3, so running from there reaches the marker.
TEST(DeclarationFunctions, MarkersAtModuleLevelAreReachedThroughAPseudoProcedure) {
  DeclarationFixture f;
  CompileResult r = f.compile(mainBody({}, {u"MODULE M 1", u"CONST C = 1", u"PRINT 1", u"ENDMODULE"}));
  int32_t at = f.tables.functions.find(u"CLASS M");
  ASSERT_GE(at, 0);
  EXPECT_EQ(f.tables.functions.record(at).kind, FunctionKind::Procedure);
  EXPECT_EQ(f.tables.functions.record(at).statement, 3u);  // the statement before the marker
  EXPECT_EQ(r.program.statements[4], u"__VORN_ERROR_ARI__SyntaxError-40");
}

// Inside the module, A resolves to M.A, so M.B = 1 + 1 = 2. The outer B is a separate constant.
// After ENDMODULE the frame's module name goes back to empty.
TEST(DeclarationFunctions, ModuleNameFollowsTheGlobalFrame) {
  DeclarationFixture f;
  CompileResult r = f.compile(mainBody({}, {u"MODULE M 1", u"CONST A = 1", u"CONST B = A + 1", u"ENDMODULE",
                                            u"CONST B = 7"}));
  EXPECT_FALSE(firstMarker(r.program, Language::English));
  EXPECT_EQ(f.constant(u"M.B").realPayload(), 2);
  EXPECT_EQ(f.constant(u"B").realPayload(), 7);
  EXPECT_EQ(f.globals.lock().frame().moduleName, u"");
}

// Functions, constants and options from the first compile must all be gone after the second one.
TEST(DeclarationFunctions, EveryCompileStartsWithEmptyTables) {
  DeclarationFixture f;
  (void)f.compile(mainBody({u"CONST A = 1", u"OPTION EXPLICIT"}, {u"FUNCTION F()", u"RESULT = 1", u"FEND"}));
  ASSERT_GE(f.tables.functions.find(u"F"), 0);
  CompileResult again = f.compile(mainBody({u"X = 1"}));
  EXPECT_FALSE(again.error);
  EXPECT_EQ(f.tables.functions.find(u"F"), -1);
  EXPECT_EQ(f.globals.constantNames().find(u"A"), -1);
  EXPECT_FALSE(f.options.explicitNames);
}

}  // namespace
}  // namespace vorn::compiler::test

namespace vorn::compiler::test {
namespace {

// Within a function inside a module, OPTION is accepted, although it is an error directly at
// module level. CONST and DEF_DLL names there still get the module prefix.
TEST(DeclarationFunctions, InsideModuleFunctionsDeclarationsAreQualifiedAndOptionsAllowed) {
  DeclarationFixture f;
  CompileResult r = f.compile(mainBody({}, {u"MODULE M 1", u"PROCEDURE P()", u"OPTION SAMESTR", u"CONST K = 1",
                                            u"DEF_DLL Beep(dword,dword):bool:kernel32", u"FEND", u"ENDMODULE"}));
  EXPECT_FALSE(firstMarker(r.program, Language::English));
  EXPECT_TRUE(f.options.sameStr);
  EXPECT_GE(f.globals.constantNames().find(u"M.K"), 0);
  EXPECT_GE(f.globals.dllFunctionNames().find(u"M.Beep"), 0);
}

// Messages from the global store, such as a duplicate constant or a stray ENDTEXTBLOCK, follow the
// fixture's language.
TEST(DeclarationFunctions, StoreMessagesFollowTheLanguage) {
  DeclarationFixture f(Language::Japanese);
  EXPECT_EQ(narrow(f.firstError(mainBody({u"CONST A = 1", u"CONST A = 2"}))), "A: 多重定義です");
  DeclarationFixture g(Language::Japanese);
  EXPECT_EQ(narrow(g.firstError(mainBody({u"ENDTEXTBLOCK"}))), "TEXTBLOCK文と対になっていない");
}

}  // namespace
}  // namespace vorn::compiler::test

namespace vorn::compiler::test {
namespace {

// The compiler reads the pass's scope for the checks that stop a compile.
TEST(DeclarationFunctions, ScopeStopsTheCompileWhereBlocksStayOpen) {
  // Each case leaves something open or malformed that only shows at the end of a block: a module
  // with no ENDMODULE, a text block with no end, a constructor that takes an argument, or text
  // after a TEXTBLOCK name.
  struct Case { Lines lines; const char16_t* error; } cases[] = {
      {mainBody({}, {u"MODULE M 1", u"PROCEDURE P()", u"FEND"}),
       u"ENDMODULE(ENDCLASS) is not defined: MODULE(CLASS)M"},
      {mainBody({u"TEXTBLOCK T", u"text"}), u"ENDTEXTBLOCK is not defined"},
      {mainBody({}, {u"CLASS C 1", u"PROCEDURE C(X)", u"FEND", u"ENDCLASS"}),
       u"Argument is not put on the constructor function"},
      {mainBody({u"TEXTBLOCK T; PRINT 1", u"ENDTEXTBLOCK"}), u"SyntaxError-46"},
  };
  for (const Case& c : cases) {
    DeclarationFixture f;
    EXPECT_EQ(narrow(f.firstError(c.lines)), narrow(c.error));
  }
}

}  // namespace
}  // namespace vorn::compiler::test
