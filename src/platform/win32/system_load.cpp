/*
 * Reports the running Windows version and the system-wide processor times.
 */
#include "platform/system_load.h"
#include <windows.h>

namespace vorn::platform {

namespace {
uint64_t ticks(const FILETIME& t) { return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }
}  // namespace

OsVersion osVersion() {
  OsVersion out;
  OSVERSIONINFOEXW info{};
  info.dwOSVersionInfoSize = sizeof info;
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOEXW*);
  // Looked up in ntdll at run time; RtlGetVersion reports the real version, unlike GetVersionEx,
  // which can report a compatibility value.
  auto rtlGetVersion = reinterpret_cast<RtlGetVersionFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
  if (!rtlGetVersion || rtlGetVersion(&info) != 0) return out;
  out.known = true;
  out.major = info.dwMajorVersion;
  out.minor = info.dwMinorVersion;
  out.build = info.dwBuildNumber;
  out.platformId = info.dwPlatformId;
  out.workstation = info.wProductType == VER_NT_WORKSTATION;
  // True for a 32-bit process on 64-bit Windows; if the check fails the value stays false.
  BOOL wow64 = FALSE;
  IsWow64Process(GetCurrentProcess(), &wow64);
  out.wow64 = wow64 != FALSE;
  return out;
}

// Kernel time includes idle time, so total covers all time; between two samples the busy share is
// 1 minus the idle change over the total change.
bool processorTimes(uint64_t& idle, uint64_t& total) {
  FILETIME idleTime, kernelTime, userTime;
  if (!GetSystemTimes(&idleTime, &kernelTime, &userTime)) return false;
  idle = ticks(idleTime);
  total = ticks(kernelTime) + ticks(userTime);
  return true;
}

}  // namespace vorn::platform
