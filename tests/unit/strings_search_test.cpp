// LENGTH, COPY, POS, BETWEENSTR and REPLACE: characters (surrogate pairs
// count once), case and yen folding, occurrences from either end.
#include "strings_fixture.h"
#include "values/declare.h"

namespace vorn::testing {
namespace {

// EXPECT_EQ goes on after a mismatch and the streamed source names the row, so one table reports
// every bad row.
class StringSearch : public StringsTest {};

void runTable(StringsTest& test, std::initializer_list<CallCase> cases) {
  for (const CallCase& c : cases) EXPECT_EQ(test.call(c.call), c.expected) << c.call;
}

TEST_F(StringSearch, LengthOfTextsAndSurrogatePairs) {
  // FACE is a, one character held as a surrogate pair, and b: 3 characters for LENGTH but 4 units
  // for LENGTHS.
  setVariable(u"FACE", Value::text(u"a\U0001F600b"));
  setVariable(u"LONE", Value::text(Text(u"x") + char16_t(0xDC00)));
  // A number is measured by its shown text, so 12.5 gives 4.
  runTable(*this, {
                      {"LENGTH(\"abc\")", "3"},
                      {"LENGTH(\"\")", "0"},
                      {"LENGTH(FACE)", "3"},
                      {"LENGTHS(FACE)", "4"},
                      {"LENGTH(LONE)", "1"},  // a lone low surrogate counts as none
                      {"LENGTHS(LONE)", "2"},
                      {"LENGTH(12.5)", "4"},
                      {"LENGTH(GETDIR_FILES)", "0"},
                  });
}

TEST_F(StringSearch, LengthOfArraysAndHashTables) {
  int32_t slot = -1;
  // Bounds 2 and 4 make M 3 by 5, laid out in rows, so flat index 6 = 1*5+1 is M[1][1].
  const int64_t bounds[] = {2, 4};
  ASSERT_TRUE(declareVariable(frame, intern(u"M"), bounds, &slot).isOk());
  frame.variable(slot).arrayForWrite().at(6) = Value::text(u"hello");
  setVariable(u"LIST", makeList({Value::text(u"a"), Value::text(u"b")}));
  frame.addHashTable(u"H", false, false);
  // LENGTH gives the first remaining dimension: 3 for M and 5 for the row M[1]. M[1][1] is hello,
  // the unset M[0][0] measures 0, and M[3] passes the bound 2.
  runTable(*this, {
                      {"LENGTH(M)", "3"},
                      {"LENGTH(M[1])", "5"},
                      {"LENGTH(M[1][1])", "5"},
                      {"LENGTH(M[0][0])", "0"},
                      {"LENGTH(LIST)", "2"},
                      {"LENGTH(H)", "0"},
                      {"LENGTH(SPLIT(\"a b c\"))", "3"},
                      {"LENGTH(M[3])", "error: It exceeded array: M"},
                  });
}

TEST_F(StringSearch, Copy) {
  setVariable(u"FACE", Value::text(u"a\U0001F600b"));
  // Start counts characters from 1. A start of 0 or below reads from the first, a start past the
  // end gives empty, and the count is clipped, so 2 and 99 give bc while a count of 0 or less
  // gives empty. The largest 64-bit start and count must not overflow, and in FACE the pair is
  // character 2.
  runTable(*this, {
                      {"COPY(\"abc\", 0)", "abc"},
                      {"COPY(\"abc\", -5)", "abc"},
                      {"COPY(\"abc\", 5)", ""},
                      {"COPY(\"abc\", 2, 99)", "bc"},
                      {"COPY(\"abc\", 2, 1)", "b"},
                      {"COPY(\"abc\", 2, 0)", ""},
                      {"COPY(\"abc\", 2, -1)", ""},
                      {"COPY(\"abc\", TRUE)", "abc"},
                      {"COPY(\"abc\", 9223372036854775807, 9223372036854775807)", ""},
                      {"COPY(\"abc\", 2, 999999999999999)", "bc"},
                      {"COPY(FACE, 2, 1)", "\U0001F600"},
                      {"COPY(FACE, 3)", "b"},
                      {"COPY(\"\", 1)", ""},
                      {"COPY(\"abc\", \"x\")", "error: Definition is wrong: x"},
                  });
}

TEST_F(StringSearch, Pos) {
  // Counted in characters, the b's sit at 2 and 4, not at units 3 and 6.
  setVariable(u"FACE", Value::text(u"\U0001F600b\U0001F600b"));
  // The third argument picks the nth match: 0 acts as 1 and a negative counts from the end, so -1
  // finds 4 and -2 finds 2. Case is ignored, an empty or longer needle finds nothing, and counts
  // past either end give 0.
  runTable(*this, {
                      {"POS(\"b\", \"abcb\")", "2"},
                      {"POS(\"b\", \"abcb\", 2)", "4"},
                      {"POS(\"b\", \"abcb\", 0)", "2"},
                      {"POS(\"b\", \"abcb\", 3)", "0"},
                      {"POS(\"b\", \"abcb\", -1)", "4"},
                      {"POS(\"b\", \"abcb\", -2)", "2"},
                      {"POS(\"bc\", \"abcbc\", -1)", "4"},
                      {"POS(\"AA\", \"AAAA\", 3)", "3"},  // overlapping matches count
                      {"POS(\"AA\", \"AAAA\", -3)", "1"},
                      {"POS(\"B\", \"abc\")", "2"},
                      {"POS(\"x\", \"abc\")", "0"},
                      {"POS(\"\", \"abc\")", "0"},
                      {"POS(\"abcd\", \"abc\")", "0"},
                      {"POS(\"b\", FACE)", "2"},
                      {"POS(\"b\", FACE, -1)", "4"},
                      {"POS(\"b\", \"abcb\", 9223372036854775807)", "0"},
                      {"POS(\"b\", \"abcb\", -9223372036854775807)", "0"},
                  });
}

TEST_F(StringSearch, PosAndBetweenStrUnderSameStr) {
  // With the option on, case must match. B misses abc, only the last b of aBcb counts, a is no
  // to-text for <A>, and REPLACE keeps the capital A.
  sameStrOption = true;
  runTable(*this, {
                      {"POS(\"B\", \"abc\")", "0"},
                      {"POS(\"b\", \"aBcb\")", "4"},
                      {"BETWEENSTR(\"<A>\", \"<\", \"a\")", "<empty>"},
                      {"REPLACE(\"aAa\", \"a\", \"b\")", "bAb"},
                  });
}

TEST_F(StringSearch, YenFoldingFollowsTheLanguage) {
  // The separators are U+00A5 yen signs, not backslashes.
  setVariable(u"PATH", Value::text(u"C:\u00A5dir\u00A5x"));
  EXPECT_EQ(call("POS(\"\\\", PATH)"), "0");
  // Under Japanese the backslash matches a yen sign. PATH holds them at characters 3 and 7, which
  // are found first and, with -1, last.
  LanguageGuard japanese(Language::Japanese);
  runTable(*this, {
                      {"POS(\"\\\", PATH)", "3"},
                      {"POS(\"\\\", PATH, -1)", "7"},
                      {"BETWEENSTR(PATH, \"\\\", \"\\\")", "dir"},
                      {"REPLACE(PATH, \"\\\", \"/\")", "C:/dir/x"},
                  });
}

TEST_F(StringSearch, BetweenStr) {
  // An occurrence of 0 acts as 1 and negatives count from the end. No match gives the empty value
  // shown as <empty>, not an empty text. The from-text is found ignoring case, an empty one starts
  // at the beginning, and an empty or missing to-text runs to the end.
  runTable(*this, {
                      {"BETWEENSTR(\"<a><b>\", \"<\", \">\", 2)", "b"},
                      {"BETWEENSTR(\"<a><b>\", \"<\", \">\")", "a"},
                      {"BETWEENSTR(\"<a><b>\", \"<\", \">\", 0)", "a"},
                      {"BETWEENSTR(\"<a><b>\", \"<\", \">\", 3)", "<empty>"},
                      {"BETWEENSTR(\"<a><b>\", \"<\", \">\", -1)", "b"},
                      {"BETWEENSTR(\"<a><b>\", \"<\", \">\", -2)", "a"},
                      {"BETWEENSTR(\"xyz\", \"q\", \"z\")", "<empty>"},
                      {"BETWEENSTR(\"xyz\", \"x\", \"q\")", "<empty>"},
                      {"BETWEENSTR(\"key=Value;\", \"KEY=\", \";\")", "Value"},  // the result keeps its letters
                      {"BETWEENSTR(\"abc\", \"\", \"c\")", "ab"},
                      {"BETWEENSTR(\"abc\", \"a\")", "bc"},
                      {"BETWEENSTR(\"abc\", \"\", \"\")", "abc"},
                      {"BETWEENSTR(\"a,b,c\", \",\", \"\", 2)", "<empty>"},
                      // without the overlap flag the next from-text starts after the to-text
                      {"BETWEENSTR(\"[1[2]3]\", \"[\", \"]\", 2)", "<empty>"},
                      {"BETWEENSTR(\"a-b-c-d\", \"-\", \"-\", 2)", "<empty>"},
                      {"BETWEENSTR(\"a-b-c-d\", \"-\", \"-\", 2, TRUE)", "c"},
                      {"BETWEENSTR(\"a-b-c-d\", \"-\", \"-\", -2, TRUE)", "b"},
                      {"BETWEENSTR(\"abc\", \"\", \"\", 9223372036854775807, TRUE)", "abc"},
                      {"BETWEENSTR(\"\", \"a\", \"b\")", "<empty>"},
                  });
}

TEST_F(StringSearch, Replace) {
  // Matches ignore case, also beyond ASCII, and go left to right without overlap, so aa in aaaa
  // gives bb. An empty old text changes nothing and an empty replacement deletes.
  runTable(*this, {
                      {"REPLACE(\"aAa\", \"a\", \"b\")", "bbb"},
                      {"CHGMOJ(\"aAa\", \"a\", \"b\")", "bbb"},
                      {"REPLACE(\"aaaa\", \"aa\", \"b\")", "bb"},
                      {"REPLACE(\"abc\", \"\", \"x\")", "abc"},
                      {"REPLACE(\"\", \"a\", \"x\")", ""},
                      {"REPLACE(\"abc\", \"b\", \"\")", "ac"},
                      {"REPLACE(\"\u00E9t\u00C9\", \"\u00C9\", \"e\")", "ete"},  // case beyond ASCII
                      {"REPLACE(\"\u0441\u0421\", \"\u0421\", \"x\")", "xx"},
                      {"REPLACE(\"a.b\", \".\", \"<#CR>\")", "a\r\nb"},
                  });
}

// A long text is matched a window at a time: matches that straddle the
// windows' edges, a surrogate pair cut by one, and the folded case all
// agree with a plain search over the whole text.
TEST_F(StringSearch, ReplaceAcrossLongTexts) {
  // This builds the reference result. Only ASCII a to z are raised by 32, in copies of the text
  // and needle, which keeps every index the same. A match found in the raised copy is therefore
  // cut from the original, and the rest keeps its case.
  auto expected = [](Text text, TextView old, TextView replacement) {
    Text upper = text;
    for (char16_t& c : upper)
      if (c >= u'a' && c <= u'z') c -= 32;
    Text needle(old);
    for (char16_t& c : needle)
      if (c >= u'a' && c <= u'z') c -= 32;
    Text out;
    size_t done = 0;
    // Resuming at done, the end of the last match, keeps matches from overlapping.
    for (size_t at = upper.find(needle); at != Text::npos; at = upper.find(needle, done)) {
      out.append(text, done, at - done).append(replacement);
      done = at + needle.size();
    }
    return out.append(text, done, Text::npos);
  };
  for (size_t step : {32767, 32768, 32769, 7001}) {
    Text text(100000, u'.');
    // A match is planted every step units from step-2: aBc at odd offsets and ABC at even ones, so
    // both forms must fold. The pair may overwrite part of one, and the reference is built from
    // the final text, so that cut match simply goes unreplaced on both sides.
    for (size_t at = step - 2; at + 3 < text.size(); at += step) text.replace(at, 3, at % 2 ? u"aBc" : u"ABC");
    text.replace(32767, 2, u"😀");  // a pair across the first edge
    setVariable(u"LONGTEXT", Value::text(text));
    // run returns the Value and sets ok, so the payload is compared unit for unit instead of as
    // shown text.
    Value result = run("REPLACE(LONGTEXT, \"abc\", \"<>\")");
    ASSERT_TRUE(ok);
    EXPECT_TRUE(result.textPayload() == expected(text, u"abc", u"<>")) << step;
    // Only for step 7001 are both neighbours of the pair dots. This search therefore replaces the
    // pair once there and finds nothing for the other steps.
    result = run("REPLACE(LONGTEXT, \".\U0001F600.\", \"x\")");
    ASSERT_TRUE(ok);
    EXPECT_TRUE(result.textPayload() == expected(text, u".\U0001F600.", u"x")) << step;
  }
}

TEST_F(StringSearch, ReplaceRefusesAGiantResult) {
  // 1<<20 is 1048576 a's, each replaced by 200 b's, giving 209715200 characters, the count the
  // error reports.
  setVariable(u"BIG", Value::text(Text(1 << 20, u'a')));
  setVariable(u"LONG", Value::text(Text(200, u'b')));
  EXPECT_EQ(call("REPLACE(BIG, \"a\", LONG)"), "error: The resulting text is too long: 209715200 characters");
  LanguageGuard japanese(Language::Japanese);
  EXPECT_EQ(call("REPLACE(BIG, \"a\", LONG)"), "error: 結果の文字列が長すぎます: 209715200 文字");
}

}  // namespace
}  // namespace vorn::testing
