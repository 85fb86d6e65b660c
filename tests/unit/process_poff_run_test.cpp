// POFF in a real run: under OPTION OPTFINALLY the pending FINALLY parts run
// before the script ends; the exit-windows actions end the script as EXITEXIT
// does (a repeated run goes on with its next pass), a restart request ends
// the whole run when the process goes on.
#include <gtest/gtest.h>
#include "builtins/process/power_control.h"
#include "engine/engine_run.h"
#include "values/run_control.h"
#include "language_guard.h"

namespace vorn {
namespace {

using namespace builtins::process;

// Records only exitWindows flags and restart requests in log; the other power calls do nothing, so
// no case touches the real machine.
class Requests : public PowerControl {
 public:
  void enableShutdownPrivilege() override {}
  void setPowerState(bool, bool) override {}
  void monitorPower(int32_t) override {}
  void startScreenSaver() override {}
  void exitWindows(uint32_t flags) override { log += "exit " + std::to_string(flags) + ";"; }
  void requestRestart(bool continueScript) override { log += continueScript ? "restart 1;" : "restart 0;"; }
  std::string log;
};

// Printed lines are joined with "|" and both error kinds are collected into one string; services()
// hands the engine the recording PowerControl.
struct Host : engine::RunHost {
  void printLine(TextView line) override {
    if (!printed.empty()) printed += "|";
    printed += toUtf8(line);
  }
  void scriptError(TextView message, TextView) override { errors += toUtf8(message); }
  void readerError(TextView message) override { errors += toUtf8(message); }
  builtins::RunServices services() override { return {.power = power}; }
  std::string printed, errors;
  PowerControl* power = nullptr;
};

class PoffRun : public ::testing::Test {
 protected:
  // runControl() is reached outside any engine, so a stop level left by a restart case would
  // otherwise carry into later tests.
  void TearDown() override { runControl().setStopLevel(0); }
  Requests requests;
};

TEST_F(PoffRun, FinallyPartsAndPasses) {
  LanguageGuard english(Language::English);
  struct Case {
    const char* name;
    Lines lines;
    int runCount;
    const char* printed;
    const char* requests;
    int passes;
    bool stopped;
  } cases[] = {
      {"restart under OPTFINALLY runs the FINALLY part first",
       {u"OPTION OPTFINALLY", u"TRY", u"PRINT \"body\"", u"POFF(P_VORN_REEXEC, 1)", u"PRINT \"no\"", u"FINALLY",
        u"PRINT \"finally\"", u"ENDTRY", u"PRINT \"no\""},
       2, "body|finally", "restart 1;", 1, true},
      {"restart without OPTFINALLY leaves it",
       {u"TRY", u"PRINT \"body\"", u"POFF(P_VORN_REEXEC)", u"FINALLY", u"PRINT \"finally\"", u"ENDTRY"},
       2, "body", "restart 0;", 1, true},
      {"nested TRYs inside a function, then the caller's",
       {u"OPTION OPTFINALLY", u"TRY", u"F()", u"PRINT \"no\"", u"FINALLY", u"PRINT \"outer\"", u"ENDTRY",
        u"PROCEDURE F()", u"TRY", u"TRY", u"POFF(P_VORN_REEXEC)", u"FINALLY", u"PRINT \"inner 1\"", u"ENDTRY",
        u"FINALLY", u"PRINT \"inner 2\"", u"ENDTRY", u"PRINT \"no\"", u"FEND"},
       1, "inner 1|inner 2|outer", "restart 0;", 1, true},
      {"an EXCEPT part is not a FINALLY part",
       {u"OPTION OPTFINALLY", u"TRY", u"POFF(P_VORN_REEXEC)", u"EXCEPT", u"PRINT \"no\"", u"ENDTRY"},
       1, "", "restart 0;", 1, true},
      {"log-off ends each pass as EXITEXIT does",
       {u"OPTION OPTFINALLY", u"TRY", u"PRINT \"body\"", u"POFF(P_LOGOFF)", u"PRINT \"no\"", u"FINALLY",
        u"PRINT \"finally\"", u"ENDTRY"},
       2, "body|finally|body|finally", "exit 0;exit 0;", 2, false},
      {"power-off without OPTFINALLY",
       {u"TRY", u"POFF(0)", u"FINALLY", u"PRINT \"finally\"", u"ENDTRY", u"PRINT \"no\""},
       1, "", "exit 9;", 1, false},
  };
  // requests is shared by every case, so its log is cleared first; the engine and host are new for
  // each case.
  for (const Case& c : cases) {
    requests.log.clear();
    compiler::OptionEffects effects;
    engine::Engine engine(effects, defaultRunState(), Language::English);
    Host host;
    host.power = &requests;
    // The script path names nothing on disk; runCount asks for repeated passes, yet a restart
    // stops after one pass (stopped), while log-off runs both passes and logs an exit for each.
    engine::ScriptResult result = engine.run({u"Z:\\no\\such\\unsaved.vrn", c.lines, {}, c.runCount}, host);
    EXPECT_EQ(host.printed, c.printed) << c.name;
    EXPECT_EQ(host.errors, "") << c.name;
    EXPECT_EQ(requests.log, c.requests) << c.name;
    EXPECT_EQ(result.passes, c.passes) << c.name;
    EXPECT_EQ(result.stopped, c.stopped) << c.name;
    EXPECT_FALSE(result.failed) << c.name;
    EXPECT_EQ(result.exitCode, 0) << c.name;
  }
}

}  // namespace
}  // namespace vorn
