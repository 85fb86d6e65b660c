// The predefined constants: the names scripts use for the option flags,
// modes and selectors of the built-ins (CLICK, F_READ, ST_TITLE, VK_RETURN,
// ...). The table is data, one row per name, sorted by name at compile time;
// the build fails on a duplicate or malformed name, so there is nothing to
// register or check at start-up and nothing to lock: script threads read it
// freely.
//
// Names compare through ASCII upper-casing, as every engine-wide name table
// does. Every constant reads as a Double, whatever the size of its number.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include "platform/text.h"
#include "values/value.h"

namespace vorn {

// ERR_VALUE: what failed lookups and COM accesses return.
constexpr double kErrValue = -999999;

struct ConstantRow {
  std::u16string_view name;  // upper case
  double value;
};

// Position of a row in the sorted table; stable for the life of the process,
// so an evaluator site may keep it.
using ConstantId = uint16_t;

std::optional<ConstantId> findConstant(TextView name);
const ConstantRow& constantRow(ConstantId id);
// The constant as a script reads it: a Double.
Value constantValue(ConstantId id);

// Every row, sorted by name.
std::span<const ConstantRow> allConstants();

}  // namespace vorn
