// The hot keys the options offer: 55 keys and 6 modifier combinations, each
// stored in the settings file by index as "key,modifier" (e.g. "1,2" is
// Alt+F1).
#pragma once
#include <array>
#include <cstdint>
#include "platform/text.h"

namespace vorn::settings {

struct HotKeyKey {
  const char16_t* name;  // as the options dialog shows it
  uint8_t virtualKey;
};

// RegisterHotKey's modifier flags, kept here so no Windows header is needed.
enum HotKeyModifierFlag : unsigned {
  kModAlt = 0x1,
  kModControl = 0x2,
  kModShift = 0x4,
  kModWin = 0x8,
};

// Every RegisterHotKey id of the program, in one place so none collide.
enum HotKeyId : int {
  kStopHotKeyId = 9874,
  kPlayHotKeyId = 9875,
  kRecordHotKeyId = 9876,
  kTrayHotKeyId = 9877,
  kLaunchMenuHotKeyId = 9878,
};

struct HotKeyModifier {
  const char16_t* name;  // as the options dialog shows it
  unsigned flags;
};

extern const std::array<HotKeyKey, 55> kHotKeyKeys;
extern const std::array<HotKeyModifier, 6> kHotKeyModifiers;

struct HotKey {
  int key = 0;       // index into kHotKeyKeys
  int modifier = 0;  // index into kHotKeyModifiers
  bool operator==(const HotKey&) const = default;
  // An index out of range leaves the hot key unregistered.
  bool inRange() const;
  unsigned virtualKey() const;     // 0 when out of range
  unsigned modifierFlags() const;  // 0 when out of range
};

// The hot-key settings (section SET) and what a missing field stands for.
struct HotKeySetting {
  const char16_t* key;
  HotKey fallback;
};
inline constexpr HotKeySetting kPlayHotKey{u"PlayHotKey", {1, 2}};              // Alt+F1
inline constexpr HotKeySetting kStopHotKey{u"StopHotKey", {2, 2}};              // Alt+F2
inline constexpr HotKeySetting kRecHotKey{u"RecHotKey", {3, 2}};                // Alt+F3
inline constexpr HotKeySetting kTrayHotKey{u"TrayHotKey", {14, 5}};             // Ctrl+Alt+W
inline constexpr HotKeySetting kLaunchMenuHotKey{u"LunchMenuHotKey", {14, 0}};  // Ctrl+W

// Reads "key,modifier" (fields split at commas and blanks). A field that is
// missing or not an integer takes the fallback's; an integer out of range is
// kept, so the caller can leave that hot key unregistered.
HotKey parseHotKey(TextView value, HotKey fallback);
Text formatHotKey(HotKey hotKey);

}  // namespace vorn::settings
