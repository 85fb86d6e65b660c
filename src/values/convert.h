// Conversions between kinds that every other layer relies on: a Value as a
// number, a text, a truth value or an index. Each returns false when the
// kind cannot be converted (the caller reports conversionMessage()); none
// throws.
#pragma once
#include <cstdint>
#include "values/value.h"

namespace vorn {

// Empty is 0, Boolean its signed word (TRUE 1, a COM true -1), number kinds
// their value, texts and byte strings their number by the number-text
// grammar (blanks around it allowed). Null, Error, objects, arrays and texts
// that are no numbers fail.
[[nodiscard]] bool toNumber(const Value& value, double& out);

// Numbers in general form with 15 significant digits (Single with 7),
// integers exactly, Currency without trailing zeros, Boolean "True"/"False",
// Empty "", byte strings widened through the ANSI code page. A Date is
// written as its number. Null, Error, objects and arrays fail.
[[nodiscard]] bool toText(const Value& value, Text& out);

// A text Value as is, anything else through toText.
[[nodiscard]] bool toTextValue(const Value& value, Value& out);

// A byte string as is, anything else through toText narrowed to the ANSI
// code page (characters it lacks become the code page's default character).
[[nodiscard]] bool toByteString(const Value& value, Bytes& out);

// True when the number is non-zero.
[[nodiscard]] bool toTruth(const Value& value, bool& out);

// An index: the value as text, read as a number and truncated toward zero;
// an empty text counts as 0. Fails for texts that are no number (TRUE reads
// "True") and for magnitudes beyond 64 bits.
[[nodiscard]] bool toIndex(const Value& value, int64_t& out);
[[nodiscard]] bool indexFromText(TextView text, int64_t& out);
// Truncates toward zero; false for NaN and values outside int64.
[[nodiscard]] bool truncateToInt64(double value, int64_t& out);

// The name of a kind in conversion messages ("String", "Double", ...).
TextView kindName(uint16_t code);
// "Could not convert variant of type (String) into type (Double)".
Text conversionMessage(const Value& from, Kind to);

}  // namespace vorn
