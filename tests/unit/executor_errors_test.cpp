// The executor on large inputs and the warning variant of the reporter.
#include <gtest/gtest.h>
#include "engine/declaration_evaluation.h"
#include "engine/executor.h"
#include "engine/frame_runner.h"
#include "engine/program_loader.h"
#include "engine/run_declarations.h"
#include "compiled_script.h"
#include "language_guard.h"

namespace vorn {
namespace {

// Collect serves as both output and error sink for the run. It records each printed line, each
// script error message and each warning passed to askAbort. askAbort returns the test's chosen
// answer, so a test decides whether a warning aborts the run.
struct Collect : engine::OutputSink, engine::RunErrorSink {
  void printLine(TextView line) override { printed.push_back(toUtf8(line)); }
  void scriptError(TextView message, TextView) override { errors.push_back(toUtf8(message)); }
  bool askAbort(TextView message) override {
    asked.push_back(toUtf8(message));
    return answer;
  }
  std::vector<std::string> printed, errors, asked;
  bool answer = true;
};

struct Compiled : test::CompiledScript {
  Collect out;
  using CompiledScript::CompiledScript;
  // The same collector is handed in as output sink and as error sink.
  engine::RunContext context() { return CompiledScript::context(out, out); }
};

TEST(ExecutorLarge, AHundredThousandLinesRunToTheEnd) {
  LanguageGuard english(Language::English);
  Lines lines;
  lines.push_back(u"X = 0");
  // Even lines use a one-line IF and odd lines a plain assignment. Both add 1 and X starts at 0,
  // so 100000 lines leave X at 100000.
  for (int i = 0; i < 100000; ++i) lines.push_back(i % 2 ? u"X = X + 1" : u"IF X >= 0 THEN X = X + 1");
  lines.push_back(u"PRINT X");
  Compiled c(std::move(lines));
  ASSERT_FALSE(c.loaded.error);
  engine::RunOutcome outcome = engine::runMain(c.context());
  EXPECT_FALSE(outcome.failed);
  ASSERT_EQ(c.out.printed.size(), 1u);
  EXPECT_EQ(c.out.printed[0], "100000");
}

TEST(ExecutorLarge, DeeplyNestedBlocksRun) {
  LanguageGuard english(Language::English);
  constexpr int kDepth = 2000;
  Lines lines;
  for (int i = 0; i < kDepth; ++i) lines.push_back(i % 2 ? u"IFB TRUE THEN" : u"FOR I" + Text(1, u'A' + i % 20) + u" = 1 TO 1");
  lines.push_back(u"PRINT \"deep\"");
  // Closing runs from kDepth - 1 down to 0, so each closer uses its opener's parity and NEXT and
  // ENDIF pair correctly.
  for (int i = kDepth - 1; i >= 0; --i) lines.push_back(i % 2 ? u"ENDIF" : u"NEXT");
  Compiled c(std::move(lines));
  ASSERT_FALSE(c.loaded.error);
  engine::RunOutcome outcome = engine::runMain(c.context());
  EXPECT_FALSE(outcome.failed);
  ASSERT_EQ(c.out.printed.size(), 1u);
  EXPECT_EQ(c.out.printed[0], "deep");
}

TEST(ExecutorWarning, OutsideTryTheAnswerDecides) {
  LanguageGuard english(Language::English);
  for (bool abort : {true, false}) {
    Compiled c({u"PRINT 1"});
    c.out.answer = abort;
    engine::RunContext context = c.context();
    // A FrameRunner on frame 0 stands in for the main body, sharing one RunShared state.
    engine::RunShared shared(context);
    engine::FrameRunner main(shared, 0);
    main.warn(u"low disk");
    EXPECT_EQ(c.out.asked, std::vector<std::string>{"low disk"});
    // With no TRY around it, the warning goes to askAbort. Its answer alone sets the shared abort
    // flag and the failed outcome, and neither answer reports a script error.
    EXPECT_EQ(shared.abort.load(), abort);
    EXPECT_EQ(shared.outcome.failed, abort);
    EXPECT_TRUE(c.out.errors.empty());
  }
}

}  // namespace
}  // namespace vorn
