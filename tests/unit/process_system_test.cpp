// POFF through a recording power seam, the KINDOFOS numbers, the window-ID
// table, and the Windows-only functions on a system without them.
#include <thread>
#include "builtins/process/os_kind.h"
#include "builtins/process/power_control.h"
#include "builtins/windows/window_ids.h"
#include "builtins_fixture.h"
#include "values/run_control.h"
#include "language_guard.h"
#include "platform/child_process.h"
#include "values/convert.h"

namespace vorn::testing {
namespace {

using namespace builtins::process;

// Stands in for the power seam: every call appends one entry ending in ';' to log, so a case can
// compare the whole sequence and order of calls as one string.
class RecordingPower : public PowerControl {
 public:
  void enableShutdownPrivilege() override { log += "privilege;"; }
  // Only the two suspend modes reach this: P_SUSPEND logs "hibernate" (sleep false) and P_SUSPEND2
  // logs "sleep", with " force" added when P_FORCE is set.
  void setPowerState(bool sleep, bool force) override {
    log += std::string(sleep ? "sleep" : "hibernate") + (force ? " force;" : ";");
  }
  void monitorPower(int32_t state) override { log += "monitor " + std::to_string(state) + ";"; }
  void startScreenSaver() override { log += "screensaver;"; }
  void exitWindows(uint32_t flags) override { log += "exit " + std::to_string(flags) + ";"; }
  void requestRestart(bool continueScript) override { log += std::string("restart ") + (continueScript ? "1;" : "0;"); }
  std::string log;
};

// SetUp points runServices.power at the recorder so POFF reaches no real power call; TearDown
// clears the stop level, which the restart cases leave set.
class PowerOff : public BuiltinsTest {
 protected:
  void SetUp() override { runServices.power = &recorder; }
  void TearDown() override { runControl().setStopLevel(0); }
  RecordingPower recorder;
};

// Every call logs "privilege;" first and then at most one action. The force bit adds 4 to the exit
// flags in the table: logoff 0 becomes 4 and reboot with force gives 6. POFF(1) and POFF(32768)
// carry no action bit, so only the privilege entry is logged.
TEST_F(PowerOff, EachActionReachesTheSeam) {
  stopOnReport = false;
  struct Case {
    const char* call;
    const char* log;
    bool endsScript;  // the frame aborts
    bool stopsRun;    // the stop level ends every pass too (restart only)
  } cases[] = {
      {"POFF(0)", "privilege;exit 9;", true, false},  // power-off: EWX_SHUTDOWN | EWX_POWEROFF
      {"POFF(P_POWEROFF)", "privilege;exit 9;", true, false},
      {"POFF(P_SHUTDOWN)", "privilege;exit 1;", true, false},
      {"POFF(P_REBOOT + P_FORCE)", "privilege;exit 6;", true, false},
      {"POFF(P_LOGOFF)", "privilege;exit 0;", true, false},
      {"POFF(P_LOGOFF + P_FORCE)", "privilege;exit 4;", true, false},
      {"POFF(P_SUSPEND)", "privilege;hibernate;", false, false},
      {"POFF(P_SUSPEND + P_FORCE)", "privilege;hibernate force;", false, false},
      {"POFF(P_SUSPEND2)", "privilege;sleep;", false, false},
      {"POFF(P_SUSPEND + P_SUSPEND2)", "privilege;hibernate;", false, false},  // the first match decides
      {"POFF(P_MONIPOWER)", "privilege;monitor 1;", false, false},
      {"POFF(P_MONIPOWER2)", "privilege;monitor 2;", false, false},
      {"POFF(P_MONIPOWER3)", "privilege;monitor -1;", false, false},
      {"POFF(P_SCREENSAVE)", "privilege;screensaver;", false, false},
      {"POFF(P_VORN_REEXEC)", "privilege;restart 0;", true, true},
      {"POFF(P_VORN_REEXEC, 1)", "privilege;restart 1;", true, true},
      {"POFF(P_VORN_REEXEC + P_REBOOT)", "privilege;restart 0;", true, true},
      {"POFF(1)", "privilege;", false, false},  // no action bit: nothing happens
      {"POFF(32768)", "privilege;", false, false},
  };
  // Log, abort flag and stop level are reset for each case so one case's abort or restart cannot
  // be read as the next one's.
  for (const auto& c : cases) {
    recorder.log.clear();
    frame.abortFlag = false;
    runControl().setStopLevel(0);
    run(c.call);
    EXPECT_TRUE(ok) << c.call;
    EXPECT_EQ(recorder.log, c.log) << c.call;
    // Shutdown, reboot, logoff and restart abort the script frame; suspend, monitor and
    // screensaver let it carry on.
    EXPECT_EQ(frame.abortFlag, c.endsScript) << c.call;
    // Only P_VORN_REEXEC also raises the run-wide stop request, even when combined with P_REBOOT.
    EXPECT_EQ(runControl().stopRequested(), c.stopsRun) << c.call;
  }
  EXPECT_TRUE(reports.empty()) << lastReport();
}

TEST(OsKind, NumbersByVersion) {
  struct Case {
    uint32_t major, minor;
    bool workstation;
    int32_t number;
  } cases[] = {
      {4, 0, true, 11},  {5, 0, true, 12},  {5, 1, true, 13},  {5, 2, false, 14}, {6, 0, true, 20},
      {6, 0, false, 21}, {6, 1, true, 22},  {6, 1, false, 21}, {6, 2, true, 23},  {6, 2, false, 24},
      {6, 3, true, 25},  {6, 3, false, 25}, {6, 4, true, 26},  {7, 0, true, 32},  {9, 9, true, 61},
      {10, 0, true, 30}, {10, 0, false, 31}, {10, 1, true, 31}, {11, 0, true, 40}, {11, 0, false, 40},
      {0xFFFFFFFF, 0xFFFFFFFF, true, 10930},  // nonsense versions give a number, not an overflow
  };
  for (const auto& c : cases)
    EXPECT_EQ(osKindNumber(c.major, c.minor, c.workstation), c.number) << c.major << "." << c.minor;
}

// idOf hands out IDs from 1 in first-seen order and returns the same ID when a handle comes again;
// handle 0 gets -1 and is never stored. storedHandle gives 0 for any ID never handed out,
// including 0, negative and extreme values.
TEST(WindowIds, AllocationAndLookup) {
  builtins::WindowIdTable table;
  struct Step {
    uintptr_t handle;
    int32_t id;
  } steps[] = {{0x100, 1}, {0x200, 2}, {0x100, 1}, {0, -1}, {0x300, 3}, {0x200, 2}};
  for (const auto& s : steps) EXPECT_EQ(table.idOf(s.handle), s.id) << s.handle;
  struct Lookup {
    int64_t id;
    uintptr_t handle;
  } lookups[] = {{1, 0x100}, {2, 0x200}, {3, 0x300}, {0, 0}, {4, 0}, {-1, 0}, {INT64_MAX, 0}, {INT64_MIN, 0}};
  for (const auto& l : lookups) EXPECT_EQ(table.storedHandle(l.id), l.handle) << l.id;
  // After clear the numbering restarts, so a handle that had ID 3 now gets 1.
  table.clear();
  EXPECT_EQ(table.idOf(0x300), 1) << "IDs start at 1 again after a reset";
}

// Four threads ask for the same 200 handles at once; each handle must end up with exactly one ID,
// giving 200 entries that each map back to their own handle.
TEST(WindowIds, ThreadsShareOneNumbering) {
  builtins::WindowIdTable table;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&table] {
      for (uintptr_t h = 1; h <= 200; ++h) table.idOf(h * 16);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(table.size(), 200);
  for (uintptr_t h = 1; h <= 200; ++h) EXPECT_EQ(table.storedHandle(table.idOf(h * 16)), h * 16);
}

class WindowIdFunctions : public BuiltinsTest {
 protected:
  // The window-ID table is shared, so it is reset after each test to keep IDs from carrying into
  // the next one.
  void TearDown() override { builtins::resetWindowIds(); }
};

// Invalid handles (0, negative, too large) map to ID -1 and unknown IDs to handle 0, with no
// report; results are compared as text after toText.
TEST_F(WindowIdFunctions, HandlesThatAreNoWindows) {
  builtins::resetWindowIds();
  struct Case {
    const char* call;
    const char* result;
  } cases[] = {
      {"HNDTOID(0)", "-1"},
      {"HNDTOID(-5)", "-1"},
      {"HNDTOID(1E+30)", "-1"},
      {"IDTOHND(1)", "0"},
      {"IDTOHND(-1)", "0"},
      {"IDTOHND(99999999999)", "0"},
  };
  for (const auto& c : cases) {
    Value result = run(c.call);
    Text text;
    ASSERT_TRUE(ok) << c.call;
    ASSERT_TRUE(toText(result, text));
    EXPECT_EQ(toUtf8(text), c.result) << c.call;
  }
  EXPECT_TRUE(reports.empty()) << lastReport();
}

// windowOfId gives 0 once the handle is no live window, while the table keeps the binding, so the
// liveness check is separate from the lookup.
TEST_F(WindowIdFunctions, StoredWindowThatIsGoneGivesNoHandle) {
  builtins::resetWindowIds();
  int32_t id = builtins::windowIds().idOf(0x1234);  // no window by that handle here
  EXPECT_EQ(builtins::windowOfId(id), 0u);
  EXPECT_EQ(builtins::windowIds().storedHandle(id), 0x1234u) << "the ID stays bound to its handle";
}

TEST_F(WindowIdFunctions, WindowsOnlyFunctionsSayWhyOnThisSystem) {
  // The test only makes sense where child processes are unavailable.
  if (platform::ChildProcess::available()) GTEST_SKIP() << "this system starts programs";
  LanguageGuard english(Language::English);
  stopOnReport = false;
  for (const char* call : {"EXEC(\"notepad\")", "DOSCMD(\"dir\")", "POWERSHELL(\"dir\")", "SOUND(\"BEEP\")",
                           "KINDOFOS()", "CPUUSERATE()"}) {
    reports.clear();
    run(call);
    EXPECT_FALSE(ok) << call;
    // The function name in the report is the call text before its first '('.
    std::string name = std::string(call).substr(0, std::string(call).find('('));
    EXPECT_EQ(lastReport(), "Error: This function works only on Windows: " + name) << call;
  }
}

}  // namespace
}  // namespace vorn::testing
