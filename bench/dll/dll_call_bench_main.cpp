// Times 100,000 calls of a trivial DLL function (dll_probe's add_int)
// through the DLL-call entry point, against the same number of direct calls,
// and prints the interpreter's overhead per call.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "builtins/dll/dll_call.h"

namespace {

// Every callback succeeds without doing anything, so the timed loop measures the entry point and
// the DLL call, not the storing of results.
class BenchHost : public vorn::dll::DllCallHost {
 public:
  vorn::Status assign(vorn::TextView, const vorn::Value&) override { return vorn::Status::ok(); }
  vorn::Status arrayElements(vorn::TextView, std::vector<vorn::Value>&) override { return vorn::Status::ok(); }
  vorn::Status storeArrayElements(vorn::TextView, std::span<const vorn::Value>) override {
    return vorn::Status::ok();
  }
  vorn::Text scriptFolder() override { return {}; }
  void showStructureTooLarge(vorn::TextView) override {}
};

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int calls = argc > 1 ? _wtoi(argv[1]) : 100000;
  HMODULE module = LoadLibraryW(L"dll_probe.dll");
  auto direct = reinterpret_cast<int(__stdcall*)(int, int)>(reinterpret_cast<void*>(GetProcAddress(module, "add_int")));
  if (!direct) {
    std::printf("dll_probe.dll not found\n");
    return 1;
  }
  BenchHost host;
  std::vector<vorn::Text> texts{u"I", u"1"};
  std::vector<vorn::Value> values{vorn::Value::number(0), vorn::Value::number(1)};
  vorn::Value result;
  const vorn::TextView declaration = u"add_int(long,long):long:dll_probe";
  // One untimed call comes first, so loading dll_probe and any first-call setup fall outside the
  // timing, and a failing declaration stops before any timing.
  if (vorn::dll::callDllFunction(declaration, texts, values, host, result).failed()) {
    std::printf("the call failed\n");
    return 1;
  }

  auto start = std::chrono::steady_clock::now();
  // Writing each result to a volatile keeps the compiler from dropping the direct calls.
  volatile int sink = 0;
  for (int i = 0; i < calls; ++i) sink = direct(i, 1);
  double directSeconds = secondsSince(start);

  start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) {
    // The first argument changes on each call, as i does in the direct loop.
    values[0] = vorn::Value::number(i);
    if (vorn::dll::callDllFunction(declaration, texts, values, host, result).failed()) return 1;
  }
  double entrySeconds = secondsSince(start);
  // Called after the timing, so its cost is not counted.
  vorn::dll::endDllRun();
  (void)sink;

  std::printf("calls: %d\n", calls);
  std::printf("direct: %.3f us per call\n", directSeconds * 1e6 / calls);
  std::printf("through the entry point: %.3f us per call\n", entrySeconds * 1e6 / calls);
  // The difference of the two totals, per call: 0.5 s through the entry point and 0.001 s direct
  // over 100,000 calls prints 4.990.
  std::printf("overhead: %.3f us per call\n", (entrySeconds - directSeconds) * 1e6 / calls);
  return 0;
}
