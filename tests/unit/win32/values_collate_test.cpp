// HASH_SORT orders keys as the Windows locale does.
#include <gtest/gtest.h>
#include "platform/collate.h"
#include "values/hash_table.h"

namespace vorn {
namespace {

TEST(LocaleSort, FollowsTheSystemOrder) {
  // Case is ignored (a before B), coop sorts before co-op, and digits compare as characters, so 10
  // sorts before 2.
  struct Case { const char16_t* a; const char16_t* b; } before[] = {
      {u"a", u"B"}, {u"coop", u"co-op"}, {u"10", u"2"},
  };
  for (const auto& c : before) EXPECT_LT(platform::compareLocale(c.a, c.b), 0) << toUtf8(c.a);
  EXPECT_EQ(platform::compareLocale(u"x\u00ad", u"x"), 0);  // a soft hyphen is ignored
}

TEST(LocaleSort, EqualKeysKeepInsertionOrder) {
  // x with a soft hyphen and plain x compare equal, so they keep the order they were put in, while
  // a and B sort ahead of both.
  HashTable table(true, true);
  table.put(u"x\u00ad", Value::number(1));
  table.put(u"B", Value::number(2));
  table.put(u"x", Value::number(3));
  table.put(u"a", Value::number(4));
  const char16_t* expected[] = {u"a", u"B", u"x\u00ad", u"x"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(table.keyAt(i), expected[i]) << i;
}

}  // namespace
}  // namespace vorn
