// The per-run cache of loaded DLLs.
#include "builtins/dll/win32/dll_modules.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>
#include "platform/scope_guard.h"
#include "platform/win32/unique_handle.h"

namespace vorn::dll {

namespace {

// A run caches at most 64 distinct DLL names; the next new one gives CacheFull.
constexpr size_t kMaxModules = 64;

struct ModuleCache {
  std::mutex lock;
  std::vector<std::pair<Text, platform::win32::UniqueModule>> entries;
  // Starts at 1 so a plan's initial generation 0 never matches and its first call looks the entry
  // point up.
  std::atomic<uint32_t> generation{1};
};

ModuleCache& cache() {
  static ModuleCache instance;
  return instance;
}

bool isBareName(TextView name) { return name.find_first_of(u"\\/:") == TextView::npos; }

bool isFile(const Text& path) {
  DWORD attributes = GetFileAttributesW(reinterpret_cast<LPCWSTR>(path.c_str()));
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

HMODULE loadLibrary(const Text& path) {
  // A broken or missing file must give an error, not a system dialog.
  DWORD oldMode = 0;
  // The error mode changes for this thread only and is restored by the guard whatever LoadLibraryW
  // returns.
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
  platform::ScopeGuard restoreMode([&] { SetThreadErrorMode(oldMode, nullptr); });
  return LoadLibraryW(reinterpret_cast<LPCWSTR>(path.c_str()));
}

HMODULE loadFromSearch(TextView name, TextView scriptFolder) {
  // For a bare name, the script folder is tried first as given, then with ".dll" when the name has
  // no dot; e.g. "mylib" tries folder\mylib, then folder\mylib.dll, then plain "mylib" through the
  // system search.
  if (isBareName(name) && !scriptFolder.empty()) {
    Text path(scriptFolder);
    if (path.back() != u'\\' && path.back() != u'/') path += u'\\';
    path += name;
    if (isFile(path)) return loadLibrary(path);
    // LoadLibrary adds ".dll" to a name without an extension.
    if (name.find(u'.') == TextView::npos && isFile(path + u".dll")) return loadLibrary(path + u".dll");
  }
  return loadLibrary(Text(name));
}

}  // namespace

LoadOutcome loadDll(TextView name, TextView scriptFolder, HMODULE& module) {
  ModuleCache& c = cache();
  std::lock_guard guard(c.lock);
  for (auto& [known, handle] : c.entries) {
    // Entries are matched by declared name with ASCII case ignored, so "Foo.dll" and "foo.DLL"
    // share one, while "foo" and "foo.dll" take separate entries.
    if (equalsIgnoreAsciiCase(known, name)) {
      module = handle.get();
      return LoadOutcome::Loaded;
    }
  }
  if (c.entries.size() >= kMaxModules) return LoadOutcome::CacheFull;
  module = loadFromSearch(name, scriptFolder);
  if (!module) return LoadOutcome::NotFound;
  c.entries.emplace_back(Text(name), platform::win32::UniqueModule(module));
  return LoadOutcome::Loaded;
}

uint32_t dllGeneration() { return cache().generation.load(std::memory_order_acquire); }

void releaseDlls() {
  ModuleCache& c = cache();
  std::lock_guard guard(c.lock);
  // The generation is bumped under the lock before the handles are dropped, so no plan keeps an
  // entry point into a released module.
  c.generation.fetch_add(1, std::memory_order_acq_rel);
  c.entries.clear();
}

}  // namespace vorn::dll
