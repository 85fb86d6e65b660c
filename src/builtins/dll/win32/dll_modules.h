// The DLLs one run has loaded: at most 64, shared by the run's threads,
// released at the end of the run.
#pragma once
#include <cstdint>
#include <windows.h>

#include "platform/text.h"

namespace vorn::dll {

enum class LoadOutcome { Loaded, NotFound, CacheFull };

// The module of `name`, loaded on first use: a bare name from the script's
// folder first (by full path), then by the system's standard search.
LoadOutcome loadDll(TextView name, TextView scriptFolder, HMODULE& module);

// Changes whenever the cache is emptied; an entry point found under one
// generation is valid while it lasts.
uint32_t dllGeneration();

void releaseDlls();

}  // namespace vorn::dll
