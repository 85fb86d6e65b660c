// `memory`: logs the program's committed private memory and commit charge
// (KB) and how many lone
// committed pages it holds, so a test sees a remote block left behind.
#pragma once
#include <windows.h>
#include <string>

namespace vorn::target {

std::string memoryReport();

}  // namespace vorn::target
