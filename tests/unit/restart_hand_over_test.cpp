// The restart hand-over record: nasty captions, paths and parameters come
// back exactly, through the settings file too; a garbled record is refused
// and used up; the saved log lines come back.
#include <gtest/gtest.h>
#include "host/restart_hand_over.h"
#include "scratch_folder.h"

namespace vorn::host {
namespace {

using namespace std::string_literals;

// A single high surrogate with no partner is not valid UTF-16 on its own, so the round trips check
// that such code units come back unchanged.
const Text kLoneSurrogate(1, char16_t(0xD800));

// Joins every field with | and wraps each parameter in brackets, so a failed comparison shows the
// whole record.
std::string shown(const HandOver& h) {
  std::string out = std::to_string(h.continueScript) + "|" + std::to_string(h.left) + "|" + std::to_string(h.top) +
                    "|" + std::to_string(h.width) + "|" + std::to_string(h.height) + "|" + toUtf8(h.caption) + "|" +
                    toUtf8(h.script.path) + "|" + std::to_string(h.script.runCount);
  for (const Text& p : h.script.parameters) out += "|[" + toUtf8(p) + "]";
  return out;
}

// Compares every field the record carries, including the parameter list in order.
bool same(const HandOver& a, const HandOver& b) {
  return a.continueScript == b.continueScript && a.left == b.left && a.top == b.top && a.width == b.width &&
         a.height == b.height && a.caption == b.caption && a.script.path == b.script.path &&
         a.script.runCount == b.script.runCount && a.script.parameters == b.script.parameters;
}

// These records attack a comma-separated format with commas, quotes, CR and LF, percent signs, a
// NUL, a tab, leading and trailing blanks, empty fields, non-ASCII text, negative and zero
// numbers, and lone surrogates.
std::vector<HandOver> nastyRecords() {
  return {
      {true, 10, 20, 300, 200, u"VORN - plain.vrn", {u"C:\\s\\plain.vrn", {}, 1}},
      {false, -32000, -4, 0, 1, u"", {u"x.vrn", {u""}, 0}},
      {true, 0, 0, 215, 81, u"VORN - a,b \"c\".vrn",
       {u"Z:\\dir, with commas\\\"q\"\\100% sure.vrn", {u"a,b", u"\"quoted\"", u"x\ry", u"l\nf", u" edge ", u"%41"}, 3}},
      {true, 1, 2, 3, 4, u"VORN - 日本語のスクリプト.vrn",
       {u"C:\\ユーザー\\テスト　全角.vrn", {u"日本語", u"ｶﾀｶﾅ", u"\t", Text(1, u'\0') + u"nul"}, -2}},
      {true, 5, 6, 7, 8, u"lone " + kLoneSurrogate, {u"p" + kLoneSurrogate + u".vrn", {kLoneSurrogate, u",,,", u""}, 1}},
  };
}

// The encoded record may hold only printable ASCII other than blank and double quote, so it fits
// as one settings value. Decoding it must give back every field exactly.
TEST(RestartHandOver, RecordsRoundTrip) {
  for (const HandOver& record : nastyRecords()) {
    Text encoded = encodeHandOver(record);
    for (char16_t c : encoded) {
      ASSERT_TRUE(c > u' ' && c < 0x7F && c != u'"') << "printable ASCII only: " << shown(record);
    }
    std::optional<HandOver> back = decodeHandOver(encoded);
    ASSERT_TRUE(back) << toUtf8(encoded);
    EXPECT_TRUE(same(*back, record)) << shown(*back) << " != " << shown(record);
  }
}

// Each escaped character becomes % plus four hex digits of its UTF-16 code unit. Comma 0x2C gives
// %002C, blank gives %0020, quote gives %0022, percent itself gives %0025 and 日 (U+65E5) gives
// %65E5. Plain letters pass through.
TEST(RestartHandOver, FieldEscapes) {
  EXPECT_EQ(escapeHandOverField(u"a,b \"%"), u"a%002Cb%0020%0022%0025");
  EXPECT_EQ(escapeHandOverField(u"日\r"), u"%65E5%000D");
  Text out;
  // The decoder reads hex digits in either case, and characters after the escape are copied as
  // they are.
  EXPECT_TRUE(unescapeHandOverField(u"%65e5x", out));
  EXPECT_EQ(out, u"日x") << "lower-case digits read too";
}

// A record is refused for too few fields, a flag other than 0 or 1, or numbers that do not parse
// or do not fit. Empty script paths and empty run counts are refused too. So are a % without four
// hex digits after it and any raw blank, quote or non-ASCII character, since the encoder never
// writes these.
TEST(RestartHandOver, GarbledRecordsAreRefused) {
  const char16_t* cases[] = {
      u"",
      u"1",
      u"1,0,0,0,0,cap,C:\\x.vrn",          // no run count
      u"2,0,0,0,0,cap,C:\\x.vrn,1",        // the flag is 0 or 1
      u"x,0,0,0,0,cap,C:\\x.vrn,1",
      u"1,0,0,zero,0,cap,C:\\x.vrn,1",
      u"1,0,0,0,99999999999,cap,C:\\x.vrn,1",  // does not fit
      u"1,0,0,0,0,cap,,1",                  // no script
      u"1,0,0,0,0,cap,C:\\x.vrn,",          // empty run count
      u"1,0,0,0,0,c%zzzz,C:\\x.vrn,1",
      u"1,0,0,0,0,c%12,C:\\x.vrn,1",        // cut escape
      u"1,0,0,0,0,two words,C:\\x.vrn,1",   // raw blank
      u"1,0,0,0,0,\"q\",C:\\x.vrn,1",       // raw quote
      u"1,0,0,0,0,日本,C:\\x.vrn,1",         // raw non-ASCII: not written by us
      u"1,0,0,0,0,cap,C:\\x.vrn,1,bad%",
  };
  for (const char16_t* stored : cases) EXPECT_FALSE(decodeHandOver(stored)) << toUtf8(stored);
}

// Every nasty record is saved and taken in turn for each starting file, including a UTF-16 one.
// Taking removes the record, so the file ends with its bytes from before the first save, or with
// nothing when there was none.
TEST(RestartHandOver, ThroughTheSettingsFileOnce) {
  test::ScratchFolder folder;
  struct Case {
    const char* name;
    std::string before;  // settings file bytes before the save; "-" for none
    std::string after;   // what remains once the record was taken
  } cases[] = {
      {"no file", "-", ""},
      {"other sections stay", "[SET]\r\nLogLines=2000\r\n\r\n[SCHEDULE]\r\nMaxNumber=40\r\n",
       "[SET]\r\nLogLines=2000\r\n\r\n[SCHEDULE]\r\nMaxNumber=40\r\n"},
      {"a stale record is replaced", "[EXTR_SECTION]\r\nCOM_REFILE=0,1,1,1,1,old,C:\\old.vrn,1\r\n", ""},
      {"UTF-16 file", "\xFF\xFE[\0S\0]\0\r\0\n\0"s, "\xFF\xFE[\0S\0]\0\r\0\n\0"s},
  };
  for (const auto& c : cases) {
    Text file = folder.file(u"VORN.INI");
    platform::deleteFile(file);
    // "-" means no settings file exists before the first save.
    if (c.before != "-") folder.write(u"VORN.INI", c.before);
    for (const HandOver& record : nastyRecords()) {
      ASSERT_EQ(saveHandOver(file, record), settings::SettingsStatus::Ok) << c.name;
      TakenHandOver taken = takeHandOver(file);
      ASSERT_EQ(taken.found, HandOverFound::Found) << c.name;
      EXPECT_TRUE(same(taken.handOver, record)) << c.name << ": " << shown(taken.handOver);
      // A second take finds nothing, which shows the first take removed the record.
      EXPECT_EQ(takeHandOver(file).found, HandOverFound::None) << c.name << ": used once";
    }
    EXPECT_EQ(folder.read(u"VORN.INI"), c.after) << c.name;
  }
}

// A record that does not decode is reported as Garbled and removed together with its whole
// section, other keys included, while other sections stay. A section without the record key
// reports None but is still removed.
TEST(RestartHandOver, AGarbledRecordIsUsedUp) {
  test::ScratchFolder folder;
  Text file = folder.file(u"VORN.INI");
  folder.write(u"VORN.INI", "[EXTR_SECTION]\r\nCOM_REFILE=1,2,3\r\nCOM_RESCJULE=,x\r\n[SET]\r\nA=1\r\n");
  EXPECT_EQ(takeHandOver(file).found, HandOverFound::Garbled);
  EXPECT_EQ(folder.read(u"VORN.INI"), "[SET]\r\nA=1\r\n");
  folder.write(u"VORN.INI", "[EXTR_SECTION]\r\nOTHER=1\r\n");
  EXPECT_EQ(takeHandOver(file).found, HandOverFound::None);
  EXPECT_EQ(folder.read(u"VORN.INI"), "");
}

// Log lines come back exactly, including empty and blank-only lines, commas, quotes, percent
// signs, non-ASCII text and a lone surrogate. A missing file, or one that is not a line list,
// gives no result.
TEST(RestartHandOver, MemoLinesRoundTrip) {
  test::ScratchFolder folder;
  Text file = folder.file(u"SV_COM_H.TMP");
  Lines lines = {u"before 1", u"", u"a,b \"c\" 100%", u"日本語の行", u"lone " + kLoneSurrogate, u"   ", u""};
  ASSERT_TRUE(saveHandOverMemo(file, lines));
  std::optional<Lines> back = loadHandOverMemo(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, lines);

  EXPECT_FALSE(loadHandOverMemo(folder.file(u"missing.TMP")));
  // The length is given explicitly because the literal holds an embedded NUL, which would
  // otherwise end the string after one byte.
  folder.write(u"SV_COM_H.TMP", std::string("\x01\x00\x02garbage", 10));
  EXPECT_FALSE(loadHandOverMemo(file)) << "a binary file is not a line list";
}

}  // namespace
}  // namespace vorn::host
