// The host build: declarations are read as on Windows, but no DLL can run.
#include "builtins/dll/dll_call.h"
#include "builtins/dll/dll_plan.h"

namespace vorn::dll {

Status callDllFunction(TextView declaration, std::span<const Text> argumentTexts,
                       std::span<const Value> argumentValues, DllCallHost& host, Value& result) {
  result = Value();
  auto plan = dllPlanFor(declaration);
  if (plan->error) return Status::failure(dllMessage(*plan->error, plan->errorDetail));
  return Status::failure(dllMessage(DllMessage::NeedsWindows, plan->name));
}

void beginDllRun() {}
void endDllRun() {}

}  // namespace vorn::dll
