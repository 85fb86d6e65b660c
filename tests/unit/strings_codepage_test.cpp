// The byte functions (LENGTHB, COPYB, POSB, CHRB, ASCB, ISUNICODE and the
// ANSI encodings) under code page 1252 and 932. The host build takes the
// code page from VORN_CODEPAGE; on Windows each table runs when the system
// has its code page (the suite runs again under a Japanese system).
#include <cstdlib>
#include <optional>
#include "code_page_switch.h"
#include "platform/codepage.h"
#include "strings_fixture.h"

namespace vorn::testing {
namespace {

class StringCodePage : public StringsTest {
 protected:
  // True when the code page is (now) in force.
  bool useCodePage(unsigned page) { return codePage_.use(page); }
  void TearDown() override { codePage_.restore(); }

  void runTable(std::initializer_list<CallCase> cases) {
    for (const CallCase& c : cases) EXPECT_EQ(call(c.call), c.expected) << c.call;
  }

 private:
  test::CodePageSwitch codePage_;
};

TEST_F(StringCodePage, Japanese932) {
  if (!useCodePage(932)) GTEST_SKIP() << "the system code page is not 932";
  // あ 82 A0, い 82 A2, ア 83 41 (its trail byte is an ASCII A), 漢 8A BF, 字 8E 9A
  runTable({
      {"LENGTHB(\"漢字\")", "4"},
      {"LENGTHB(\"aあ\")", "3"},
      {"LENGTH(\"漢字\")", "2"},
      {"COPYB(\"aあい\", 2, 2)", "<bytes:82 A0>"},
      {"COPYB(\"aあい\", 3, 2)", "<bytes:A0 82>"},  // a cut through a character keeps half of it
      {"COPYB(\"aあい\", 4)", "<bytes:82 A2>"},
      // a byte string stays as it is: half a character survives
      {"LENGTHB(COPYB(\"aあい\", 3, 2))", "2"},
      {"COPYB(COPYB(\"aあい\", 3, 2), 2)", "<bytes:82>"},
      {"ASCB(COPYB(\"aあい\", 3))", "160"},
      {"ENCODE(COPYB(\"aあい\", 3, 2), CODE_URL)", "<bytes:25 61 30 25 38 32>"},
      {"COPYB(\"aあい\", 0, 1)", "<bytes:61>"},
      {"COPYB(\"aあい\", 9)", "<bytes:>"},
      {"POSB(\"い\", \"aあい\")", "4"},
      {"POSB(\"A\", \"アA\")", "3"},  // never inside a double-byte character
      {"POSB(\"a\", \"アA\")", "3"},
      {"POSB(\"A\", \"ア\")", "0"},
      {"POSB(\"あ\", \"あaあ\", -1)", "4"},
      {"POSB(\"あ\", \"あaあ\", 2)", "4"},
      {"POSB(\"あ\", \"あaあ\", 3)", "0"},
      {"POSB(\"AA\", \"AAAA\", 3)", "3"},
      {"POSB(\"\", \"abc\")", "0"},
      {"ASCB(\"あ\")", "130"},
      {"ASCB(\"\")", "0"},
      {"CHRB(130)", "<bytes:82>"},
      {"CHRB(321)", "<bytes:41>"},
      {"ISUNICODE(\"あア漢\")", "<bool:False>"},
      {"ISUNICODE(\"\U0001F600\")", "<bool:True>"},
      {"ISUNICODE(\"\u00E9\")", "<bool:True>"},
      {"ENCODE(\"あa\", CODE_ANSI)", "<bytes:82 A0 61>"},
      {"ENCODE(\"\u00A5\", CODE_ANSI)", "<bytes:5C>"},
      {"ENCODE(\"あ a\", CODE_URL)", "<bytes:25 38 32 25 61 30 2B 61>"},
      {"DECODE(\"%82%A0+a\", CODE_URL)", "あ a"},
      {"DECODE(\"あ%41\", CODE_URL)", "あA"},
      {"ENCODE(\"あ\", CODE_BYTEARRAY)", "<array 8209:<kind 17:130>|<kind 17:160>>"},
      {"DECODE(ENCODE(\"漢字\", CODE_BYTEARRAY), CODE_BYTEARRAY)", "漢字"},
      {"LENGTH(ENCODE(\"漢字\", CODE_ANSI))", "2"},
  });
}

TEST_F(StringCodePage, ByteStringsJoinWithPlus) {
  if (!useCodePage(932)) GTEST_SKIP() << "the system code page is not 932";
  // The flag makes + join the byte strings instead of adding "1" and "2".
  EXPECT_EQ(call("LENGTHB(COPYB(\"1\", 1) + COPYB(\"2\", 1))"), "2");
}

TEST_F(StringCodePage, Western1252) {
  if (!useCodePage(1252)) GTEST_SKIP() << "the system code page is not 1252";
  runTable({
      {"LENGTHB(\"h\u00E9llo\")", "5"},
      {"LENGTHB(\"あ\")", "1"},
      {"COPYB(\"h\u00E9llo\", 2, 2)", "<bytes:E9 6C>"},
      {"POSB(\"\u00C9\", \"a\u00E9\")", "2"},
      {"POSB(\"l\", \"h\u00E9llo\", -1)", "4"},
      {"ASCB(\"\u00E9\")", "233"},
      {"ASCB(\"\u20AC\")", "128"},
      {"ISUNICODE(\"h\u00E9llo\u20AC\")", "<bool:False>"},
      {"ISUNICODE(\"あ\")", "<bool:True>"},
      {"ENCODE(\"\u00A5\", CODE_ANSI)", "<bytes:A5>"},
      {"ENCODE(\"\u00E9 \", CODE_URL)", "<bytes:25 65 39 2B>"},
      {"DECODE(\"%E9\", CODE_URL)", "\u00E9"},
  });
}

}  // namespace
}  // namespace vorn::testing
