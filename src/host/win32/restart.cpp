// Saving the state, starting again, and taking the state back.
#include "host/win32/restart.h"
#include <atomic>
#include "builtins/process/power_control.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/win32/wide.h"
#include "ui/win32/program_message.h"

namespace vorn::host {

using namespace settings;

namespace {

// The single-instance mutex name; restartProgram lets the interactive instance's mutex go before
// starting the new instance and creates it again under this name when that start fails.
constexpr wchar_t kSingleInstanceMutex[] = L"_VORN_NIJYUKIDOU_NG_";

// 0 none, 1 restart, 2 restart and continue. POFF may run on a script thread.
std::atomic<int> pendingRequest{0};

// The memo file sits in the settings folder next to the settings file and carries the log window's
// shown lines across the restart.
Text memoPath(const SettingsLocation& location) { return location.folder + u"\\" + kHandOverMemoFile; }

// The buffer is one wider than the reported length for the terminating null; a zero or negative
// length or result gives empty text.
Text windowCaption(HWND window) {
  int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
  int got = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  return platform::fromWide(text.data(), static_cast<size_t>(got > 0 ? got : 0));
}

bool startProgram(const std::wstring& commandLine, DWORD& error) {
  // The copy is needed because CreateProcessW takes a writable command line.
  std::wstring line = commandLine;  // CreateProcessW may write into it
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    error = GetLastError();
    return false;
  }
  // Both handles are closed when this function returns; the new instance is neither waited for nor
  // watched.
  platform::win32::UniqueHandle thread(process.hThread), child(process.hProcess);
  return true;
}

}  // namespace

// A second request before takeRestartRequest overwrites the first, so the last continue flag wins.
void RestartingPowerControl::requestRestart(bool continueScript) { pendingRequest.store(continueScript ? 2 : 1); }

std::optional<bool> takeRestartRequest() {
  // The exchange reads and clears in one step, so a request stored from a script thread is taken
  // once only.
  int request = pendingRequest.exchange(0);
  if (request == 0) return std::nullopt;
  return request == 2;
}

RestartOutcome restartProgram(const RestartPlace& place, const ScriptSpec& script, bool continueScript,
                              platform::win32::OwnedMutex& singleInstance) {
  // Run-and-exit without continuing has nothing to hand over, so the program simply ends.
  if (place.mode == RunMode::RunAndExit && !continueScript) return RestartOutcome::Ended;
  const Language language = uiLanguage();
  HWND log = place.runner.logWindow().hwnd();
  RECT rect = {};
  GetWindowRect(log, &rect);
  // The log window's size comes from its rectangle, e.g. left 100 and right 900 give width 800.
  HandOver record{continueScript, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                  windowCaption(log), script};

  // A file left by an earlier hand-over must not come back with this one.
  const Text memo = memoPath(place.location);
  platform::deleteFile(memo);
  const auto& shown = place.runner.runLog().display().lines();
  if (IsWindowVisible(log) && !shown.empty()) {
    // The lines are in the log file as well; without this file only the
    // window starts empty.
    (void)saveHandOverMemo(memo, Lines(shown.begin(), shown.end()));
  }
  if (saveHandOver(place.location.file, record) != SettingsStatus::Ok) {
    platform::deleteFile(memo);
    ui::win32::showProgramMessage(place.mainWindow, restartMessage(RestartMessage::NotSaved, language));
    return RestartOutcome::Failed;
  }

  // The new interactive instance creates the mutex itself.
  const bool heldMutex = singleInstance.get() != nullptr;
  // The new instance must be able to create the mutex; heldMutex remembers whether to take it back
  // on failure.
  singleInstance.reset();
  std::wstring commandLine = L"\"" + platform::toWide(platform::programPath()) + L"\"";
  if (place.mode == RunMode::RunAndExit) commandLine += L" " + platform::toWide(kRestartArgument);
  DWORD error = 0;
  if (!startProgram(commandLine, error)) {
    (void)deleteSection(place.location.file, kHandOverSection);
    platform::deleteFile(memo);
    bool otherInstance = false;
    if (heldMutex) singleInstance.create(kSingleInstanceMutex, otherInstance);
    ui::win32::showProgramMessage(place.mainWindow,
                                  restartMessage(RestartMessage::NotStarted, language, platform::systemErrorText(error)));
    return RestartOutcome::Failed;
  }
  // Once the new instance is running, these windows are hidden before the caller ends this
  // instance.
  ShowWindow(log, SW_HIDE);
  ShowWindow(place.runner.stopWindow().hwnd(), SW_HIDE);
  ShowWindow(place.mainWindow, SW_HIDE);
  return RestartOutcome::Restarted;
}

ContinuedScript restoreAfterRestart(const RestartPlace& place, bool marker) {
  ContinuedScript out;
  const Language language = uiLanguage();
  TakenHandOver taken = takeHandOver(place.location.file);
  // A normal start finds no record; that is an error only when `marker` says a restart started the
  // program.
  if (taken.found == HandOverFound::None) {
    if (marker) out.error = restartMessage(RestartMessage::Missing, language);
    return out;
  }
  if (taken.found == HandOverFound::Garbled) {
    out.error = restartMessage(RestartMessage::Damaged, language);
    return out;
  }
  const HandOver& record = taken.handOver;
  out.found = true;

  ui::win32::LogWindow& window = place.runner.logWindow();
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  // A size of zero or less keeps the log window's current size and only moves it.
  if (record.width <= 0 || record.height <= 0) flags |= SWP_NOSIZE;
  SetWindowPos(window.hwnd(), nullptr, record.left, record.top, record.width, record.height, flags);
  const Text memo = memoPath(place.location);
  if (std::optional<Lines> lines = loadHandOverMemo(memo)) {
    ui::RunLog& log = place.runner.runLog();
    // The memo's lines go in before the window is placed and shown, and the memo is then deleted
    // so it cannot return with a later start.
    for (const Text& line : *lines) log.display().append(line);
    window.memoUpdatePending();
    window.setPlaced();
    window.setTitle(record.caption);
    window.showPlaced();
    platform::deleteFile(memo);
  }

  out.script = record.script;
  const Text& path = out.script.path;
  // A missing script returns with continueScript still false, so the caller shows the error
  // instead of running it.
  if (!platform::fileExists(path)) {
    out.error = u"FILE not found :" + path;
    return out;
  }
  const Text folder = directoryOf(path);
  // The current directory becomes the script's folder; a bare file name gives an empty folder and
  // leaves it unchanged.
  if (!folder.empty()) platform::setCurrentDirectory(folder);
  out.continueScript = record.continueScript;
  return out;
}

}  // namespace vorn::host
