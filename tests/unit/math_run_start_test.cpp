// SET8087CW lasts for the rest of its run only: the next run on the same
// thread starts with the default control word again.
#include <gtest/gtest.h>
#include "engine/declaration_evaluation.h"
#include "engine/executor.h"
#include "engine/program_loader.h"
#include "engine/run_declarations.h"
#include "language_guard.h"
#include "values/float_control.h"

namespace vorn {
namespace {

// Collect is both the output sink and the error sink of a run. Printed lines are joined with "|",
// so a run that prints "NAN" and then "3" reads "NAN|3". Each script error replaces the one
// before, so only the last message is kept.
struct Collect : engine::OutputSink, engine::RunErrorSink {
  void printLine(TextView line) override { printed += (printed.empty() ? "" : "|") + toUtf8(line); }
  void scriptError(TextView message, TextView) override { error = toUtf8(message); }
  std::string printed, error;
};

// Each call builds its own option effects, evaluator and run declarations, so the only thing one
// call can pass to the next is state held by the thread. A compile error returns at once with
// "compile: " before the message and nothing printed.
Collect runScript(Lines lines) {
  compiler::OptionEffects effects;
  engine::CompileTimeEvaluator evaluator{defaultRunState(), Language::English};
  engine::RunDeclarations run{effects, evaluator, Language::English};
  TReadVrnFile reader;
  Collect out;
  evaluator.useGlobals(run.globals());
  engine::LoadedProgram loaded = engine::loadProgram(reader, std::move(lines), u"Z:\\no\\such\\unsaved.vrn", run.pass(), uiLanguage());
  if (loaded.error) {
    out.error = "compile: " + toUtf8(loaded.error->message);
    return out;
  }
  engine::runMain({loaded.program, run.globals(), defaultRunState(), Language::English, out, out, {},
                   &run.tables().functions, &run.options()});
  return out;
}

// Both runs go through runScript on the same thread. The first run sets the word and expects no
// error, SQRT(-1) printing NAN and 2.5 MOD 10 printing 3. The second run sets nothing, prints 2
// for the same MOD and reports an error for SQRT(-1). That difference can only come from the word
// having been reset between runs.
TEST(MathRunStart, EveryRunStartsWithTheDefaultWord) {
  LanguageGuard english(Language::English);
  Collect first = runScript({u"SET8087CW($1B3F)", u"PRINT SQRT(-1)", u"PRINT 2.5 MOD 10"});
  EXPECT_EQ(first.error, "");
  EXPECT_EQ(first.printed, "NAN|3");
  Collect second = runScript({u"PRINT 2.5 MOD 10", u"PRINT SQRT(-1)"});
  EXPECT_EQ(second.printed, "2");
  EXPECT_EQ(second.error, "KansuCall:Invalid floating point operation");
  // The thread's word is put back explicitly, so later tests on this thread start from the default
  // even when an expectation above has failed.
  setCurrentControlWord(kDefaultControlWord);
}

}  // namespace
}  // namespace vorn
