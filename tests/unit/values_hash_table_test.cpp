// HASHTBL storage: case options, key order, sorting and removal.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "platform/collate.h"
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

// Random puts, removals and reads against a plain list in key order: the
// index must survive growth, removed cells, reused cells and holes closed
// at positional reads.
TEST(HashTable, MixedWritesMatchAPlainKeyList) {
  for (bool caseCare : {false, true}) {
    HashTable table(caseCare);
    std::vector<std::pair<Text, double>> model;
    auto same = [&](const Text& a, const Text& b) { return NameEqual{!caseCare}(a, b); };
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 3000; };
    for (int step = 0; step < 40000; ++step) {
      uint32_t pick = next();
      Text key = fromUtf8(std::to_string(pick % 1500)) + (pick % 2 ? u"k" : u"K");
      auto it = std::find_if(model.begin(), model.end(), [&](auto& e) { return same(e.first, key); });
      if (pick % 5 == 0) {
        ASSERT_EQ(table.remove(key), it != model.end()) << step;
        if (it != model.end()) model.erase(it);
      } else if (pick % 5 == 1 && !model.empty()) {
        size_t at = pick % model.size();
        ASSERT_EQ(table.keyAt(at), model[at].first) << step;
        ASSERT_EQ(table.valueAt(at).realPayload(), model[at].second) << step;
      } else {
        table.put(key, Value::number(step));
        if (it != model.end()) it->second = step;
        else model.emplace_back(key, step);
      }
      bool listed = std::any_of(model.begin(), model.end(), [&](auto& e) { return same(e.first, key); });
      ASSERT_EQ(table.find(key) != nullptr, listed) << step;
      ASSERT_EQ(table.size(), model.size()) << step;
    }
    ASSERT_EQ(table.size(), model.size());
    for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(table.keyAt(i), model[i].first);
  }
}

TEST(HashTable, RemovingAndAddingOneKeyForeverKeepsOneEntry) {
  HashTable table;
  table.put(u"keep", Value::number(1));
  for (int i = 0; i < 100000; ++i) {
    table.put(u"x", Value::number(i));
    ASSERT_TRUE(table.remove(u"X"));
  }
  table.put(u"x", Value::number(2));
  EXPECT_EQ(keysOf(table), (std::vector<Text>{u"keep", u"x"}));
}

TEST(HashTable, CopyIsIndependent) {
  HashTable table;
  for (int i = 0; i < 100; ++i) table.put(fromUtf8(std::to_string(i)), Value::number(i));
  HashTable copy = table;
  ASSERT_TRUE(copy.remove(u"5"));
  copy.put(u"new", Value::number(-1));
  EXPECT_NE(table.find(u"5"), nullptr);
  EXPECT_EQ(table.find(u"new"), nullptr);
  EXPECT_EQ(copy.size(), 100u);
  EXPECT_EQ(copy.keyAt(99), u"new");
  EXPECT_EQ(table.keyAt(99), u"99");
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// A sorting table keeps its order between writes; it must read exactly as a
// plain full sort of the live keys (the locale's order, insertion order
// among keys it finds equal) after any mix of puts, replacements, removals
// and the closing of holes.
TEST(HashTable, SortedOrderMatchesAFullSort) {
  for (bool caseCare : {false, true}) {
    HashTable table(caseCare, true);
    struct Item {
      Text key;
      double value;
    };
    std::vector<Item> inserted;  // the live keys in insertion order
    auto same = [&](const Text& a, const Text& b) { return NameEqual{!caseCare}(a, b); };
    auto sorted = [&] {
      std::vector<Item> order = inserted;
      std::stable_sort(order.begin(), order.end(),
                       [](const Item& a, const Item& b) { return platform::compareLocale(a.key, b.key) < 0; });
      return order;
    };
    uint32_t seed = 987;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    for (int step = 0; step < 20000; ++step) {
      const uint32_t pick = next();
      // Few distinct keys, so removals and re-insertions are frequent; mixed
      // case, so case-blind tables fold some of them together.
      Text key = fromUtf8(std::to_string(pick % 1000)) + (pick & 0x10000 ? u"a" : u"A");
      auto it = std::find_if(inserted.begin(), inserted.end(), [&](const Item& i) { return same(i.key, key); });
      switch (pick % 7) {
        case 0:
        case 1:
          ASSERT_EQ(table.remove(key), it != inserted.end()) << step;
          if (it != inserted.end()) inserted.erase(it);
          break;
        case 2:
        case 3:
          if (!inserted.empty()) {
            const std::vector<Item> order = sorted();
            const size_t at = next() % order.size();
            ASSERT_EQ(table.keyAt(at), order[at].key) << step;
            ASSERT_EQ(table.valueAt(at).realPayload(), order[at].value) << step;
          }
          break;
        default:
          table.put(key, Value::number(step));
          if (it != inserted.end()) it->value = step;  // keeps its place and spelling
          else inserted.push_back({key, double(step)});
      }
      ASSERT_EQ(table.size(), inserted.size()) << step;
    }
    const std::vector<Item> order = sorted();
    for (size_t i = 0; i < order.size(); ++i) ASSERT_EQ(table.keyAt(i), order[i].key) << i;
  }
}

}  // namespace
}  // namespace vorn
