// Finding, putting and removing settings in the lines of an INI text.
#include <gtest/gtest.h>
#include "settings/settings_lines.h"

namespace vorn::settings {
namespace {

// Lines written with "|" between them, so each case reads as the file does.
Lines linesOf(TextView joined) {
  Lines lines;
  if (joined.empty()) return lines;
  size_t start = 0;
  for (;;) {
    size_t bar = joined.find(u'|', start);
    lines.emplace_back(joined.substr(start, bar == TextView::npos ? bar : bar - start));
    if (bar == TextView::npos) return lines;
    start = bar + 1;
  }
}

Text joined(const Lines& lines) {
  Text out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? u"|" : u"") + lines[i];
  return out;
}

TEST(SettingsLines, FindTable) {
  struct Case { const char16_t* text; const char16_t* section; const char16_t* key; const char16_t* value; };
  const Case cases[] = {
      {u"[SET]|Position=10,20", u"SET", u"Position", u"10,20"},
      {u"[set]|position=10,20", u"SET", u"POSITION", u"10,20"},       // case-insensitive
      {u"  [ SET ]  |  Position  =  10 , 20  ", u"SET", u"Position", u"10 , 20"},  // trimmed
      {u"[SET]|Position=1|Position=2", u"SET", u"Position", u"1"},    // first wins
      {u"[A]|K=a|[B]|K=b", u"B", u"K", u"b"},
      {u"[A]|K=a|[B]|X=b", u"B", u"K", u""},                          // section ends at [B]
      {u"[B]|X=b|[A]|K=a", u"B", u"K", u""},
      {u"K=top|[A]|X=1", u"A", u"K", u""},                            // before any section
      {u"[A]|X=1|[B]|Y=2|[A]|K=again", u"A", u"K", u"again"},        // repeated section
      {u"[SET]|Path=\"C:\\a b\"", u"SET", u"Path", u"C:\\a b"},      // one pair of quotes
      {u"[SET]|Path=\"\"x\"\"", u"SET", u"Path", u"\"x\""},
      {u"[SET]|Path=\"x", u"SET", u"Path", u"\"x"},
      {u"[SET]|Path=\"", u"SET", u"Path", u"\""},
      {u"[SET]|Eq=a=b", u"SET", u"Eq", u"a=b"},                        // first "=" splits
      {u"[SET]||  |Key=v", u"SET", u"Key", u"v"},                      // blank lines skipped
      {u"[SET]|comment|Key=v", u"SET", u"", u""},                      // line without "=" has the empty key
      {u"", u"SET", u"Key", u""},
      {u"[SET", u"SET", u"Key", u""},
      {u"[\u8A2D\u5B9A]|\u30AD\u30FC=\u5024", u"\u8A2D\u5B9A", u"\u30AD\u30FC", u"\u5024"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(findSetting(linesOf(c.text), c.section, c.key), c.value)
        << toUtf8(c.text) << " / " << toUtf8(c.key);
}

TEST(SettingsLines, PutTable) {
  struct Case { const char16_t* before; const char16_t* section; const char16_t* key; const char16_t* value; const char16_t* after; };
  const Case cases[] = {
      // Replacing keeps the position, writes the key as given, trimmed.
      {u"[SET]|a=1|b=2", u"SET", u" B ", u"9", u"[SET]|a=1|B=9"},
      {u"[SET]|  b = 2  |b=3", u"set", u"b", u"9", u"[SET]|b=9|b=3"},
      // New section: header and line at the end, no blank line added.
      {u"", u"SET", u"k", u"v", u"[SET]|k=v"},
      {u"[A]|x=1", u" SET ", u"k", u"v", u"[A]|x=1|[SET]|k=v"},
      // Missing key goes after the section's last entry, before up to three
      // blank lines that precede the next header.
      {u"[A]|x=1|[B]", u"A", u"k", u"v", u"[A]|x=1|k=v|[B]"},
      {u"[A]|x=1||[B]", u"A", u"k", u"v", u"[A]|x=1|k=v||[B]"},
      {u"[A]|x=1|||[B]", u"A", u"k", u"v", u"[A]|x=1|k=v|||[B]"},
      {u"[A]|x=1||||[B]", u"A", u"k", u"v", u"[A]|x=1|k=v||||[B]"},
      {u"[A]|x=1|||||[B]", u"A", u"k", u"v", u"[A]|x=1||k=v||||[B]"},
      {u"[A]|x=1||||||[B]", u"A", u"k", u"v", u"[A]|x=1|||k=v||||[B]"},
      // The last section: the end of the text acts as the next header.
      {u"[A]|x=1", u"A", u"k", u"v", u"[A]|x=1|k=v"},
      {u"[A]|x=1|", u"A", u"k", u"v", u"[A]|x=1|k=v|"},
      {u"[A]|x=1||", u"A", u"k", u"v", u"[A]|x=1|k=v||"},
      {u"[A]|x=1|||", u"A", u"k", u"v", u"[A]|x=1|k=v|||"},
      {u"[A]|x=1||||", u"A", u"k", u"v", u"[A]|x=1||k=v|||"},
      {u"[A]|x=1|||||", u"A", u"k", u"v", u"[A]|x=1|||k=v|||"},
      // Blank lines with white space count as blank; a section of blanks only
      // gets the key right after its header.
      {u"[A]|x=1| \t |[B]", u"A", u"k", u"v", u"[A]|x=1|k=v| \t |[B]"},
      {u"[A]|||[B]", u"A", u"k", u"v", u"[A]|k=v|||[B]"},
      {u"[A]|x=1|;note||[B]", u"A", u"k", u"v", u"[A]|x=1|;note|k=v||[B]"},
      // A repeated section: the key goes into the first one.
      {u"[A]|x=1|[B]|[A]|y=2", u"A", u"k", u"v", u"[A]|x=1|k=v|[B]|[A]|y=2"},
  };
  for (const auto& c : cases) {
    Lines lines = linesOf(c.before);
    EXPECT_TRUE(putSetting(lines, c.section, c.key, c.value)) << toUtf8(c.before);
    EXPECT_EQ(joined(lines), c.after) << toUtf8(c.before);
  }
}

TEST(SettingsLines, PutOfTheSameLineChangesNothing) {
  Lines lines = linesOf(u"[A]|k=v");
  EXPECT_FALSE(putSetting(lines, u"A", u"k", u"v"));
}

TEST(SettingsLines, PutThenFindRoundTrips) {
  Lines lines;
  putSetting(lines, u"SET", u"SetFile", u"\"C:\\x y\\a.vrn\"");
  putSetting(lines, u"SET", u"Empty", u"");
  EXPECT_EQ(findSetting(lines, u"SET", u"SetFile"), u"C:\\x y\\a.vrn");
  EXPECT_EQ(findSetting(lines, u"SET", u"Empty"), u"");
}

TEST(SettingsLines, RemoveSettingTable) {
  struct Case { const char16_t* before; const char16_t* section; const char16_t* key; bool removed; const char16_t* after; };
  const Case cases[] = {
      {u"[A]|k=1|j=2", u"A", u"K", true, u"[A]|j=2"},
      {u"[A]|k=1|k=2", u"A", u"k", true, u"[A]|k=2"},  // one key only
      {u"[A]|j=1|[B]|k=2", u"A", u"k", false, u"[A]|j=1|[B]|k=2"},
      {u"", u"A", u"k", false, u""},
  };
  for (const auto& c : cases) {
    Lines lines = linesOf(c.before);
    EXPECT_EQ(removeSetting(lines, c.section, c.key), c.removed) << toUtf8(c.before);
    EXPECT_EQ(joined(lines), c.after) << toUtf8(c.before);
  }
}

TEST(SettingsLines, RemoveSectionTable) {
  struct Case { const char16_t* before; const char16_t* section; bool removed; const char16_t* after; };
  const Case cases[] = {
      // Blank lines stay; the next header ends the section.
      {u"[A]|x=1||y=2||[B]|z=3", u"a", true, u"||[B]|z=3"},
      {u"[B]|z=3|[A]|x=1|;c|", u"A", true, u"[B]|z=3|"},
      {u"[A]|x=1|[B]|z=3|[A]|y=2", u"A", true, u"[B]|z=3"},  // every occurrence
      {u"[B]|z=3", u"A", false, u"[B]|z=3"},
  };
  for (const auto& c : cases) {
    Lines lines = linesOf(c.before);
    EXPECT_EQ(removeSection(lines, c.section), c.removed) << toUtf8(c.before);
    EXPECT_EQ(joined(lines), c.after) << toUtf8(c.before);
  }
}

TEST(SettingsLines, StorableTable) {
  struct Case { Text section; Text key; Text value; bool storable; };
  const Case cases[] = {
      {u"SET", u"Key", u"a=b \"c\" [d]", true},
      {u"SET", u"Key", u"a\rb", false},       // would split into two lines
      {u"SET", u"Key", u"a\nb", false},
      {u"S\r[X]", u"Key", u"v", false},
      {u"SET", u"Ke\ny", u"v", false},
      {u"SET", u"K\0y"_t, u"v", false},
      {u"SET", u"a=b", u"v", false},          // could never be found again
      {u"SET", u"[x", u"y]", false},          // "[x=y]" reads as a header
      {u"SET", u"", u"v", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isStorableSetting(c.section, c.key, c.value), c.storable)
        << toUtf8(c.key) << "=" << toUtf8(c.value);
}

}  // namespace
}  // namespace vorn::settings
