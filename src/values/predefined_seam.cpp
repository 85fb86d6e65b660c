// Predefined names for the evaluator.
#include "values/predefined_seam.h"
#include "values/frame_names.h"
#include "values/predefined_names.h"

namespace vorn {

// Predefined names are tried before frame names, so a name found in both tables reads as the
// predefined one. On false, `out` is left as it was.
bool PredefinedNames::read(const NameReference& site, EvalContext&, Value& out) {
  if (auto name = findPredefinedName(site.name)) {
    out = readPredefinedName(*name, runState_);
    return true;
  }
  if (auto name = findFrameName(site.name)) {
    out = readFrameName(*name, frame_, runState_);
    return true;
  }
  return false;
}

}  // namespace vorn
