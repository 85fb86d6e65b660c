// The program's families. Each family keeps its rows and run hooks in its
// own folder and adds one line here: the core is a static library, so a
// family file nothing refers to would never be linked in.
#include "builtins/families.h"
#include "builtins/controls/control_text_family.h"
#include "builtins/controls/item_functions.h"
#include "builtins/dialogs/dialogs_family.h"
#include "builtins/com/com_family.h"
#include "builtins/com/event_family.h"
#include "builtins/dll/dll_call.h"
#include "builtins/files/file_functions.h"
#include "builtins/log_window/log_window_functions.h"
#include "builtins/strings/string_functions.h"
#include "builtins/process/process_functions.h"
#include "builtins/threads/thread_functions.h"
#include "builtins/windows/window_family.h"
#include "builtins/input/input_family.h"
#include "builtins/images/image_family.h"

namespace vorn::builtins {

std::span<const FamilyDescriptor> programFamilies() {
  static const FamilyDescriptor families[] = {
      kExcelFamily,
      files::kFileFamily,
      kLogWindowFamily,
      strings::kStringFamily,
      kMathFamily,
      process::kProcessFamily,
      windows::kWindowFamily,
      input::kInputFamily,
      images::kImageFamily,
      kThreadFamily,
      dll::kDllFamily,
      controls::kControlTextFamily,
      controls::kControlsFamily,
      dialogs::kDialogFamily,
      // Sinks are disconnected before the COM family's end lets go of the
      // run's objects.
      com::kEventFamily,
      com::kComFamily,
  };
  return families;
}

void beginFamilyRuns() {
  for (const FamilyDescriptor& family : programFamilies())
    if (family.beginRun) family.beginRun();
}

void endFamilyRuns() {
  for (const FamilyDescriptor& family : programFamilies())
    if (family.endRun) family.endRun();
}

void endFamilyThreads(int32_t slot) {
  for (const FamilyDescriptor& family : programFamilies())
    if (family.endThread) family.endThread(slot);
}

}  // namespace vorn::builtins
