// The commands that open and close windows (tests/target/README.md has the
// grammar). A command comes from the command line or from WM_COPYDATA.
#pragma once
#include <string_view>

namespace vorn::target {

// Logs the command, carries it out, and logs an error line when it cannot.
// `quit` posts the main thread's WM_QUIT.
bool runCommand(std::string_view text);

}  // namespace vorn::target
