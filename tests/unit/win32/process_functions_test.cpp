// EXEC, DOSCMD, POWERSHELL, SOUND, KINDOFOS and CPUUSERATE against real
// programs: Wine's cmd and notepad and the project's own test tools.
#include <gtest/gtest.h>
#include <windows.h>
#include <string_view>
#include <string>
#include "builtins/process/process_functions.h"
#include "builtins/process/shell_program.h"
#include "builtins/windows/window_ids.h"
#include "builtins_fixture.h"
#include "values/run_control.h"
#include "values/convert.h"

namespace vorn::testing {
namespace {

// A test tool next to the test program, as a script string literal.
std::string toolPath(const char* name) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  folder = folder.substr(0, folder.find_last_of(L'\\') + 1);
  std::wstring full = folder + std::wstring(name, name + strlen(name)) + L".exe";
  return toUtf8(Text(full.begin(), full.end()));
}

class ProcessFunctions : public BuiltinsTest {
 protected:
  void TearDown() override {
    runControl().setStopLevel(0);
    builtins::process::setPowershellProgram(u"");
    builtins::resetWindowIds();
  }
  std::string text(const Value& v) {
    Text t;
    return toText(v, t) ? toUtf8(t) : "<no text>";
  }
  double number(const Value& v) {
    double n = 0;
    return toNumber(v, n) ? n : -999;
  }
};

TEST_F(ProcessFunctions, DoscmdCapturesOutput) {
  struct Case {
    const char* call;
    const char* result;
  } cases[] = {
      {"DOSCMD(\"echo hello\")", "hello\r\n"},
      {"DOSCMD(\"echo one<#CR>echo two\")", "one \r\ntwo\r\n"},
      {"DOSCMD(\"exit 3\", 0, 0, 2)", "3"},
      {"DOSCMD(\"echo x\", 0, 0, 1)", "x\r\n"},
      {"DOSCMD(\"echo \u65E5\u672C\u8A9E\", 0, 0, 1)", "\u65E5\u672C\u8A9E\r\n"},  // UTF-16 output keeps any text
      {"DOSCMD(\"echo caf\u00E9\")", "caf\u00E9\r\n"},                              // ANSI output in code page 1252
      {"DOSCMD(\"\")", ""},
      {"DOSCMD(\"no_such_program_xyz\", 0, 0, 2)", "9009"},  // the interpreter's "not found" code
      {"DOSCMD(\"echo hidden\", 0, 1)", ""},  // shown: nothing captured
  };
  for (const auto& c : cases) {
    // é has no place in other ANSI code pages (932 runs this suite too).
    if (std::string_view(c.call).find("caf") != std::string_view::npos && GetACP() != 1252) continue;
    Value result = run(c.call);
    EXPECT_TRUE(ok) << c.call;
    EXPECT_EQ(text(result), c.result) << c.call;
  }
  EXPECT_TRUE(reports.empty()) << lastReport();
}

TEST_F(ProcessFunctions, DoscmdReadsOutputLargerThanThePipe) {
  Value result = run("DOSCMD(\"for /L %i in (1,1,30000) do @echo line %i\")");
  ASSERT_TRUE(ok);
  std::string out = text(result);
  EXPECT_GT(out.size(), 300000u);
  EXPECT_NE(out.find("line 30000\r\n"), std::string::npos);
}

TEST_F(ProcessFunctions, DoscmdWaitLimitReturnsEarly) {
  // A wait limit of 1 ms returns at once; the child runs on by itself.
  Value result = run("DOSCMD(\"" + toolPath("exit_with") + " 0 3000\", 1)");
  EXPECT_TRUE(ok);
  EXPECT_EQ(text(result), "");
}

TEST_F(ProcessFunctions, ExecWaitsForTheExitCode) {
  struct Case {
    std::string call;
    double result;
  } cases[] = {
      {"EXEC(\"" + toolPath("exit_with") + " 7\", TRUE)", 7},
      {"EXEC(\"" + toolPath("exit_with") + " 0\", TRUE)", 0},
      {"EXEC(\"" + toolPath("exit_with") + " 260 100\", 1)", 260},
      {"EXEC(\"C:\\no\\such\\program.exe\", TRUE)", -1},
      // A NUL would cut the line there and start the program it names.
      {"EXEC(\"" + toolPath("exit_with") + "\" + CHR(0) + \".bak 7\", TRUE)", -1},
      {"EXEC(\"no_such_program_xyz\")", -1},
      {"EXEC(\"\")", -1},
      {"EXEC(\"   \", TRUE)", -1},
  };
  for (const auto& c : cases) {
    Value result = run(c.call);
    EXPECT_TRUE(ok) << c.call;
    EXPECT_EQ(number(result), c.result) << c.call;
  }
  EXPECT_TRUE(reports.empty()) << lastReport();
}

TEST_F(ProcessFunctions, ExecWaitEndsOnAStop) {
  runControl().setStopLevel(1);
  Value result = run("EXEC(\"" + toolPath("exit_with") + " 5 5000\", TRUE)");
  // A stopping run gets the byte 0 and the call does not run, or the wait
  // ends at once with the still-active code: either way it returns.
  EXPECT_NE(number(result), 5);
}

TEST_F(ProcessFunctions, ExecOfNotepadGivesTheIdOfItsWindow) {
  Value result = run("EXEC(\"notepad.exe\")");
  ASSERT_TRUE(ok);
  double id = number(result);
  ASSERT_GE(id, 1) << "no window ID";
  HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(number(run("IDTOHND(" + text(result) + ")"))));
  ASSERT_TRUE(IsWindow(window));
  EXPECT_EQ(number(run("HNDTOID(" + std::to_string(reinterpret_cast<uintptr_t>(window)) + ")")), id);
  EXPECT_EQ(number(run("EXEC(\"notepad.exe\")")), id + 1) << "a second notepad gets a new ID";
  for (double each : {id, id + 1}) {
    HWND w = reinterpret_cast<HWND>(builtins::windowOfId(static_cast<int64_t>(each)));
    DWORD processId = 0;
    GetWindowThreadProcessId(w, &processId);
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
    ASSERT_NE(process, nullptr);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    EXPECT_EQ(code, STILL_ACTIVE) << "the notepad process runs";
    TerminateProcess(process, 0);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
  }
  EXPECT_EQ(number(run("IDTOHND(" + text(result) + ")")), 0) << "a closed window has no handle";
  EXPECT_EQ(number(run("EXEC(\"" + toolPath("exit_with") + " 0\")")), -1) << "a program without a window";
}

