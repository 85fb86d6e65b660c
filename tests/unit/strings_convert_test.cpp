// ENCODE and DECODE, STRCONV, VARTYPE and EVAL.
#include "strings_fixture.h"
#include "values/declare.h"

namespace vorn::testing {
namespace {

// Adds nothing to StringsTest; it only groups these tests under their own name.
class StringConversions : public StringsTest {};

// Each row goes through call, which clears the reports and the byte-string flag first, so rows do
// not affect one another. The call text is streamed on failure.
void runTable(StringsTest& test, std::initializer_list<CallCase> cases) {
  for (const CallCase& c : cases) EXPECT_EQ(test.call(c.call), c.expected) << c.call;
}

TEST_F(StringConversions, EncodeCodePageIndependent) {
  // URL and UTF-8 results are byte strings, shown as hex by show. In HTML, <#DBL> stands for a
  // double quote and comes out as &quot;. Empty input to either byte-array code gives NULL. An
  // unknown code such as 99, or no code at all, returns the text unchanged.
  runTable(*this, {
                      {"ENCODE(\"a b&\", CODE_URL)", "<bytes:61 2B 62 25 32 36>"},
                      {"ENCODE(\"A-z_0.9!$'()*@~/\", CODE_URL)", "<bytes:41 2D 7A 5F 30 2E 39 21 24 27 28 29 2A 40 25 37 65 25 32 66>"},
                      {"ENCODE(\"<x>\", CODE_HTML)", "&lt;x&gt;"},
                      {"ENCODE(\"<#DBL>a&b<#DBL>\", CODE_HTML)", "&quot;a&amp;b&quot;"},
                      {"ENCODE(\"\u00E9\", CODE_UTF8)", "<bytes:C3 A9>"},
                      {"ENCODE(CHR(128512), CODE_UTF8)", "<bytes:F0 9F 98 80>"},
                      {"ENCODE(\"ab\", CODE_BYTEARRAYW)", "<array 8209:<kind 17:97>|<kind 17:0>|<kind 17:98>|<kind 17:0>>"},
                      {"ENCODE(\"\", CODE_BYTEARRAY)", "<null>"},
                      {"ENCODE(\"\", CODE_BYTEARRAYW)", "<null>"},
                      {"ENCODE(\"abc\", 99)", "abc"},
                      {"ENCODE(\"abc\")", "abc"},
                  });
}

// call resets byteStringFlag before each run, so the second check shows that CODE_HTML does not
// set the flag. It is not left over from the UTF-8 call.
TEST_F(StringConversions, EncodeSetsTheByteStringFlag) {
  (void)call("ENCODE(\"a\", CODE_UTF8)");
  EXPECT_TRUE(frame.byteStringFlag);
  (void)call("ENCODE(\"a\", CODE_HTML)");
  EXPECT_FALSE(frame.byteStringFlag);
}

// URL decoding turns + into a space and %% into %. A bad or cut-off escape fails with the escape
// quoted, e.g. %zz or the trailing %4. NULL and EMPTY decode to empty text. Plain text passes
// through CODE_BYTEARRAY, CODE_ANSI and the unknown code 42 unchanged.
TEST_F(StringConversions, Decode) {
  // UTF holds a byte value rather than text, so DECODE with CODE_UTF8 takes its byte path.
  setVariable(u"UTF", Value::bytes("\xC3\xA9\xF0\x9F\x98\x80"));
  // WIDE is a list of three numbers, which CODE_BYTEARRAYW reads as bytes taken two at a time.
  setVariable(u"WIDE", makeList({Value::number(0x42), Value::number(0x30), Value::number(0x41)}));
  runTable(*this, {
                      {"DECODE(\"a+b%26%41%%\", CODE_URL)", "a b&A%"},
                      {"DECODE(\"%zz\", CODE_URL)", "error: KansuCall:Invalid URL escape: %zz"},
                      {"DECODE(\"abc%4\", CODE_URL)", "error: KansuCall:Invalid URL escape: %4"},
                      {"DECODE(ENCODE(\"x y/z\", CODE_URL), CODE_URL)", "x y/z"},
                      {"DECODE(UTF, CODE_UTF8)", "\u00E9\U0001F600"},
                      {"DECODE(ENCODE(\"\u3042\", CODE_UTF8), CODE_UTF8)", "\u3042"},
                      {"DECODE(WIDE, CODE_BYTEARRAYW)", "\u3042"},  // the odd last byte is dropped
                      {"DECODE(ENCODE(\"ab\", CODE_BYTEARRAYW), CODE_BYTEARRAYW)", "ab"},
                      {"DECODE(ENCODE(\"ab\", CODE_BYTEARRAY), CODE_BYTEARRAY)", "ab"},
                      {"DECODE(NULL, CODE_BYTEARRAY)", ""},
                      {"DECODE(EMPTY, CODE_BYTEARRAYW)", ""},
                      {"DECODE(\"plain\", CODE_BYTEARRAY)", "plain"},
                      {"DECODE(\"abc\", CODE_ANSI)", "abc"},
                      {"DECODE(\"abc\", 42)", "abc"},
                  });
}

// Named references are case-sensitive: &Eacute; and &eacute; differ, and &EACUTE; is left as it
// is. A bare & or a stray ; passes through. An unknown name or a code point above the limit, as
// with &#65536;, stops all decoding of the string, so even &amp; stays.
TEST_F(StringConversions, DecodeHtml) {
  runTable(*this, {
                      {"DECODE(\"&lt;a&gt; &amp;amp; &quot;\", CODE_HTML)", "<a> &amp; \""},
                      {"DECODE(\"&#65;&#12354;\", CODE_HTML)", "A\u3042"},
                      {"DECODE(\"&eacute;&Eacute;&OElig;&Omega;&omega;&hellip;&euro;&diams;\", CODE_HTML)",
                       "\u00E9\u00C9\u0152\u03A9\u03C9\u2026\u20AC\u2666"},
                      {"DECODE(\"a & b; c&d\", CODE_HTML)", "a & b; c&d"},
                      // one unknown reference: known names become decimal ones, nothing decoded
                      {"DECODE(\"&lt;&copy;&bogus;\", CODE_HTML)", "&lt;&#169;&bogus;"},
                      {"DECODE(\"&#65536;&amp;\", CODE_HTML)", "&#65536;&amp;"},
                      {"DECODE(\"&EACUTE;\", CODE_HTML)", "&EACUTE;"},
                  });
}

// SC_HALFWIDTH splits a voiced katakana letter into a base letter and a separate mark, giving
// seven characters for four, and SC_FULLWIDTH joins them again. Flags combined with OR apply both
// conversions.
TEST_F(StringConversions, StrConv) {
  runTable(*this, {
                      {"STRCONV(\"abc\", SC_UPPERCASE)", "ABC"},
                      {"STRCONV(\"ABC\u00C9\", SC_LOWERCASE)", "abc\u00E9"},
                      {"STRCONV(\"\uFF21\uFF42\u3000\uFF11\", SC_HALFWIDTH)", "Ab 1"},
                      {"STRCONV(\"\u30AC\u30D1\u30F4\u30C3\", SC_HALFWIDTH)", "\uFF76\uFF9E\uFF8A\uFF9F\uFF73\uFF9E\uFF6F"},
                      {"STRCONV(\"\uFF76\uFF9E\uFF8A\uFF9F\uFF73\uFF9E\uFF6F\", SC_FULLWIDTH)", "\u30AC\u30D1\u30F4\u30C3"},
                      {"STRCONV(\"A1 \", SC_FULLWIDTH)", "\uFF21\uFF11\u3000"},
                      {"STRCONV(\"\u3042\u304C\", SC_KATAKANA)", "\u30A2\u30AC"},
                      {"STRCONV(\"\u30A2\u30AC\", SC_HIRAGANA)", "\u3042\u304C"},
                      {"STRCONV(\"\u3042a\", SC_KATAKANA OR SC_UPPERCASE)", "\u30A2A"},
                      {"STRCONV(\"\", SC_UPPERCASE)", ""},
                  });
}

// With one argument, VARTYPE gives the kind code. With two, it converts, and the integer
// conversion rounds halves to even: 2.5 gives 2 and 3.5 gives 4. 300 does not fit a Byte. A target
// code outside 0 to 65535, such as 65536 or -1, is a range error.
TEST_F(StringConversions, VarType) {
  // A date value with a fractional day, so the one-argument form reports the date kind.
  setVariable(u"WHEN", Value::date(1.5));
  runTable(*this, {
                      {"VARTYPE(\"a\")", "258"},
                      {"VARTYPE(1)", "5"},
                      {"VARTYPE(TRUE)", "11"},
                      {"VARTYPE(EMPTY)", "0"},
                      {"VARTYPE(NULL)", "1"},
                      {"VARTYPE(WHEN)", "7"},
                      {"VARTYPE(SPLIT(\"a\"))", "8204"},
                      {"VARTYPE(ENCODE(\"a\", CODE_ANSI))", "256"},
                      {"VARTYPE(\"12\", VAR_INTEGER)", "<kind 3:12>"},
                      {"VARTYPE(2.5, VAR_INTEGER)", "<kind 3:2>"},
                      {"VARTYPE(3.5, VAR_INTEGER)", "<kind 3:4>"},
                      {"VARTYPE(1, VAR_BOOLEAN)", "<bool:True>"},
                      {"VARTYPE(\"false\", VAR_BOOLEAN)", "<bool:False>"},
                      {"VARTYPE(12.5, VAR_USTR)", "12.5"},
                      {"VARTYPE(1.25, VAR_CURRENCY)", "<kind 6:1.25>"},
                      {"VARTYPE(\"x\", VAR_VARIANT)", "x"},
                      {"VARTYPE(5, VAR_EMPTY)", "<empty>"},
                      {"VARTYPE(300, VAR_BYTE)", "error: KansuCall:Could not convert variant of type (Double) into type (Byte)"},
                      {"VARTYPE(\"abc\", VAR_DOUBLE)", "error: KansuCall:Could not convert variant of type (String) into type (Double)"},
                      {"VARTYPE(NULL, VAR_INTEGER)", "error: KansuCall:Could not convert variant of type (Null) into type (Integer)"},
                      {"VARTYPE(1, 65536)", "error: KansuCall:Range check error"},
                      {"VARTYPE(1, -1)", "error: KansuCall:Range check error"},
                      {"VARTYPE(12345, VAR_DISPATCH)", "error: It is not an object: 12345"},
                  });
}

TEST_F(StringConversions, Eval) {
  setVariable(u"Y", Value::number(4));
  // Names inside EVAL are case-insensitive, so y reads Y, which is 4, and y * 2 gives 8. :=
  // assigns and yields empty text, and the X it creates stays in the frame for the next row and
  // the check after the table.
  runTable(*this, {
                      {"EVAL(\"1+2\")", "3"},
                      {"EVAL(\"y * 2\")", "8"},
                      {"EVAL(\"X := 5\")", ""},
                      {"EVAL(\"x + 1\")", "6"},
                      {"EVAL(\"<#DBL>a<#DBL>bc<#DBL>\")", "a\"bc"},
                      {"EVAL(\"COPY(<#DBL>Hello<#DBL>, 2, 3)\")", "ell"},
                                            {"EVAL(\"THREAD F()\")", "error: Not available yet: EVAL(THREAD F())"},
                  });
  EXPECT_EQ(show(variable(u"X")), "5");
  // A two-element array A is declared directly in the frame. slot receives its index, so the
  // element written by EVAL can be read back afterwards.
  int32_t slot = -1;
  const int64_t bounds[] = {2};
  ASSERT_TRUE(declareVariable(frame, intern(u"A"), bounds, &slot).isOk());
  EXPECT_EQ(call("EVAL(\"a[1] := <#DBL>q<#DBL> + y\")"), "");
  // Element 1 holds "q4": + joined the text q with Y's value 4.
  EXPECT_EQ(show(frame.variable(slot).array().at(1)), "q4");
  // Only the "error:" prefix is compared, since the syntax message text is not fixed here.
  EXPECT_EQ(call("EVAL(\"1 +\")").substr(0, 6), "error:");
}

}  // namespace
}  // namespace vorn::testing
