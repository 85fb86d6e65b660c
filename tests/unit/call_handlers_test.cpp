// Handlers the run calls by itself (event, hot key) and the call errors in
// both languages.
#include <gtest/gtest.h>
#include "engine/declaration_evaluation.h"
#include "engine/frame_runner.h"
#include "engine/program_loader.h"
#include "engine/run_declarations.h"
#include "language_guard.h"

namespace vorn {
namespace {

// Joins printed lines with "|" so several lines compare as one string. Only the most recent script
// error is kept.
struct Collect : engine::OutputSink, engine::RunErrorSink {
  void printLine(TextView line) override {
    if (!printed.empty()) printed += "|";
    printed += toUtf8(line);
  }
  void scriptError(TextView message, TextView) override { error = toUtf8(message); }
  std::string printed, error;
};

// A compiled script and a run context around it, without running the main
// body.
struct Loaded {
  // The evaluator is pointed at the run's globals before the program is loaded. Members are
  // initialized before this body runs, so run and reader are ready here.
  explicit Loaded(Lines lines, Language language = Language::English) : language(language) {
    evaluator.useGlobals(run.globals());
    loaded = engine::loadProgram(reader, std::move(lines), u"Z:\\no\\such\\handlers.vrn", run.pass(), uiLanguage());
  }
  // out serves as both the output sink and the error sink.
  engine::RunContext context() {
    return {loaded.program, run.globals(), defaultRunState(), language, out, out, {},
            &run.tables().functions, &run.options(), &run.tables().modules};
  }
  int32_t function(TextView name) const { return run.tables().functions.find(name); }

  Language language;
  compiler::OptionEffects effects;
  // Declared before run, which takes effects and evaluator in its initializer; members are
  // initialized in declaration order.
  engine::CompileTimeEvaluator evaluator{defaultRunState(), Language::English};
  engine::RunDeclarations run{effects, evaluator, Language::English};
  TReadVrnFile reader;
  engine::LoadedProgram loaded;
  Collect out;
};

TEST(CallHandlers, EventHandlerSeesItsParametersAndHandsThemBack) {
  Loaded script({u"PROCEDURE ONEVENT()", u"PRINT EVENT_ID + \":\" + EVENT_PRM[0]", u"EVENT_PRM[1] = \"back\"",
                 u"FEND"});
  ASSERT_FALSE(script.loaded.error);
  engine::RunContext context = script.context();
  engine::RunShared shared(context);
  std::vector<Value> parameters{Value::text(u"a"), Value::text(u"b")};
  // The handler prints the event id 7 and EVENT_PRM[0], and its assignment to EVENT_PRM[1] must
  // reach the caller's vector.
  EXPECT_TRUE(engine::callEventHandler(shared, script.function(u"ONEVENT"), Value::integer(7), parameters));
  EXPECT_EQ(script.out.printed, "7:a");
  EXPECT_EQ(parameters[1].textPayload(), u"back");
}

TEST(CallHandlers, HotKeyHandlerRunsInItsModule) {
  Loaded script({u"MODULE M", u"PROCEDURE KEY()", u"PRINT NAME() + HOTKEY_VK + \",\" + HOTKEY_MOD", u"FEND",
                 u"FUNCTION NAME()", u"RESULT = \"M \"", u"FEND", u"ENDMODULE"});
  ASSERT_FALSE(script.loaded.error);
  engine::RunContext context = script.context();
  engine::RunShared shared(context);
  // The handler is found by its module-qualified name, and NAME() resolves inside module M. The
  // key 65 and modifier 2 are printed as given.
  EXPECT_TRUE(engine::callHotKeyHandler(shared, script.function(u"M.KEY"), 65, 2));
  EXPECT_EQ(script.out.printed, "M 65,2");
  // An index of -1 calls nothing and returns false.
  EXPECT_FALSE(engine::callHotKeyHandler(shared, -1, 65, 2));  // no such handler
}

TEST(CallErrors, ReportedInTheRunsLanguage) {
  const struct {
    Language language;
    Lines lines;
    const char* message;
  } cases[] = {
      {Language::English, {u"PRINT F(1)", u"FUNCTION F(N)", u"RESULT = F(N + 1)", u"FEND"},
       "Error: It exceeded maximum call depth"},
      {Language::Japanese, {u"PRINT F(1)", u"FUNCTION F(N)", u"RESULT = F(N + 1)", u"FEND"},
       "Error: 最大呼び出し深さを超えました"},
      {Language::English, {u"CONST C = 1", u"P(C)", u"PROCEDURE P(VAR X)", u"FEND"},
       "Variable can not be assigned a value"},
      {Language::Japanese, {u"CONST C = 1", u"P(C)", u"PROCEDURE P(VAR X)", u"FEND"}, "変数には値を代入できません"},
      {Language::Japanese, {u"X = NOSUCH(1)"}, "SyntaxError-25"},
  };
  for (const auto& c : cases) {
    // The guard sets the process language for one case; Loaded also takes the language for its run
    // context.
    LanguageGuard guard(c.language);
    Loaded script(c.lines, c.language);
    ASSERT_FALSE(script.loaded.error) << c.message;
    engine::RunOutcome outcome = engine::runMain(script.context());
    EXPECT_TRUE(outcome.failed) << c.message;
    EXPECT_EQ(script.out.error, c.message);
  }
}

}  // namespace
}  // namespace vorn
