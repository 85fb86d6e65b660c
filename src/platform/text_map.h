// Locale text mapping: case, width and kana conversions as the system's
// default locale does them (LCMapString). The Windows side asks the system;
// the host side maps the ranges scripts meet in practice: Latin, Greek and
// Cyrillic case, full- and half-width ASCII and katakana, hiragana and
// katakana.
#pragma once
#include <cstdint>
#include "platform/text.h"

namespace vorn::platform {

// The LCMAP flags of the same names (the script's SC_ constants).
namespace textmap {
constexpr uint32_t kLowerCase = 0x100;
constexpr uint32_t kUpperCase = 0x200;
constexpr uint32_t kHiragana = 0x100000;
constexpr uint32_t kKatakana = 0x200000;
constexpr uint32_t kHalfWidth = 0x400000;
constexpr uint32_t kFullWidth = 0x800000;
}  // namespace textmap

// False when the system refuses the flags (out is then unspecified).
bool mapText(TextView text, uint32_t flags, Text& out);

// Upper case, one unit for one unit (the length never changes), for
// case-insensitive matching.
Text upperCaseSameLength(TextView text);

}  // namespace vorn::platform
