// The log window's display buffer: the line limit and when the memo is
// rebuilt instead of appended to.
#include <gtest/gtest.h>
#include <string>
#include "ui/display_buffer.h"

namespace vorn::ui {
namespace {

Text num(int i) { return fromUtf8(std::to_string(i)); }

struct RebuildCase {
  int limit;
  int rebuildAt;  // the print that rebuilds the memo
};

class MemoRebuildTest : public ::testing::TestWithParam<RebuildCase> {};

TEST_P(MemoRebuildTest, MemoGrowsByATenthThenDropsToTheLimit) {
  const RebuildCase& c = GetParam();
  DisplayBuffer buffer;
  buffer.setLimit(c.limit);
  for (int i = 1; i < c.rebuildAt; ++i) {
    buffer.append(num(i));
    MemoUpdate update = buffer.takeUpdate();
    ASSERT_FALSE(update.replace) << "print " << i;
    EXPECT_EQ(update.text, num(i) + u"\r\n");
  }
  EXPECT_EQ(buffer.memoLines(), size_t(c.rebuildAt - 1));
  buffer.append(num(c.rebuildAt));
  MemoUpdate update = buffer.takeUpdate();
  ASSERT_TRUE(update.replace);
  Text expected;
  for (int i = c.rebuildAt - c.limit + 1; i <= c.rebuildAt; ++i) expected += num(i) + u"\r\n";
  EXPECT_EQ(update.text, expected);
  EXPECT_EQ(buffer.memoLines(), size_t(c.limit));
  EXPECT_EQ(buffer.lines().size(), size_t(c.limit));
}

INSTANTIATE_TEST_SUITE_P(Limits, MemoRebuildTest,
                         ::testing::Values(RebuildCase{100, 111}, RebuildCase{1, 2},
                                           RebuildCase{10, 12}, RebuildCase{2000, 2201}));

// Updates collect until the window applies them; a rebuild in between
// supersedes the appends before it.
TEST(DisplayBuffer, PendingUpdatesBatch) {
  DisplayBuffer buffer;
  buffer.setLimit(2);
  buffer.append(u"a");
  buffer.append(u"b");
  EXPECT_TRUE(buffer.updatePending());
  MemoUpdate first = buffer.takeUpdate();
  EXPECT_FALSE(first.replace);
  EXPECT_EQ(first.text, u"a\r\nb\r\n");
  EXPECT_FALSE(buffer.updatePending());
  buffer.append(u"c");
  buffer.append(u"d");  // the fourth line passes 2 + 0: rebuilt
  MemoUpdate second = buffer.takeUpdate();
  EXPECT_TRUE(second.replace);
  EXPECT_EQ(second.text, u"c\r\nd\r\n");
}

TEST(DisplayBuffer, RunStartClearsUnlessKept) {
  DisplayBuffer buffer;
  buffer.append(u"a");
  (void)buffer.takeUpdate();
  buffer.startRun(true);
  EXPECT_FALSE(buffer.updatePending());
  EXPECT_EQ(buffer.lines().size(), 1u);
  buffer.startRun(false);
  MemoUpdate update = buffer.takeUpdate();
  EXPECT_TRUE(update.replace);
  EXPECT_EQ(update.text, u"");
  EXPECT_TRUE(buffer.lines().empty());
  EXPECT_EQ(buffer.memoLines(), 0u);
}

}  // namespace
}  // namespace vorn::ui
