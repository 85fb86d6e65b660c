// A DLL call whose structure outgrows its buffer tells the user with a plain
// message through the run's error sink, from the main body and from a
// script thread (on the main thread), asks nothing and lets the run go on.
#include <gtest/gtest.h>
#include <thread>
#include "engine/declaration_evaluation.h"
#include "engine/executor.h"
#include "engine/program_loader.h"
#include "engine/run_declarations.h"
#include "compiled_script.h"
#include "language_guard.h"

namespace vorn {
namespace {

// Recorder serves as both the output sink and the error sink, keeping each kind of call in its own
// list so the test can check exactly what reached the user. askAbort answers true, but the test
// expects it never to be called.
struct Recorder : engine::OutputSink, engine::RunErrorSink {
  void printLine(TextView line) override { printed.push_back(toUtf8(line)); }
  void scriptError(TextView message, TextView) override { errors.push_back(toUtf8(message)); }
  bool askAbort(TextView message) override {
    asked.push_back(toUtf8(message));
    return true;
  }
  void showMessage(TextView message) override {
    // offMain is set when showMessage runs on any thread other than the one that constructed the
    // Recorder, which is the test thread that also runs the script.
    if (std::this_thread::get_id() != main) offMain = true;
    shown.push_back(toUtf8(message));
  }
  std::thread::id main = std::this_thread::get_id();
  bool offMain = false;
  std::vector<std::string> printed, errors, asked, shown;
};

struct ScriptRun : test::CompiledScript {
  Recorder out;
  engine::RunOutcome outcome;

  // When compiling fails, the run is skipped and outcome keeps its default. The test's ASSERT on
  // loaded.error then reports the load message.
  explicit ScriptRun(Lines lines) : CompiledScript(std::move(lines)) {
    if (loaded.error) return;
    outcome = engine::runMain(context(out, out));
  }
};

TEST(DllStructureMessage, ShownPlainlyAndTheRunGoesOn) {
  LanguageGuard english(Language::English);
  const Lines prologue = {u"PUBLIC DONE = FALSE", u"DEF_DLL lstrlenA({string}):int:kernel32"};
  // The loop builds a 2100-character string, which is more than the 2048 bytes the expected
  // message names.
  const Lines call = {u"S = \"\"", u"FOR I = 1 TO 2100", u"S = S + \"x\"", u"NEXT", u"X = lstrlenA(S)"};
  const struct {
    const char* name;
    bool inThread;
  } cases[] = {{"main body", false}, {"script thread", true}};
  for (const auto& c : cases) {
    Lines lines = prologue;
    // In the thread case the main body starts P and waits in REPEAT until P sets DONE. PRINT
    // "after" therefore runs only after the failing call has been shown.
    if (c.inThread) {
      for (const char16_t* line : {u"THREAD P()", u"REPEAT", u"SLEEP(0.01)", u"UNTIL DONE"}) lines.push_back(line);
    } else {
      lines.insert(lines.end(), call.begin(), call.end());
    }
    lines.push_back(u"PRINT \"after\"");
    if (c.inThread) {
      lines.push_back(u"PROCEDURE P()");
      lines.insert(lines.end(), call.begin(), call.end());
      lines.push_back(u"DONE = TRUE");
      lines.push_back(u"FEND");
    }
    ScriptRun run(std::move(lines));
    ASSERT_FALSE(run.loaded.error) << c.name << ": " << toUtf8(run.loaded.error->message);
    // Exactly one message is expected, with this exact text.
    EXPECT_EQ(run.out.shown, std::vector<std::string>{"size of structure is up to 2048byte"}) << c.name;
    EXPECT_TRUE(run.out.asked.empty()) << c.name;
    EXPECT_TRUE(run.out.errors.empty()) << c.name;
    // The message must be shown on the main thread, even when the call came from the script
    // thread.
    EXPECT_FALSE(run.out.offMain) << c.name;
    EXPECT_FALSE(run.outcome.failed) << c.name;
    EXPECT_EQ(run.out.printed, std::vector<std::string>{"after"}) << c.name;
  }
}

}  // namespace
}  // namespace vorn
