// `memory`: logs the program's private bytes (KB) and how many lone
// committed pages it holds, so a test sees a remote block left behind.
#pragma once
#include <windows.h>
#include <string>

namespace vorn::target {

std::string memoryReport();

}  // namespace vorn::target
