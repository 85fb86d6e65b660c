/*
 * Registers OLEEVENT's body as a family, with no run-start hook and endEventRun at the run's end.
 */
#include "builtins/com/event_family.h"

namespace vorn::builtins::com {

namespace {

constexpr FamilyEntry kRows[] = {
    {BuiltinId::Oleevent, oleEventBody},
};

}  // namespace

const FamilyDescriptor kEventFamily = {kRows, nullptr, endEventRun};

}  // namespace vorn::builtins::com
