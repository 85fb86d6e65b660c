/*
 * Starts a child process on Windows and can gather its standard output and error from one pipe
 * into output_. start turns ChildStart into creation settings and keeps the process handle and the
 * pipe's read end in Handles, which the object owns and deletes. waitIdle and waitExit wait in
 * slices of kSliceMs, draining the pipe and pumping messages between slices, so a child that fills
 * the pipe is not left blocked and the stop check runs. error_ keeps the last error of start.
 */
#include "platform/child_process.h"
#include <windows.h>
#include <algorithm>
#include <vector>
#include "platform/clock.h"
#include "platform/path_text.h"
#include "platform/win32/unique_handle.h"

namespace vorn::platform {

namespace {
constexpr DWORD kSliceMs = 20;
constexpr DWORD kPipeBuffer = 64 * 1024;
}  // namespace

struct ChildProcess::Handles {
  win32::UniqueHandle process;
  win32::UniqueHandle readEnd;
};

ChildProcess::ChildProcess() : handles_(new Handles) {}

ChildProcess::~ChildProcess() { delete handles_; }

bool ChildProcess::available() { return true; }

bool ChildProcess::start(const ChildStart& how) {
  // CreateProcessW would read the line only up to a NUL and start a program
  // the text does not name in full.
  if (namesNoFile(how.commandLine) || namesNoFile(how.folder)) {
    // Reported as a missing file, with no process started.
    error_ = ERROR_FILE_NOT_FOUND;
    return false;
  }
  STARTUPINFOW info{};
  info.cb = sizeof info;
  info.dwFlags = STARTF_USESHOWWINDOW;
  switch (how.show) {
    case ChildShow::Default: info.wShowWindow = SW_SHOWDEFAULT; break;
    case ChildShow::Normal: info.wShowWindow = SW_SHOWNORMAL; break;
    case ChildShow::Hidden: info.wShowWindow = SW_HIDE; break;
    case ChildShow::Minimized: info.wShowWindow = SW_SHOWMINIMIZED; break;
  }
  // A position is passed unless both are -1; each is cut to 16 bits, so -2 becomes 65534.
  if (how.x != -1 || how.y != -1) {
    info.dwFlags |= STARTF_USEPOSITION;
    info.dwX = static_cast<uint16_t>(how.x);
    info.dwY = static_cast<uint16_t>(how.y);
  }
  if (how.width > 0 && how.height > 0) {
    info.dwFlags |= STARTF_USESIZE;
    info.dwXSize = static_cast<DWORD>(how.width);
    info.dwYSize = static_cast<DWORD>(how.height);
  }
  // The child's ends: closed here once the child holds its own copies.
  win32::UniqueHandle writeEnd, nulInput;
  if (how.captureOutput) {
    // Inheritable, so the child gets the pipe's write end and the NUL input.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    if (!CreatePipe(handles_->readEnd.put(), writeEnd.put(), &inherit, kPipeBuffer)) {
      error_ = GetLastError();
      return false;
    }
    // Only the child's ends are inherited; the child must not hold ours.
    SetHandleInformation(handles_->readEnd.get(), HANDLE_FLAG_INHERIT, 0);
    // Standard input reads the NUL device, which gives end of file at once; if it cannot be
    // opened, the child gets no input handle.
    nulInput.reset(
        CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr));
    info.dwFlags |= STARTF_USESTDHANDLES;
    info.hStdOutput = writeEnd.get();
    info.hStdError = writeEnd.get();
    info.hStdInput = nulInput ? nulInput.get() : nullptr;
  }
  // CreateProcessW may write into the command line, so it gets a writable, NUL-terminated copy.
  std::vector<wchar_t> line(how.commandLine.begin(), how.commandLine.end());
  line.push_back(0);
  std::wstring folder(how.folder.begin(), how.folder.end());
  PROCESS_INFORMATION started{};
  // Handles are inherited only when output is captured.
  BOOL ok = CreateProcessW(nullptr, line.data(), nullptr, nullptr, how.captureOutput ? TRUE : FALSE,
                           CREATE_DEFAULT_ERROR_MODE, nullptr, folder.empty() ? nullptr : folder.c_str(), &info,
                           &started);
  error_ = ok ? 0 : GetLastError();
  if (!ok) return false;
  win32::UniqueHandle thread(started.hThread);
  handles_->process.reset(started.hProcess);
  processId_ = started.dwProcessId;
  return true;
}

// PeekNamedPipe first tells how many bytes wait, so ReadFile asks only for bytes already there;
// the loop stops when none wait, a call fails or a read gets nothing, and output_ keeps only the
// bytes read.
void ChildProcess::drain() {
  if (!handles_->readEnd) return;
  for (;;) {
    DWORD waiting = 0;
    if (!PeekNamedPipe(handles_->readEnd.get(), nullptr, 0, nullptr, &waiting, nullptr) || waiting == 0) return;
    size_t at = output_.size();
    output_.resize(at + waiting);
    DWORD got = 0;
    if (!ReadFile(handles_->readEnd.get(), output_.data() + at, waiting, &got, nullptr)) got = 0;
    output_.resize(at + got);
    if (got == 0) return;
  }
}

// A limit of 0 waits without end; the wait also ends on idle, on exit and when stop says so.
void ChildProcess::waitIdle(uint32_t limitMs, const StopCheck& stop) {
  if (!handles_->process) return;
  const uint64_t start = tickMs();
  for (;;) {
    DWORD result = WaitForInputIdle(handles_->process.get(), kSliceMs);
    if (result != WAIT_TIMEOUT) return;  // idle, failed (a console program) or ended
    drain();
    pumpMessages();
    if (stop && stop()) return;
    if (limitMs != 0 && tickMs() - start >= limitMs) return;
  }
}

bool ChildProcess::waitExit(uint32_t limitMs, const StopCheck& stop) {
  if (!handles_->process) return true;
  const uint64_t start = tickMs();
  for (;;) {
    DWORD slice = kSliceMs;
    if (limitMs != 0) {
      uint64_t spent = tickMs() - start;
      // The slice shrinks to what is left of the limit: with 50 ms and 40 spent it is 10, and 0
      // once the limit is reached.
      slice = spent >= limitMs ? 0 : static_cast<DWORD>(std::min<uint64_t>(kSliceMs, limitMs - spent));
    }
    HANDLE process = handles_->process.get();
    DWORD result = MsgWaitForMultipleObjects(1, &process, FALSE, slice, QS_ALLINPUT);
    drain();
    if (result == WAIT_OBJECT_0) {
      drain();
      return true;
    }
    if (result == WAIT_FAILED) return true;
    pumpMessages();
    if (stop && stop()) return false;
    if (limitMs != 0 && tickMs() - start >= limitMs) return false;
  }
}

// STILL_ACTIVE when there is no process or it still runs.
uint32_t ChildProcess::exitCode() const {
  DWORD code = STILL_ACTIVE;
  if (handles_->process) GetExitCodeProcess(handles_->process.get(), &code);
  return code;
}

// Drains first, so the bytes include all the child has written so far.
const Bytes& ChildProcess::output() {
  drain();
  return output_;
}

}  // namespace vorn::platform
