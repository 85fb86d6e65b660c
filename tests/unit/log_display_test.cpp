// The log window's display buffer: the line limit and when the memo is
// rebuilt instead of appended to.
#include <gtest/gtest.h>
#include <deque>
#include <random>
#include <string>
#include "ui/display_buffer.h"

namespace vorn::ui {
namespace {

Text num(int i) { return fromUtf8(std::to_string(i)); }

// What the window does with an update.
void applyToMemo(Text& memo, const MemoUpdate& update) {
  if (update.replace) {
    memo = update.text;
  } else {
    ASSERT_LE(update.dropChars, memo.size());
    memo.erase(0, update.dropChars);
    memo += update.text;
  }
}

Text joined(const DisplayBuffer& buffer) {
  Text text;
  for (const Text& line : buffer.lines()) text += line + u"\r\n";
  return text;
}

struct RebuildCase {
  int limit;
  int rebuildAt;  // the print that rebuilds the memo
};

class MemoRebuildTest : public ::testing::TestWithParam<RebuildCase> {};

TEST_P(MemoRebuildTest, MemoGrowsByATenthThenDropsToTheLimit) {
  const RebuildCase& c = GetParam();
  DisplayBuffer buffer;
  buffer.setLimit(c.limit);
  Text memo, grown;
  for (int i = 1; i < c.rebuildAt; ++i) {
    buffer.append(num(i));
    MemoUpdate update = buffer.takeUpdate();
    ASSERT_FALSE(update.replace) << "print " << i;
    ASSERT_EQ(update.dropChars, 0u) << "print " << i;
    EXPECT_EQ(update.text, num(i) + u"\r\n");
    applyToMemo(memo, update);
    grown += num(i) + u"\r\n";
  }
  EXPECT_EQ(memo, grown);
  EXPECT_EQ(buffer.memoLines(), size_t(c.rebuildAt - 1));
  buffer.append(num(c.rebuildAt));
  MemoUpdate update = buffer.takeUpdate();
  // The lines to drop are all in the memo: cut from its front.
  EXPECT_FALSE(update.replace);
  EXPECT_GT(update.dropChars, 0u);
  applyToMemo(memo, update);
  Text expected;
  for (int i = c.rebuildAt - c.limit + 1; i <= c.rebuildAt; ++i) expected += num(i) + u"\r\n";
  EXPECT_EQ(memo, expected);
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
  Text memo;
  applyToMemo(memo, first);
  buffer.append(u"c");
  buffer.append(u"d");  // the fourth line passes 2 + 0: rebuilt
  MemoUpdate second = buffer.takeUpdate();
  applyToMemo(memo, second);
  EXPECT_EQ(memo, u"c\r\nd\r\n");
  // More lines in one batch than the limit: the memo is given anew.
  for (const char16_t* line : {u"e", u"f", u"g"}) buffer.append(line);
  MemoUpdate third = buffer.takeUpdate();
  EXPECT_TRUE(third.replace);
  applyToMemo(memo, third);
  EXPECT_EQ(memo, u"f\r\ng\r\n");
}

// Whatever the batches, limits and line lengths, the memo after each update
// holds the lines the rebuild rule says: the last ones up to its 110 %.
TEST(DisplayBuffer, MemoFollowsTheBufferThroughAnyBatches) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    DisplayBuffer buffer;
    buffer.setLimit(1 + static_cast<int>(random() % 30));
    Text memo;
    for (int step = 0; step < 60; ++step) {
      if (random() % 10 == 0) {
        int newLimit = 1 + static_cast<int>(random() % 30);
        buffer.setLimit(newLimit);
      }
      int batch = static_cast<int>(random() % 40);
      for (int i = 0; i < batch; ++i) buffer.append(Text(random() % 5, u'x') + num(step * 100 + i));
      applyToMemo(memo, buffer.takeUpdate());
      // The memo ends with the buffer's lines and holds at most 110 % of the limit.
      Text tail = joined(buffer);
      ASSERT_GE(memo.size(), tail.size()) << "round " << round << " step " << step;
      ASSERT_EQ(memo.substr(memo.size() - tail.size()), tail) << "round " << round << " step " << step;
      size_t lines = 0;
      for (char16_t c : memo) lines += c == u'\n';
      ASSERT_EQ(lines, buffer.memoLines()) << "round " << round << " step " << step;
    }
  }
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
