// Declarations evaluated while the program compiles, through the real
// evaluator: later initialisers read earlier ones, predefined names work,
// and calls other than built-ins are refused with the declaration's marker.
#include <gtest/gtest.h>
#include "engine/declaration_evaluation.h"
#include "engine/program_loader.h"
#include "engine/run_declarations.h"
#include "compiled_script.h"
#include "language_guard.h"
#include "values/convert.h"

namespace vorn {
namespace {

// CompiledRun adds one helper to the compiled test script: it reads back the value that
// compile-time evaluation stored for a named constant.
struct CompiledRun : test::CompiledScript {
  using CompiledScript::CompiledScript;

  // The name is looked up in the constant name list, and its index picks the value from the
  // parallel value list. An unknown name gives "undefined", and a value that toText cannot render
  // gives "?", so either shows up plainly in a failed EXPECT_EQ.
  std::string constant(const char16_t* name) {
    int32_t index = run.globals().constantNames().find(name);
    if (index < 0) return "undefined";
    Text text;
    return toText(run.globals().constantValues()[index], text) ? toUtf8(text) : "?";
  }
};

TEST(CompileTimeEvaluation, ConstantsBuildOnEachOther) {
  LanguageGuard english(Language::English);
  // B = A * 3 + VK_A must read A, which is already evaluated, as 2. The expected 71 means VK_A
  // reads as 65 here. S then joins "x" with B and becomes "x71".
  CompiledRun compiled({u"CONST A = 2", u"CONST B = A * 3 + VK_A", u"CONST S = \"x\" + B",
                        u"PRINT S"});
  // The streamed message is only built when the assertion fails, which is when error is set, so
  // error is never dereferenced while empty.
  ASSERT_FALSE(compiled.loaded.error) << toUtf8(compiled.loaded.error->message);
  EXPECT_EQ(compiled.constant(u"A"), "2");
  EXPECT_EQ(compiled.constant(u"B"), "71");
  EXPECT_EQ(compiled.constant(u"S"), "x71");
}

TEST(CompileTimeEvaluation, CallsAreRefusedWithTheDeclarationsLocation) {
  LanguageGuard english(Language::English);
  struct Case { Lines lines; const char* message; const char* location; } cases[] = {
      {{u"CONST C = F(1)", u"FUNCTION F(X)", u"  RESULT = X", u"FEND"},
       "It cannot be called in a declaration: F", "at line 1: CONST C = F(1)"},
      {{u"PRINT 1", u"CONST D = NOSUCH + 1"}, "It isn't defined: NOSUCH", "at line 2: CONST D = NOSUCH + 1"},
  };
  for (auto& c : cases) {
    CompiledRun compiled(c.lines);
    ASSERT_TRUE(compiled.loaded.error) << c.message;
    // The message is matched as a substring because the reported text may carry more around it.
    // The location must match exactly.
    EXPECT_NE(toUtf8(compiled.loaded.error->message).find(c.message), std::string::npos)
        << toUtf8(compiled.loaded.error->message);
    EXPECT_EQ(toUtf8(compiled.loaded.error->location), c.location);
  }
}

}  // namespace
}  // namespace vorn
