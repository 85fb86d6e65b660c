// The program POWERSHELL runs ("powershell"); tests name a stand-in.
#pragma once
#include "platform/text.h"

namespace vorn::builtins::process {

// Returns the previous program; an empty name restores "powershell".
Text setPowershellProgram(TextView program);

}  // namespace vorn::builtins::process
