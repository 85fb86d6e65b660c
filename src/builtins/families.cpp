// The program's families. Each family keeps its {identifier, body} rows in
// its own folder and adds one line here: the core is a static library, so
// a family file nothing refers to would never be linked in.
#include "builtins/families.h"
#include "builtins/files/file_functions.h"
#include "builtins/log_window/log_window_functions.h"
#include "builtins/strings/string_functions.h"
#include "builtins/process/process_functions.h"
#include "builtins/threads/thread_functions.h"
#include "builtins/window_ids.h"

namespace vorn::builtins {

std::span<const FamilyTable> programFamilies() {
  static const FamilyTable families[] = {
      kExcelFunctions,
      files::kFileFunctions,
      kLogWindowFunctions,
      strings::kStringFunctions,
      kMathFunctions,
      process::kProcessFunctions,
      kWindowIdFunctions,
      kThreadFunctions,
  };
  return families;
}

}  // namespace vorn::builtins
