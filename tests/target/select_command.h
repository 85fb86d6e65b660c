// The select command: sets the selection of a list control of the first
// controls window by message, so a test can read it back.
#pragma once
#include <string>
#include <vector>

namespace vorn::target {

// select ID INDEX...: list boxes (several indexes in a multiple-selection
// one), combo boxes and list views by 0-based index; tree views by the
// index in depth-first order. Logs nothing of its own.
bool selectCommand(const std::vector<std::string>& words);

}  // namespace vorn::target
