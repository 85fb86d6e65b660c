// The FileError of a Win32 error code, shared by the file seams.
#pragma once
#include <windows.h>
#include "platform/files.h"

namespace vorn::platform {

FileError fileErrorFromCode(DWORD code);

}  // namespace vorn::platform
