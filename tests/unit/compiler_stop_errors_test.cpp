// Errors that stop the compile at once instead of becoming markers.
#include <gtest/gtest.h>

#include "compiler_test_support.h"

namespace vorn::compiler::test {
namespace {

// A MODULE with no ENDMODULE stops the compile with an error instead of a marker, and the error's
// location quotes the opening MODULE statement rather than the end of the input.
TEST(CompilerStopErrors, ModuleAndTextBlockMustBeClosed) {
  Lines module{u"PROCEDURE __MAIN__()", u"FEND", u"MODULE M 0", u"FUNCTION F()", u"FEND"};
  CompileResult result = compile(module);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->message, u"ENDMODULE(ENDCLASS) is not defined: MODULE(CLASS)M");
  EXPECT_EQ(result.error->location, u"at line 1: MODULE M 0");
  // firstError returns the stop error before looking for markers, so this checks the Japanese
  // wording of the same failure.
  EXPECT_EQ(firstError(module, Language::Japanese),
            u"MODULE(CLASS) M に対しENDMODULE(ENDCLASS)の定義が無い");

  // mainFile adds the closing FEND, so the procedure is closed but the text block never is.
  Lines textBlock = mainFile({u"TEXTBLOCK T", u"some text"});
  EXPECT_EQ(firstError(textBlock), u"ENDTEXTBLOCK is not defined");
  // Inside a closed text block, "text; IF" is taken as text, so no unmatched-IF marker appears and
  // the result is empty.
  EXPECT_EQ(firstError(mainFile({u"TEXTBLOCK T", u"text; IF", u"ENDTEXTBLOCK"})), u"");
}

// A PROCEDURE or FUNCTION named like its enclosing MODULE or CLASS is its constructor, and giving
// it a parameter stops the compile. A blank between the parentheses counts as no parameter, and a
// same-named procedure outside the module is not a constructor.
TEST(CompilerStopErrors, ConstructorTakesNoParameters) {
  struct Case {
    Lines lines;
    const char16_t* message;
  } cases[] = {
      {{u"PROCEDURE __MAIN__()", u"FEND", u"MODULE M 0", u"PROCEDURE M(A)", u"FEND", u"ENDMODULE"},
       u"Argument is not put on the constructor function"},
      {{u"PROCEDURE __MAIN__()", u"FEND", u"CLASS C 0", u"FUNCTION C( )", u"RESULT = 1", u"FEND",
        u"ENDCLASS"},
       u""},
      {{u"PROCEDURE __MAIN__()", u"FEND", u"MODULE M 0", u"PROCEDURE N(A)", u"FEND", u"ENDMODULE",
        u"PROCEDURE M(A)", u"FEND"},
       u""},
      // A marker is reported first, before the constructor.
      {{u"PROCEDURE __MAIN__()", u"ENDIF", u"FEND", u"MODULE M 0", u"PROCEDURE M(A)", u"FEND",
        u"ENDMODULE"},
       u"No corresponding IFB"},
  };
  // Both sides are narrowed to UTF-8 so that gtest prints readable text when they differ.
  for (const auto& c : cases) EXPECT_EQ(narrow(firstError(c.lines)), narrow(c.message));
  // The location prefix is translated as well. In both tests the reported line number is the
  // statement's index in Lines minus one.
  CompileResult result = compile(cases[0].lines, Language::Japanese);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->message, u"コンストラクタ関数に引数は付けられません");
  EXPECT_EQ(result.error->location, u"2行目: PROCEDURE M(A)");
}

// A declaration pass that refuses one statement, as a nested FUNCTION is.
class RefusingDeclarations final : public DeclarationPass {
 public:
  // Each start clears the count, so declared counts only the calls made since then.
  void start() override { declared = 0; }
  // The counter goes up before the check, so the refused statement is counted too.
  std::optional<CompileError> declare(CompiledProgram& program, size_t statement) override {
    ++declared;
    if (program.statements[statement] != u"REFUSE") return std::nullopt;
    // The refused statement's own text becomes the error location, and its index is passed along.
    return CompileError{u"refused", program.statements[statement], statement};
  }
  // The scope stays empty for the life of the pass.
  const DeclarationScope& scope() const override { return scope_; }
  size_t declared = 0;

 private:
  DeclarationScope scope_;
};

TEST(CompilerStopErrors, DeclarationPassCanStopTheCompile) {
  RefusingDeclarations declarations;
  CompileResult result =
      compileProgram(mainFile({u"A = 1", u"REFUSE", u"B = 2"}), declarations, Language::English);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->message, u"refused");
  EXPECT_EQ(result.error->location, u"REFUSE");
  // Three declare calls show that declaring stopped at REFUSE and never reached B = 2.
  EXPECT_EQ(declarations.declared, 3u);
}

}  // namespace
}  // namespace vorn::compiler::test
