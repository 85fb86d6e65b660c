// Program start: run mode, settings, single instance, then the run or the
// interactive message loop. Returns the process exit code.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/text.h"

namespace vorn::host {

int runProgram(HINSTANCE instance, const std::vector<Text>& arguments);

}  // namespace vorn::host