// Ends the process that owns the window of an ID.
void endProcessOf(int64_t id) {
  DWORD processId = 0;
  GetWindowThreadProcessId(reinterpret_cast<HWND>(builtins::windowOfId(id)), &processId);
  HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
  if (!process) return;
  TerminateProcess(process, 0);
  WaitForSingleObject(process, 5000);
  CloseHandle(process);
}

TEST_F(ProcessFunctions, ExecPlacesTheWindow) {
  struct Case {
    const char* arguments;
    RECT expected;  // -1: that edge is not checked
  } cases[] = {
      {", FALSE, 10, 20, 300, 200", {10, 20, 310, 220}},
      {", FALSE, 40, 50", {40, 50, -1, -1}},
      {", FALSE, -1, -1, 320, 240", {-1, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    double id = number(run(std::string("EXEC(\"notepad.exe\"") + c.arguments + ")"));
    ASSERT_GE(id, 1) << c.arguments;
    RECT r{};
    GetWindowRect(reinterpret_cast<HWND>(builtins::windowOfId(static_cast<int64_t>(id))), &r);
    if (c.expected.left != -1) EXPECT_EQ(r.left, c.expected.left) << c.arguments;
    if (c.expected.top != -1) EXPECT_EQ(r.top, c.expected.top) << c.arguments;
    if (c.expected.right != -1) EXPECT_EQ(r.right, c.expected.right) << c.arguments;
    if (c.expected.bottom != -1) EXPECT_EQ(r.bottom, c.expected.bottom) << c.arguments;
    if (c.expected.left == -1) {
      EXPECT_EQ(r.right - r.left, 320) << c.arguments;
      EXPECT_EQ(r.bottom - r.top, 240) << c.arguments;
    }
    endProcessOf(static_cast<int64_t>(id));
  }
}

TEST_F(ProcessFunctions, PowershellThroughTheStandIn) {
  builtins::process::setPowershellProgram(fromUtf8(toolPath("powershell_standin")));
  struct Case {
    const char* call;
    const char* result;
  } cases[] = {
      {"POWERSHELL(\"Get-Date\")", "ran: Get-Date\r\n\u65E5\u672C\r\n"},
      {"POWERSHELL(\"Write-Output '\u00E9'\")", "ran: Write-Output '\u00E9'\r\n\u65E5\u672C\r\n"},
      {"POWERSHELL(\"plain words\", 0, 0, 1)", "ran: plain words\r\n\u65E5\u672C\r\n"},
      {"POWERSHELL(\"x\", 0, 0, 2)", "ran: x\r\n\u65E5\u672C\r\n"},  // the prefix sent is taken out again
      {"POWERSHELL(\"x\", 1)", ""},
  };
  for (const auto& c : cases) {
    Value result = run(c.call);
    EXPECT_TRUE(ok) << c.call;
    EXPECT_EQ(text(result), c.result) << c.call;
  }
  builtins::process::setPowershellProgram(u"C:\\no\\such\\powershell.exe");
  EXPECT_EQ(text(run("POWERSHELL(\"x\")")), "");
  EXPECT_TRUE(reports.empty()) << lastReport();
}

TEST_F(ProcessFunctions, SystemFacts) {
  double kind = number(run("KINDOFOS()"));
  EXPECT_GE(kind, 11);
  EXPECT_EQ(text(run("KINDOFOS(OS_WIN64)")), "False") << "the test prefix is 32-bit";
  EXPECT_GE(number(run("KINDOFOS(OS_MAJOR)")), 5);
  EXPECT_GT(number(run("KINDOFOS(OS_BUILDNUMBER)")), 0);
  EXPECT_EQ(number(run("KINDOFOS(OS_PLATFORM)")), 2);
  for (int i = 0; i < 3; ++i) {
    if (i == 2) builtins::process::sampleProcessorLoad();  // as the host's timer does
    double load = number(run("CPUUSERATE()"));
    EXPECT_TRUE(load == -1 || (load >= 0 && load <= 100)) << load;
  }
  EXPECT_TRUE(reports.empty()) << lastReport();
}

TEST_F(ProcessFunctions, SoundWithoutADeviceIsSilent) {
  for (const char* call : {"SOUND(\"BEEP\")", "SOUND(\"no_such_sound.wav\")", "SOUND(\"no_such_sound.wav\", TRUE)",
                           "SOUND(\"\")", "SOUND()", "SOUND(\"SystemAsterisk\", 0, 99)", "SOUND(\"a<#DBL>b.wav\")"}) {
    run(call);
    EXPECT_TRUE(ok) << call;
  }
  EXPECT_TRUE(reports.empty()) << lastReport();
}

}  // namespace
}  // namespace vorn::testing

namespace vorn::testing {
namespace {

// Run by tests/e2e/doscmd_japanese.sh with Wine in Japanese (code page 932);
// skipped in any other code page.
TEST_F(ProcessFunctions, DoscmdJapaneseCodePage) {
  if (GetACP() != 932) GTEST_SKIP() << "needs code page 932";
  struct Case {
    const char* call;
    const char* result;
  } cases[] = {
      {"DOSCMD(\"echo \u65E5\u672C\u8A9E\u30C6\u30B9\u30C8\")", "\u65E5\u672C\u8A9E\u30C6\u30B9\u30C8\r\n"},
      {"DOSCMD(\"echo \uFF71\uFF72\")", "\uFF71\uFF72\r\n"},  // half-width katakana, one byte each
      {"DOSCMD(\"echo \u8868\u793A\")", "\u8868\u793A\r\n"},  // 表 ends in byte 0x5C in 932
      {"DOSCMD(\"echo \u8868\u793A\", 0, 0, 1)", "\u8868\u793A\r\n"},
  };
  for (const auto& c : cases) {
    Value result = run(c.call);
    EXPECT_TRUE(ok) << c.call;
    EXPECT_EQ(text(result), c.result) << c.call;
  }
}

}  // namespace
}  // namespace vorn::testing
