// The kind codes of a Value. They are part of the script language: VARTYPE
// returns them and the VAR_* constants name them, so the numbers never change.
#pragma once
#include <cstdint>

namespace vorn {

enum class Kind : uint16_t {
  Empty = 0,
  Null = 1,
  SmallInt = 2,   // 16-bit signed
  Integer = 3,    // 32-bit signed
  Single = 4,     // 32-bit float
  Double = 5,     // 64-bit float: every literal and every arithmetic result
  Currency = 6,   // 64-bit integer scaled by 10,000
  Date = 7,       // OLE date: days since 1899-12-30 as a double
  OleStr = 8,     // COM string; behaves exactly like UStr
  Dispatch = 9,   // COM object; NOTHING is Dispatch with a null reference
  Error = 10,     // COM error code (a missing optional argument)
  Boolean = 11,   // 16-bit word: the engine stores 1/0, COM may bring -1
  Variant = 12,   // only as the element kind of an array
  Unknown = 13,   // COM interface
  SByte = 16,
  Byte = 17,
  Word = 18,
  DWord = 19,
  Int64 = 20,
  AStr = 256,     // byte string in the system ANSI code page
  UStr = 258,     // UTF-16 string
};

// Added to the element kind for an array value: an array of Values is 8204.
constexpr uint16_t kArrayFlag = 0x2000;

constexpr uint16_t code(Kind kind) { return static_cast<uint16_t>(kind); }

}  // namespace vorn
