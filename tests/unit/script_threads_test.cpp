// THREAD through the engine: PRINT lines and error reports of threads are
// carried out on the main thread, an error in a thread ends the run, a stop
// ends a run with 64 busy threads, and threads writing globals lose
// nothing. Run under ThreadSanitizer too (make test-tsan).
#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include "engine/declaration_evaluation.h"
#include "engine/executor.h"
#include "engine/program_loader.h"
#include "values/run_control.h"
#include "engine/run_declarations.h"
#include "compiled_script.h"
#include "language_guard.h"

namespace vorn {
namespace {

// Serves as both output sink and error sink. Printed lines are joined with "|", only the last
// error is kept, and offMain is set if any call comes from a thread other than the one that built
// it.
struct Collect : engine::OutputSink, engine::RunErrorSink {
  void printLine(TextView line) override {
    if (std::this_thread::get_id() != main) offMain = true;
    if (lines++ > 0) printed += "|";
    printed += toUtf8(line);
  }
  void scriptError(TextView message, TextView location) override {
    if (std::this_thread::get_id() != main) offMain = true;
    error = toUtf8(message);
    where = toUtf8(location);
  }
  // Captured when Collect is constructed, which happens on the test thread inside ScriptRun.
  std::thread::id main = std::this_thread::get_id();
  bool offMain = false;
  std::string printed, error, where;
  int lines = 0;
};

// Compiles the lines, then runs the main body to its end inside the constructor. A compile error
// is recorded as "compile: " plus its message, and no run happens, leaving outcome at its default.
struct ScriptRun : test::CompiledScript {
  Collect out;
  engine::RunOutcome outcome;

