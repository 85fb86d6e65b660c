// Hot-key tables and the "key,modifier" setting value.
#include <gtest/gtest.h>
#include <set>
#include "settings/hot_key_table.h"

namespace vorn::settings {
namespace {

// Spot checks against the stored indexes: a shifted row would move every
// user's hot keys.
TEST(HotKeyTable, IndexesTable) {
  // Each case pins one stored index to its display name and virtual key. A row inserted or removed
  // in the table would shift every later index and fail these checks.
  struct Case { int index; const char16_t* name; unsigned virtualKey; };
  const Case cases[] = {
      {0, u"SPACE", 32},    {1, u"F1", 112},   {8, u"F12", 123},  {9, u"\u2191", 38},
      {12, u"\u2190", 37},  {13, u"Q", 81},    {14, u"W", 87},    {21, u"End", 35},
      {22, u"Home", 36},    {23, u"F5", 116},  {26, u"F8", 119},  {27, u"T", 84},
      {44, u"M", 77},       {45, u"1", 49},    {53, u"9", 57},    {54, u"0", 48},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(kHotKeyKeys[c.index].name), c.name) << c.index;
    EXPECT_EQ(kHotKeyKeys[c.index].virtualKey, c.virtualKey) << c.index;
  }
  // A set keeps one copy of each virtual key, so its size falls short of the table's size exactly
  // when some key is listed under two indexes. That would make two stored settings mean the same
  // key.
  std::set<unsigned> keys;
  for (const auto& key : kHotKeyKeys) keys.insert(key.virtualKey);
  EXPECT_EQ(keys.size(), kHotKeyKeys.size()) << "a virtual key appears twice";
}

// Rows are checked by their combined flags, so index 3 must carry Shift and Control together, not
// either alone.
TEST(HotKeyTable, ModifiersTable) {
  struct Case { int index; const char16_t* name; unsigned flags; };
  const Case cases[] = {
      {0, u"CTRL", kModControl},
      {1, u"WIN", kModWin},
      {2, u"ALT", kModAlt},
      {3, u"SHIFT+CTRL", kModShift | kModControl},
      {4, u"SHIFT+ALT", kModShift | kModAlt},
      {5, u"CTRL+ALT", kModControl | kModAlt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(kHotKeyModifiers[c.index].name), c.name);
    EXPECT_EQ(kHotKeyModifiers[c.index].flags, c.flags);
  }
  // RegisterHotKey's values.
  EXPECT_EQ(kModAlt, 1u);
  EXPECT_EQ(kModControl, 2u);
  EXPECT_EQ(kModShift, 4u);
  EXPECT_EQ(kModWin, 8u);
}

// Each half of the value falls back on its own to the matching half of the given fallback, here
// the stop key's {2, 2}. "5,y" keeps key 5 and takes modifier 2. "1.5,3" loses the key but keeps
// modifier 3. Fields after the second are ignored. Out-of-table numbers such as 99 and -1 are kept
// as read.
TEST(HotKeyTable, ParseTable) {
  const HotKey stop = kStopHotKey.fallback;
  struct Case { const char16_t* value; HotKey expected; };
  const Case cases[] = {
      {u"5,3", {5, 3}},
      {u" 5 , 3 ", {5, 3}},
      {u"5 3", {5, 3}},
      {u"", {2, 2}},          // unreadable: Alt+F2 for the stop key
      {u"5", {5, 2}},
      {u",3", {2, 3}},
      {u"x,y", {2, 2}},
      {u"5,y", {5, 2}},
      {u"1.5,3", {2, 3}},
      {u"99,3", {99, 3}},     // kept, and left unregistered
      {u"-1,3", {-1, 3}},
      {u"5,3,7", {5, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseHotKey(c.value, stop), c.expected) << toUtf8(c.value);
}

// The cases bound inRange to key indexes 0 to 54 and modifier indexes 0 to 5. virtualKey gives 0
// for an index past the key table, and index 1 gives F1's 112 from the table above.
TEST(HotKeyTable, RangeAndMapping) {
  EXPECT_TRUE((HotKey{54, 5}).inRange());
  EXPECT_FALSE((HotKey{55, 0}).inRange());
  EXPECT_FALSE((HotKey{0, 6}).inRange());
  EXPECT_FALSE((HotKey{-1, 0}).inRange());
  EXPECT_EQ((HotKey{55, 0}).virtualKey(), 0u);
  EXPECT_EQ((HotKey{1, 2}).virtualKey(), 112u);
  // Modifier index 2 is the ALT row and index 5 the CTRL+ALT row, so their flags are those rows'
  // flags.
  EXPECT_EQ((HotKey{1, 2}).modifierFlags(), kModAlt);
  EXPECT_EQ((HotKey{14, 5}).modifierFlags(), kModControl | kModAlt);
}

// Each fallback is checked both ways: formatting it gives the stored text, and parsing that text
// against a {0, 0} fallback gives the same value back. So format and parse agree for every
// default.
TEST(HotKeyTable, SettingsAndTheirFallbacks) {
  struct Case { HotKeySetting setting; const char16_t* key; const char16_t* text; };
  const Case cases[] = {
      {kPlayHotKey, u"PlayHotKey", u"1,2"},
      {kStopHotKey, u"StopHotKey", u"2,2"},
      {kRecHotKey, u"RecHotKey", u"3,2"},
      {kTrayHotKey, u"TrayHotKey", u"14,5"},
      {kLaunchMenuHotKey, u"LunchMenuHotKey", u"14,0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(c.setting.key), c.key);
    EXPECT_EQ(formatHotKey(c.setting.fallback), c.text) << toUtf8(c.key);
    EXPECT_EQ(parseHotKey(c.text, {0, 0}), c.setting.fallback) << toUtf8(c.key);
  }
}

}  // namespace
}  // namespace vorn::settings
