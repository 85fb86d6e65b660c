// Lookup of built-in names, and the table's invariants, checked when this
// file compiles.
#include "builtins/builtin_table.h"
#include "source/script_scanner.h"
#include "values/name_table.h"

namespace vorn::builtins {

namespace {

static_assert(kBuiltinCount == 135, "the language has 135 built-in functions");
static_assert(rowProblem(kBuiltinRows) == nullptr, "a row of builtin_list.h breaks the table's rules");

// Identifiers 0-11 and 88-91 form the numeric group, fixed by compiled
// scripts: the group column must agree.
constexpr bool numericGroupInPlace() {
  for (size_t id = 0; id < kBuiltinCount; ++id) {
    bool numeric = id <= 11 || (id >= 88 && id <= 91);
    if ((kBuiltinRows[id].group == Group::Numeric) != numeric) return false;
  }
  return true;
}
static_assert(numericGroupInPlace(), "the numeric group is identifiers 0-11 and 88-91");
static_assert(indexOf(BuiltinId::Iegetframe) == 134 && indexOf(BuiltinId::Xlgetdata) == 103,
              "identifiers are row positions");

// Built once; read-only afterwards, so script threads share it freely.
const NameTable& nameTable() {
  static const NameTable table = [] {
    NameTable names(NameCase::Folded);
    for (const BuiltinRow& row : kBuiltinRows) names.add(row.name);
    return names;
  }();
  return table;
}

}  // namespace

int32_t findBuiltin(TextView name) { return nameTable().find(name); }

int32_t findBuiltinForCall(TextView callName) {
  return findBuiltin(withoutGlobalPrefix(callName));
}

}  // namespace vorn::builtins
