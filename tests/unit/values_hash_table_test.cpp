// HASHTBL storage: case options, key order, sorting and removal.
#include <gtest/gtest.h>
#include "values/hash_table.h"

namespace vorn {
namespace {

std::vector<Text> keysOf(HashTable& table) {
  std::vector<Text> keys;
  for (size_t i = 0; i < table.size(); ++i) keys.push_back(table.keyAt(i));
  return keys;
}

TEST(HashTable, CaseOptionTable) {
  struct Case { bool caseCare; const char16_t* lookup; bool found; } cases[] = {
      {false, u"a", true}, {false, u"A", true}, {true, u"a", true}, {true, u"A", false},
  };
  for (const auto& c : cases) {
    HashTable table(c.caseCare);
    table.put(u"a", Value::number(1));
    EXPECT_EQ(table.contains(c.lookup), c.found) << c.caseCare << toUtf8(c.lookup);
  }
}

TEST(HashTable, KeyListKeepsFirstSpellingAndInsertionOrder) {
  HashTable table;
  table.put(u"b", Value::number(1));
  table.put(u"a", Value::number(2));
  table.put(u"B", Value::number(3));  // replaces "b", keeps its spelling and place
  EXPECT_EQ(keysOf(table), (std::vector<Text>{u"b", u"a"}));
  EXPECT_EQ(table.valueAt(0).realPayload(), 3);
}

TEST(HashTable, SortedPositionsFollowEveryWrite) {
  HashTable table(false, true);
  table.put(u"b", Value::number(1));
  table.put(u"a", Value::number(2));
  EXPECT_EQ(table.keyAt(0), u"a");
  table.put(u"0", Value::number(3));
  EXPECT_EQ(table.keyAt(0), u"0");
  EXPECT_EQ(table.valueAt(0).realPayload(), 3);
  ASSERT_TRUE(table.remove(u"0"));
  EXPECT_EQ(table.keyAt(0), u"a");
}

TEST(HashTable, EqualSortKeysKeepInsertionOrder) {
  // Case-care keys that sort equal only by the locale on Windows ("x" and
  // "x\u00ad" with a soft hyphen) and identical-looking ones on the host
  // still come out in insertion order, whatever was sorted before.
  HashTable table(true, true);
  table.put(u"x\u00ad", Value::number(1));
  table.put(u"x", Value::number(2));
  table.put(u"w", Value::number(3));
  std::vector<Text> keys = keysOf(table);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0], u"w");
  // Sorting again must not change a sorted list.
  table.put(u"w", Value::number(4));
  EXPECT_EQ(keysOf(table), keys);
}

TEST(HashTable, UnsortedTableKeepsInsertionOrder) {
  HashTable table;
  for (auto key : {u"z", u"m", u"a"}) table.put(key, Value());
  EXPECT_EQ(keysOf(table), (std::vector<Text>{u"z", u"m", u"a"}));
}

TEST(HashTable, RemovalTakesTheFoldedKeyFromTheList) {
  HashTable table;
  table.put(u"Key", Value::number(1));
  table.put(u"other", Value::number(2));
  EXPECT_TRUE(table.remove(u"KEY"));
  EXPECT_FALSE(table.remove(u"KEY"));
  EXPECT_EQ(keysOf(table), (std::vector<Text>{u"other"}));
  EXPECT_EQ(table.find(u"key"), nullptr);
  table.clear();
  EXPECT_EQ(table.size(), 0u);
}

}  // namespace
}  // namespace vorn
