// The hot-key tables and the "key,modifier" setting value.
#include "settings/hot_key_table.h"
#include <string>
#include "settings/settings.h"

namespace vorn::settings {

// The order is the stored index: never reorder or insert.
const std::array<HotKeyKey, 55> kHotKeyKeys = {{
    {u"SPACE", 32}, {u"F1", 112},     {u"F2", 113},     {u"F3", 114},     {u"F4", 115},
    {u"F9", 120},   {u"F10", 121},    {u"F11", 122},    {u"F12", 123},    {u"\u2191", 38},
    {u"\u2193", 40}, {u"\u2192", 39}, {u"\u2190", 37},  {u"Q", 81},       {u"W", 87},
    {u"E", 69},     {u"R", 82},       {u"A", 65},       {u"S", 83},       {u"D", 68},
    {u"F", 70},     {u"End", 35},     {u"Home", 36},    {u"F5", 116},     {u"F6", 117},
    {u"F7", 118},   {u"F8", 119},     {u"T", 84},       {u"Y", 89},       {u"U", 85},
    {u"I", 73},     {u"O", 79},       {u"P", 80},       {u"G", 71},       {u"H", 72},
    {u"J", 74},     {u"K", 75},       {u"L", 76},       {u"Z", 90},       {u"X", 88},
    {u"C", 67},     {u"V", 86},       {u"B", 66},       {u"N", 78},       {u"M", 77},
    {u"1", 49},     {u"2", 50},       {u"3", 51},       {u"4", 52},       {u"5", 53},
    {u"6", 54},     {u"7", 55},       {u"8", 56},       {u"9", 57},       {u"0", 48},
}};

// The order is the stored index here too: modifier 2 is ALT, which the Alt fallbacks in
// hot_key_table.h rely on; combined entries OR the single flags.
const std::array<HotKeyModifier, 6> kHotKeyModifiers = {{
    {u"CTRL", kModControl},
    {u"WIN", kModWin},
    {u"ALT", kModAlt},
    {u"SHIFT+CTRL", kModShift | kModControl},
    {u"SHIFT+ALT", kModShift | kModAlt},
    {u"CTRL+ALT", kModControl | kModAlt},
}};

// Negative indices fail as well, since a stored value such as "-1,0" parses as a valid integer.
bool HotKey::inRange() const {
  return key >= 0 && key < static_cast<int>(kHotKeyKeys.size()) && modifier >= 0 &&
         modifier < static_cast<int>(kHotKeyModifiers.size());
}

// An index out of either table makes both virtualKey and modifierFlags 0, never half a hot key.
unsigned HotKey::virtualKey() const { return inRange() ? kHotKeyKeys[key].virtualKey : 0; }

unsigned HotKey::modifierFlags() const {
  return inRange() ? kHotKeyModifiers[modifier].flags : 0;
}

// Each field is judged on its own. "x,3" takes the fallback key and modifier 3, and "7" keeps the
// fallback modifier. Fields after the second are ignored, and "99,0" is returned as is, to fail
// inRange later.
HotKey parseHotKey(TextView value, HotKey fallback) {
  std::vector<Text> fields = splitSettingFields(value);
  HotKey hotKey = fallback;
  if (fields.size() > 0 && !parseSettingInteger(fields[0], hotKey.key)) hotKey.key = fallback.key;
  if (fields.size() > 1 && !parseSettingInteger(fields[1], hotKey.modifier))
    hotKey.modifier = fallback.modifier;
  return hotKey;
}

// Writes the raw indices, so {1, 2} gives "1,2", which parseHotKey reads back unchanged.
Text formatHotKey(HotKey hotKey) {
  return fromUtf8(std::to_string(hotKey.key) + "," + std::to_string(hotKey.modifier));
}

}  // namespace vorn::settings