  explicit ScriptRun(Lines lines) : CompiledScript(std::move(lines)) {
    if (loaded.error) {
      out.error = "compile: " + toUtf8(loaded.error->message);
      return;
    }
    outcome = engine::runMain(context(out, out));
  }
};

// Waits in the main body until the global DONE is TRUE.
const Lines kWaitForDone = {u"REPEAT", u"  SLEEP(0.01)", u"UNTIL DONE"};

// Concatenates the parts in order; used to place the wait loop between the main body's first lines
// and the procedures.
Lines join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

TEST(ScriptThreads, ResultsPrintAndErrorsOfThreads) {
  LanguageGuard english(Language::English);
  // In the second row P gets X = 1 and Y = 1 + 1 = 2 and prints 3, while A still prints 1
  // afterwards. The error rows would loop forever unless the thread's error ends the run. In the
  // last row 64 spinning threads fill the limit, so the 65th THREAD fails.
  const struct { const char* name; Lines lines; const char* printed; const char* error; bool failed; } cases[] = {
      {"lines in order, then the main body's",
       join({{u"PUBLIC DONE = FALSE", u"ID = THREAD OUT(3)"}, kWaitForDone,
             {u"PRINT \"slot\" + ID", u"PROCEDURE OUT(N)", u"FOR I = 1 TO N", u"PRINT I", u"NEXT", u"DONE = TRUE",
              u"FEND"}}),
       "1|2|3|slot0", "", false},
      {"parameters by value, VAR not written back",
       join({{u"PUBLIC DONE = FALSE", u"A = 1", u"THREAD P(A, A + 1)"}, kWaitForDone,
             {u"PRINT A", u"PROCEDURE P(VAR X, Y)", u"X = X + Y", u"PRINT X", u"DONE = TRUE", u"FEND"}}),
       "3|1", "", false},
      {"a thread starts a thread",
       join({{u"PUBLIC DONE = FALSE", u"THREAD P()"}, kWaitForDone,
             {u"PROCEDURE P()", u"THREAD Q()", u"FEND", u"PROCEDURE Q()", u"PRINT \"q\"", u"DONE = TRUE", u"FEND"}}),
       "q", "", false},
      {"an error in a thread ends the run",
       {u"THREAD P(0)", u"WHILE TRUE", u"SLEEP(0.01)", u"WEND", u"PROCEDURE P(S)", u"FOR I = 1 TO 2 STEP S",
        u"NEXT", u"FEND"},
       "", "STEP value is a zero", true},
      {"the 65th thread",
       {u"FOR I = 1 TO 64", u"THREAD P()", u"NEXT", u"X = THREAD P()", u"PRINT X", u"PROCEDURE P()", u"WHILE TRUE",
        u"WEND", u"FEND"},
       "", "Error: It exceeded maximum Thread number =64", true},
  };
  for (const auto& c : cases) {
    ScriptRun run(c.lines);
    EXPECT_EQ(run.out.printed, c.printed) << c.name;
    EXPECT_EQ(run.out.error, c.error) << c.name;
    EXPECT_EQ(run.outcome.failed, c.failed) << c.name;
    // Every print and error report from a thread must reach Collect on the main thread.
    EXPECT_FALSE(run.out.offMain) << c.name;
  }
}

TEST(ScriptThreads, EightThreadsWritingGlobalsLoseNothing) {
  LanguageGuard english(Language::English);
  // Eight threads each write 200 hash entries, 200 counter increments and 200 characters. Main
  // waits until every F flag is TRUE, then counts mismatches; 8 × 200 gives the 1600 keys
  // expected.
  ScriptRun run(join({{u"PUBLIC HASHTBL H", u"PUBLIC C[7]", u"PUBLIC S[7]", u"PUBLIC F[7]", u"FOR T = 0 TO 7",
                       u"THREAD FILL(T)", u"NEXT", u"REPEAT", u"SLEEP(0.01)", u"ALL = TRUE", u"FOR T = 0 TO 7",
                       u"IF F[T] <> TRUE THEN ALL = FALSE", u"NEXT", u"UNTIL ALL", u"BAD = 0", u"FOR T = 0 TO 7",
                       u"IF C[T] <> 200 THEN BAD = BAD + 1", u"IF LENGTH(S[T]) <> 200 THEN BAD = BAD + 1",
                       u"FOR K = 1 TO 200", u"IF H[T + \"_\" + K] <> T * 1000 + K THEN BAD = BAD + 1", u"NEXT",
                       u"NEXT", u"PRINT LENGTH(H)", u"PRINT BAD"},
                      {u"PROCEDURE FILL(T)", u"FOR K = 1 TO 200", u"H[T + \"_\" + K] = T * 1000 + K",
                       u"C[T] = C[T] + 1", u"S[T] = S[T] + \"x\"", u"NEXT", u"F[T] = TRUE", u"FEND"}}));
  EXPECT_EQ(run.out.error, "");
  EXPECT_EQ(run.out.printed, "1600|0");
}

TEST(ScriptThreads, AStopEndsARunWithSixtyFourBusyThreads) {
  LanguageGuard english(Language::English);
  RunControl& control = runControl();
  // runControl() returns shared state, so a leftover stop level is cleared first, and it is set
  // back to 0 at the end for whatever runs later.
  control.setStopLevel(0);
  std::atomic<bool> finished{false};
  // ScriptRun blocks in its constructor until the run ends, so the stops have to come from another
  // thread.
  std::thread stopper([&] {
    // Presses STOP until the run has ended (the first press may come before
    // the run began).
    while (!finished) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      control.setStopLevel(1);
    }
  });
  ScriptRun run({u"FOR I = 1 TO 64", u"THREAD SPIN()", u"NEXT", u"PRINT \"started\"", u"WHILE TRUE", u"SLEEP(0.01)",
                 u"WEND", u"PROCEDURE SPIN()", u"X = 0", u"WHILE TRUE", u"X = X + 1", u"WEND", u"FEND"});
  // Reached only once the run has returned, which lets the stopper loop end.
  finished = true;
  stopper.join();
  control.setStopLevel(0);
  EXPECT_EQ(run.out.error, "");
  EXPECT_FALSE(run.outcome.failed);
}

}  // namespace
}  // namespace vorn
