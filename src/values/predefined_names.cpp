// One lookup over the constant table and the system variables.
#include "values/predefined_names.h"

namespace vorn {

std::optional<PredefinedName> findPredefinedName(TextView name) {
  // Constants are searched first and the first match decides. nullopt means neither table knows
  // the name.
  if (auto id = findConstant(name)) return PredefinedName::constant(*id);
  if (auto id = findSystemVariable(name)) return PredefinedName::systemVariable(*id);
  return std::nullopt;
}

Value readPredefinedName(PredefinedName name, const RunState& runState) {
  // The source recorded at find time picks the table. Only system variables depend on runState.
  if (name.isConstant()) return constantValue(name.constantId());
  return readSystemVariable(name.systemVariableId(), runState);
}

bool isPredefinedName(TextView name) { return findPredefinedName(name).has_value(); }

}  // namespace vorn
