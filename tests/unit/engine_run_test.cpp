// One run from load to clean-up: the passes of a repeated run with the
// globals put back, EXITEXIT's code, code 9 after an error, where reader and
// compile errors go, the static check only after a change, a stop ending
// every pass, the check skipped for a run as unchanged, and the OPTION undo
// at the end.
#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include "engine/engine_run.h"
#include "values/run_control.h"
#include "language_guard.h"
#include "scratch_folder.h"

namespace vorn {
namespace {

struct Host : engine::RunHost {
  void printLine(TextView line) override {
    if (lines++ > 0) printed += "|";
    printed += toUtf8(line);
    if (stopAfter > 0 && lines >= stopAfter) runControl().pressStopButton();
  }
  void scriptError(TextView message, TextView) override { errors += "error: " + toUtf8(message); }
  void readerError(TextView text) override { errors += "reader: " + toUtf8(text); }
  void compileStarting(compiler::RunScopedSettings&) override { ++compiles; }
  void cleanUp() override { ++cleanUps; }
  std::string printed, errors;
  int lines = 0, stopAfter = 0, compiles = 0, cleanUps = 0;
};

// The clean-up leaves the process-wide stop level raised, as between runs
// of the program; other suites run main bodies without the engine.
class EngineRun : public ::testing::Test {
 protected:
  void TearDown() override { runControl().setStopLevel(0); }
};

struct Case {
  const char* name;
  Lines lines;
  int runCount;
  const char* printed;
  int exitCode;
  int passes;
  bool failed;
};

TEST_F(EngineRun, PassesExitCodesAndErrors) {
  LanguageGuard english(Language::English);
  const Case cases[] = {
      {"one pass", {u"PRINT 1", u"PRINT 2"}, 1, "1|2", 0, 1, false},
      {"run count below 1 runs once", {u"PRINT 1"}, 0, "1", 0, 1, false},
      {"EXITEXIT sets the code", {u"PRINT 1", u"EXITEXIT 7", u"PRINT 2"}, 1, "1", 7, 1, false},
      {"three passes", {u"PRINT \"p\""}, 3, "p|p|p", 0, 3, false},
      {"globals back to their declared values",
       {u"PUBLIC N = 1", u"N = N + 1", u"PRINT N"}, 3, "2|2|2", 0, 3, false},
      {"EXITEXIT ends only its pass", {u"PRINT 1", u"EXITEXIT 4", u"PRINT 2"}, 3, "1|1|1", 4, 3, false},
      {"an error ends every pass with code 9", {u"PRINT 1", u"X = 1 +", u"PRINT 2"}, 3, "1", 9, 1, true},
      {"a compile error runs nothing", {u"PRINT 1", u"IFB 1 THEN"}, 2, "", 9, 0, true},
  };
  for (const Case& c : cases) {
    compiler::OptionEffects effects;
    engine::Engine engine(effects, defaultRunState(), Language::English);
    Host host;
    engine::ScriptResult result =
        engine.run({u"Z:\\no\\such\\unsaved.vrn", c.lines, {}, c.runCount}, host);
    EXPECT_EQ(host.printed, c.printed) << c.name << " " << host.errors;
    EXPECT_EQ(result.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(result.passes, c.passes) << c.name;
    EXPECT_EQ(result.failed, c.failed) << c.name;
    EXPECT_EQ(host.errors.empty(), !c.failed) << c.name;
    EXPECT_EQ(host.cleanUps, 1) << c.name;
    EXPECT_TRUE(runControl().stopRequested()) << c.name << ": the clean-up raises the stop level";
  }
}

TEST_F(EngineRun, ParametersReachEveryPass) {
  compiler::OptionEffects effects;
  engine::Engine engine(effects, defaultRunState(), Language::English);
  Host host;
  engine.run({u"Z:\\no\\such\\unsaved.vrn", {u"PRINT PARAM_STR[1]"}, {u"a", u"b c"}, 2}, host);
  EXPECT_EQ(host.printed, "b c|b c");
}

TEST_F(EngineRun, AStopEndsEveryPass) {
  compiler::OptionEffects effects;
  engine::Engine engine(effects, defaultRunState(), Language::English);
  Host host;
  host.stopAfter = 2;
  engine::ScriptResult result =
      engine.run({u"Z:\\no\\such\\unsaved.vrn", {u"WHILE TRUE", u"PRINT 1", u"WEND"}, {}, 3}, host);
  EXPECT_TRUE(result.stopped);
  EXPECT_FALSE(result.failed);
  EXPECT_EQ(result.passes, 1);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(host.printed, "1|1");
}

// An empty loop body runs no statement; each pass still sees the stop.
TEST_F(EngineRun, AStopEndsALoopWithAnEmptyBody) {
  compiler::OptionEffects effects;
  engine::Engine engine(effects, defaultRunState(), Language::English);
  Host host;
  std::thread stopper([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    runControl().pressStopButton();
  });
  engine::ScriptResult result =
      engine.run({u"Z:\\no\\such\\unsaved.vrn", {u"PRINT 1", u"WHILE TRUE", u"WEND", u"PRINT 2"}, {}, 1}, host);
  stopper.join();
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(host.printed, "1");
}

TEST_F(EngineRun, AStopOfTheLastRunDoesNotCarryOver) {
  compiler::OptionEffects effects;
  engine::Engine engine(effects, defaultRunState(), Language::English);
  runControl().setStopLevel(1);
  Host host;
  engine.run({u"Z:\\no\\such\\unsaved.vrn", {u"PRINT 1"}, {}, 1}, host);
  EXPECT_EQ(host.printed, "1");
}

TEST_F(EngineRun, AReaderErrorIsNoScriptError) {
  test::ScratchFolder folder;
  test::CurrentFolderGuard keep;
  compiler::OptionEffects effects;
  engine::Engine engine(effects, defaultRunState(), Language::English);
  Host host;
  // A folder where the script should be cannot be read.
  engine::ScriptResult result = engine.run({folder.path(), {}, {}, 1}, host);
  EXPECT_TRUE(result.failed);
  EXPECT_EQ(result.exitCode, engine::kFailedRunExitCode);
  EXPECT_EQ(host.errors.rfind("reader: ", 0), 0u) << host.errors;
}

TEST_F(EngineRun, StaticCheckRunsAfterAChangeOnly) {
  test::ScratchFolder folder;
  test::CurrentFolderGuard keep;
  folder.write(u"a.vrn", "PRINT 1\r\n");
  compiler::OptionEffects effects;
  engine::Engine engine(effects, defaultRunState(), Language::English);
  int checks = 0;
  bool refuse = true;
  engine.setStaticCheck([&](const compiler::CompiledProgram&, engine::RunDeclarations&)
                            -> std::optional<compiler::CompileError> {
    ++checks;
    if (refuse) return compiler::CompileError{u"checked", u"at line 1: PRINT 1"};
    return std::nullopt;
  });
  struct Step {
    bool refuse;
    int checks;
    const char* printed;
    int exitCode;
  };
  // A refused script is checked again; an accepted unchanged one is not.
  const Step steps[] = {{true, 1, "", 9}, {false, 2, "1", 0}, {false, 2, "1", 0}};
  for (const Step& s : steps) {
    refuse = s.refuse;
    Host host;
    engine::ScriptResult result = engine.run({folder.file(u"a.vrn"), {}, {}, 1}, host);
    EXPECT_EQ(checks, s.checks);
    EXPECT_EQ(host.printed, s.printed);
    EXPECT_EQ(result.exitCode, s.exitCode);
  }
}

// A run as a reload of an unchanged script skips the check even when the
// file is new to the reader; the compile's own errors still stop it.
TEST_F(EngineRun, AsUnchangedSkipsTheCheck) {
  test::ScratchFolder folder;
  test::CurrentFolderGuard keep;
  folder.write(u"a.vrn", "PRINT 1\r\n");
  folder.write(u"b.vrn", "PRINT 1\r\nIFB 1 THEN\r\n");
  struct Step {
    const char16_t* file;
    bool asUnchanged;
    int checks;
    const char* printed;
    int exitCode;
  };
  const Step steps[] = {{u"a.vrn", true, 0, "1", 0},
                        {u"a.vrn", false, 1, "", 9},
                        {u"b.vrn", true, 0, "", 9}};
  for (const Step& s : steps) {
    compiler::OptionEffects effects;
    engine::Engine engine(effects, defaultRunState(), Language::English);
    int checks = 0;
    engine.setStaticCheck([&](const compiler::CompiledProgram&, engine::RunDeclarations&)
                              -> std::optional<compiler::CompileError> {
      ++checks;
      return compiler::CompileError{u"checked", u"at line 1: PRINT 1"};
    });
    engine::ScriptRequest request{folder.file(s.file), {}, {}, 1};
    request.asUnchanged = s.asUnchanged;
    Host host;
    engine::ScriptResult result = engine.run(request, host);
    EXPECT_EQ(checks, s.checks) << toUtf8(s.file) << " " << s.asUnchanged;
    EXPECT_EQ(host.printed, s.printed) << toUtf8(s.file) << " " << s.asUnchanged;
    EXPECT_EQ(result.exitCode, s.exitCode) << toUtf8(s.file) << " " << s.asUnchanged;
  }
}

// OPTION LOGFILE acts as its statement compiles, as OPTION LOGPATH does:
// a report made before the run (a later compile error, the static check)
// is logged under the script's mode exactly as a run-time error is.
TEST_F(EngineRun, ReportsBeforeTheRunFollowTheLogMode) {
  struct LogEffects : compiler::OptionEffects {
    void setLogFileMode(int32_t mode) override { this->mode = mode; }
    int32_t mode = -1;
  };
  struct ReportHost : Host {
    explicit ReportHost(const LogEffects& effects) : effects(effects) {}
    void scriptError(TextView message, TextView location) override {
      Host::scriptError(message, location);
      modeAtReport = effects.mode;
    }
    const LogEffects& effects;
    int32_t modeAtReport = -1;
  };
  struct Case {
    const char* name;
    Lines lines;
    bool refusedByCheck;
  };
  const Case cases[] = {
      {"compile error", {u"OPTION LOGFILE=6", u"IFB 1 THEN"}, false},
      {"static check", {u"OPTION LOGFILE=6", u"PRINT 1"}, true},
      {"run-time error", {u"OPTION LOGFILE=6", u"X = 1 +"}, false},
  };
  for (const Case& c : cases) {
    LogEffects effects;
    engine::Engine engine(effects, defaultRunState(), Language::English);
    if (c.refusedByCheck) {
      engine.setStaticCheck([](const compiler::CompiledProgram&, engine::RunDeclarations&)
                                -> std::optional<compiler::CompileError> {
        return compiler::CompileError{u"checked", u"at line 2: PRINT 1"};
      });
    }
    ReportHost host(effects);
    engine::ScriptResult result = engine.run({u"Z:\\no\\such\\unsaved.vrn", c.lines, {}, 1}, host);
    EXPECT_TRUE(result.failed) << c.name;
    EXPECT_EQ(host.modeAtReport, 6) << c.name << " " << host.errors;
  }
}

TEST_F(EngineRun, TheScriptFolderIsTheCurrentFolder) {
  test::ScratchFolder folder;
  test::CurrentFolderGuard keep;
  folder.write(u"sub\\a.vrn", "PRINT 1\r\n");
  compiler::OptionEffects effects;
  engine::Engine engine(effects, defaultRunState(), Language::English);
  Host host;
  engine.run({folder.file(u"sub\\a.vrn"), {}, {}, 1}, host);
  EXPECT_EQ(platform::currentDirectory(), platform::fullPath(folder.file(u"sub")));
}

TEST_F(EngineRun, OptionLogLinesIsUndoneAtTheEnd) {
  compiler::OptionEffects effects;
  engine::Engine engine(effects, defaultRunState(), Language::English);
  struct Seen : Host {
    void compiled(engine::RunDeclarations& d) override { during = d.settings().lineLimit(); }
    int during = 0;
  } host;
  engine.run({u"Z:\\no\\such\\unsaved.vrn", {u"OPTION LOGLINES=50", u"PRINT 1"}, {}, 1}, host);
  EXPECT_EQ(host.during, 50);
  EXPECT_EQ(engine.declarations().settings().lineLimit(), compiler::RunScopedSettings::kDefaultLineLimit);
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// Every family lets go of what a run left: a file opened and never closed
// is freed unwritten, so the next run opens it in the first slot again and
// finds the text of before.
TEST_F(EngineRun, FamiliesLetGoOfWhatTheRunLeft) {
  test::ScratchFolder folder;
  folder.write(u"data.txt", "before\r\n");
  const Text path = folder.file(u"data.txt");
  const Lines script = {u"ID = FOPEN(\"" + path + u"\", F_READ OR F_WRITE)", u"PRINT ID + \" \" + FGET(ID, 1)",
                        u"FPUT(ID, \"after\", 1)"};
  compiler::OptionEffects effects;
  engine::Engine engine(effects, defaultRunState(), Language::English);
  Host first, second;
  engine.run({u"Z:\\no\\such\\unsaved.vrn", script, {}, 1}, first);
  engine.run({u"Z:\\no\\such\\unsaved.vrn", script, {}, 1}, second);
  EXPECT_EQ(first.errors + second.errors, "");
  EXPECT_EQ(second.printed, first.printed);
  EXPECT_EQ(second.printed.substr(second.printed.find(' ')), " before");
}

}  // namespace
}  // namespace vorn
