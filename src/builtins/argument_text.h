// Evaluated values as the texts built-ins receive: the one conversion every
// argument and list item goes through.
#pragma once
#include "platform/text.h"
#include "values/value.h"

namespace vorn::builtins {

// An argument: a Boolean is its number ("1", "0"), Null and Empty are empty,
// an error value "ERROR", an object the decimal number that identifies it
// (NOTHING is 0), anything else its standard text. An array has no text and
// gives empty text; the body has the value itself where it takes arrays.
Text argumentText(const Value& value);

// A list item: as an argument, except that Null is "NULL" and NOTHING is
// "NOTHING".
Text listItemText(const Value& value);

// Truncation toward zero, saturating at the int64 limits; NaN gives 0.
int64_t truncatedInteger(double number);

}  // namespace vorn::builtins
