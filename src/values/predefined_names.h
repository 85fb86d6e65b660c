// The predefined names a script reads without declaring them: the constant
// table (values/constants_table.h) and the system variables
// (values/system_variables.h). This is what the evaluator asks once local
// variables, TRUE/FALSE, globals and hash tables have not matched a name.
//
// Find once per evaluator site, read at every evaluation: finding costs a
// table search and no system call; reading a constant costs nothing, reading
// a system variable asks the system (or the run state) for that one value.
#pragma once
#include <cstdint>
#include <optional>
#include "values/constants_table.h"
#include "values/run_state.h"
#include "values/system_variables.h"

namespace vorn {

class PredefinedName {
 public:
  static PredefinedName constant(ConstantId id) { return PredefinedName(Source::Constant, id); }
  static PredefinedName systemVariable(SystemVariableId id) {
    return PredefinedName(Source::SystemVariable, id);
  }
  bool isConstant() const { return source_ == Source::Constant; }
  bool isSystemVariable() const { return source_ == Source::SystemVariable; }
  ConstantId constantId() const { return index_; }
  SystemVariableId systemVariableId() const { return static_cast<SystemVariableId>(index_); }
  bool operator==(const PredefinedName&) const = default;

 private:
  enum class Source : uint8_t { Constant, SystemVariable };
  PredefinedName(Source source, uint16_t index) : source_(source), index_(index) {}
  Source source_;
  uint16_t index_;
};

// Numeric names before text names, as the language looks them up; the two
// sets share no name. ASCII letters compare without regard to case.
std::optional<PredefinedName> findPredefinedName(TextView name);

// A constant as a Double; a system variable as readSystemVariable gives it.
Value readPredefinedName(PredefinedName name, const RunState& runState);

// True for every predefined name. Such names are reserved words: this is the
// predefined check the declaration checks take (values/declarations.h).
bool isPredefinedName(TextView name);

}  // namespace vorn
