#include "builtins/windows/window_family.h"
#include "builtins/windows/automation_context.h"
#include "builtins/windows/pump_step.h"
#include "builtins/windows/recent_action.h"
#include "builtins/windows/window_functions.h"
#include "builtins/windows/window_ids.h"

namespace vorn::builtins::windows {

namespace {

constexpr FamilyEntry kRows[] = {
    {BuiltinId::Idtohnd, idToHandle},
    {BuiltinId::Hndtoid, handleToId},
    {BuiltinId::Getid, getId},
    {BuiltinId::Getallwin, getAllWin},
    {BuiltinId::Status, status},
    {BuiltinId::Ctrlwin, ctrlWin},
    {BuiltinId::Acw, acw},
    {BuiltinId::Monitor, monitor},
};

// IDs start at 1 again with each run; what a thread remembered of the last
// run's windows means nothing in the next.
void beginRun() {
  resetWindowIds();
  resetAutomationContexts();
  clearRecentAction();
  clearButtonLatches();
}

}  // namespace

const FamilyDescriptor kWindowFamily = {kRows, beginRun, resetWindowIds};

}  // namespace vorn::builtins::windows
