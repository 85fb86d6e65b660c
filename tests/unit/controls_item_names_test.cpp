/*
 * Tests the name handling used to find items. Captions are normalised before comparison, and
 * ItemName matches a wanted name against candidates either whole or by a shorter part. Backslash
 * paths and tab-separated multi-selection names are split into parts. A signed order argument
 * becomes an OrderNumber, which a MatchCounter then uses to pick the nth match. Each test runs a
 * table through one function and labels failures with the input via toUtf8.
 */
#include <gtest/gtest.h>
#include <limits>
#include "builtins/controls/item_names.h"

namespace vorn::builtins::controls {
namespace {

// A raw caption and the text normalizeCaption must turn it into.
struct CaptionCase {
  const char16_t* caption;
  const char16_t* normalized;
};

// Trace of the Open case: the tab and the shortcut after it go, then the trailing dots, then the
// ampersand, leaving Open. A trailing parenthesised accelerator such as (&C), (_S) or (O) is cut,
// surrounding blanks and trailing colons and dots are stripped, and a doubled ampersand also
// vanishes.
TEST(ItemNames, CaptionNormalisation) {
  const CaptionCase cases[] = {
      {u"&OK...", u"OK"},
      {u"Cancel (&C)", u"Cancel"},
      {u"Save as (_S)", u"Save as"},
      {u"Open (O)", u"Open"},
      {u"&Open...\tCtrl+O", u"Open"},
      {u"  &Name:  ", u"Name"},
      {u"Text: . :", u"Text"},
      {u"&&Co", u"Co"},
      {u"(X)", u"(X)"},        // three units ending in ")" keep the parentheses
      {u"A(&B)", u"A"},
      {u"f(x)", u"f"},
      {u"Range (1-9)", u"Range (1-9)"},  // not an accelerator suffix
      {u"&A", u"&A"},          // two units or fewer stay as they are
      {u"..", u".."},
      {u"...", u""},
      {u"", u""},
      {u"\tShortcut", u""},
  };
  for (const CaptionCase& c : cases)
    EXPECT_EQ(normalizeCaption(c.caption), Text(c.normalized)) << toUtf8(c.caption);
}

// normalized says whether the candidate is normalised as a caption before comparison; shortMatch
// lets the name match part of the candidate.
struct MatchCase {
  const char16_t* name;
  bool normalized, shortMatch;
  const char16_t* candidate;
  bool matches;
};

// Comparison ignores case and character width, so ok matches the OK caption and half-width
// katakana match full-width katakana. With shortMatch the name only has to occur inside the
// candidate, as pp does in Apple. An empty full name matches nothing.
TEST(ItemNames, NameMatch) {
  const MatchCase cases[] = {
      {u"OK", true, false, u"&OK...", true},
      {u"ok", true, false, u"&OK...", true},
      {u"Cancel", true, false, u"Cancel (&C)", true},
      {u"Open", true, false, u"&Open...\tCtrl+O", true},
      {u"Can", true, false, u"Cancel (&C)", false},
      {u"Can", true, true, u"Cancel (&C)", true},
      {u"", true, true, u"&OK...", true},  // an empty short name takes the first
      {u"", true, false, u"&OK...", false},
      {u"OK", true, false, u"ＯＫ", true},  // full-width letters by ordinary ones
      {u"ｶﾀｶﾅ", true, false, u"カタカナ", true},
      {u"OK", true, true, u"ＯＫボタン", true},
      // List entries are taken as read; the name is trimmed unless short.
      {u" Apple ", false, false, u"Apple", true},
      {u"Apple", false, false, u"  Apple  ", true},
      {u"Apple", false, false, u"&Apple", false},
      {u" Apple", false, true, u"Apple", false},
      {u"pp", false, true, u"Apple", true},
      {u"Apple", false, false, u"Apples", false},
  };
  for (const MatchCase& c : cases)
    EXPECT_EQ(ItemName(c.name, c.normalized, c.shortMatch).matches(c.candidate), c.matches)
        << toUtf8(c.name) << " / " << toUtf8(c.candidate);
}

// A path name, whether it must come back rooted, and the parts expected.
struct PathCase {
  const char16_t* name;
  bool rooted;
  std::vector<Text> parts;
};

TEST(ItemNames, Paths) {
  const PathCase cases[] = {
      {u"File\\Open", false, {u"File", u"Open"}},
      {u"\\Root\\Leaf", true, {u"Root", u"Leaf"}},
      {u"  \\Root", true, {u"Root"}},
      {u"C:\\\\Windows\\Fonts", false, {u"C:\\Windows", u"Fonts"}},
      {u"\\\\server", false, {u"\\server"}},
      {u"A\\\\\\B", false, {u"A\\", u"B"}},
      {u"A\\\\", false, {u"A\\"}},
      {u" A \\\\ B ", false, {u"A \\ B"}},
      {u"A\\\\\\\\B", false, {u"A\\\\B"}},
      {u"A\\ \\\\\\B", false, {u"A", u"\\", u"B"}},  // " " then a literal backslash: a part
      {u"A\\\\\\ \\B", false, {u"A\\", u"B"}},
      {u"A\\ \\B\\", false, {u"A", u"B"}},  // blank and empty parts go
      {u"", false, {}},
      {u"\\", true, {}},
      {u"\\ \\ \\", true, {}},
  };
  for (const PathCase& c : cases) {
    const std::optional<ItemPath> path = splitItemPath(c.name);
    // Every name in this table splits successfully; the size limit is tested separately.
    ASSERT_TRUE(path) << toUtf8(c.name);
    EXPECT_EQ(path->rooted, c.rooted) << toUtf8(c.name);
    EXPECT_EQ(path->parts, c.parts) << toUtf8(c.name);
  }
}

// Thirty-two parts fill the limit exactly. Trailing blank or empty parts still parse, but one more
// real part makes splitItemPath return nullopt.
TEST(ItemNames, PathsOfMoreThan32PartsNameNothing) {
  Text name;
  for (int i = 1; i <= 32; ++i) name += u"P\\";
  ASSERT_TRUE(splitItemPath(name));
  EXPECT_EQ(splitItemPath(name)->parts.size(), 32u);
  // Empty parts do not count towards the limit.
  EXPECT_TRUE(splitItemPath(name + u"\\\\ \\"));
  EXPECT_FALSE(splitItemPath(name + u"Q"));
  EXPECT_FALSE(splitItemPath(name + u"Q\\R\\S"));
}

// A multi-selection name, whether it is a short match, and the entries it yields.
struct EntriesCase {
  const char16_t* name;
  bool shortMatch;
  std::vector<Text> entries;
};

// Entries are split at tabs. Without shortMatch each entry is trimmed and blank ones are dropped;
// with shortMatch the spaces stay, though the empty entry between two tabs still goes.
TEST(ItemNames, MultiSelectionEntries) {
  const EntriesCase cases[] = {
      {u"Red\tBlue", false, {u"Red", u"Blue"}},
      {u" Red \t\t Blue\t", false, {u"Red", u"Blue"}},
      {u" Red \t\tBlue", true, {u" Red ", u"Blue"}},
      {u"Red", false, {u"Red"}},
      {u"\t \t", false, {}},
      {u"", false, {}},
  };
  for (const EntriesCase& c : cases) EXPECT_EQ(splitEntryNames(c.name, c.shortMatch), c.entries) << toUtf8(c.name);
}

struct OrderCase {
  int64_t number;
  int64_t nth;
  bool admitDisabled;
};

// 0 and 1 both mean the first match, positive n the nth, and negative n the -n-th with disabled
// items admitted. The lowest int64 maps to the highest, because negating it would overflow.
TEST(ItemNames, OrderNumbers) {
  const int64_t low = std::numeric_limits<int64_t>::min();
  const OrderCase cases[] = {
      {0, 1, false},
      {1, 1, false},
      {2, 2, false},
      {-1, 1, true},
      {-2, 2, true},
      {1000000000, 1000000000, false},
      {-1000000000, 1000000000, true},
      {low, std::numeric_limits<int64_t>::max(), true},
  };
  for (const OrderCase& c : cases) {
    const OrderNumber order = orderNumber(c.number);
    EXPECT_EQ(order.nth, c.nth) << c.number;
    EXPECT_EQ(order.admitDisabled, c.admitDisabled) << c.number;
  }
}

// The counter for the second match answers true only on its second take. A counter built from
// -1000000000 stays false through 10000 takes.
TEST(ItemNames, CounterTakesTheNthMatchOnly) {
  MatchCounter second(orderNumber(2));
  EXPECT_FALSE(second.take());
  EXPECT_TRUE(second.take());
  EXPECT_FALSE(second.take());
  MatchCounter far(orderNumber(-1000000000));
  for (int i = 0; i < 10000; ++i) ASSERT_FALSE(far.take());
}

}  // namespace
}  // namespace vorn::builtins::controls
