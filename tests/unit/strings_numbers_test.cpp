// CHR and ASC, TRIM, VAL, CHKNUM and FORMAT.
#include <limits>
#include "strings_fixture.h"

namespace vorn::testing {
namespace {

// Adds nothing to StringsTest; it only groups these tests under their own name.
class StringNumbers : public StringsTest {};

// Same table runner as in the conversion tests: call resets state before each row, and the call
// text is printed on failure.
void runTable(StringsTest& test, std::initializer_list<CallCase> cases) {
  for (const CallCase& c : cases) EXPECT_EQ(test.call(c.call), c.expected) << c.call;
}

TEST_F(StringNumbers, CharacterCodes) {
  // CHR builds code points above the BMP as a surrogate pair, so 1114111 has length 2 and anything
  // above it gives empty text. For -65471, adding 65536 leaves 65, which is A. ASC reads only the
  // first character, returns the full code point of a pair and gives 0 for empty text.
  runTable(*this, {
                      {"CHR(65)", "A"},
                      {"CHR(12354)", "\u3042"},
                      {"CHR(128512)", "\U0001F600"},
                      {"LENGTHS(CHR(1114111))", "2"},
                      {"LENGTHS(CHR(1114112))", "0"},  // beyond Unicode: empty
                      {"LENGTHS(CHR(9223372036854775807))", "0"},
                      {"ASC(CHR(-65471))", "65"},  // a negative code keeps its low 16 bits
                      {"LENGTHS(CHR(0))", "1"},
                      {"CHR(\"A\")", "error: Definition is wrong: A"},
                      {"ASC(\"A\")", "65"},
                      {"ASC(\"ab\")", "97"},
                      {"ASC(\"\")", "0"},
                      {"ASC(CHR(128512))", "128512"},
                      {"ASC(CHR(55357))", "55357"},  // a lone high surrogate
                  });
}

TEST_F(StringNumbers, Trim) {
  setVariable(u"PADDED", Value::text(u"\t\u3000 a b\u00A0\r\n"));
  // By default, TRIM strips tab, CR, LF and ordinary spaces but keeps the ideographic space and
  // the no-break space. With TRUE as the second argument, those go too.
  runTable(*this, {
                      {"TRIM(\"  a b  \")", "a b"},
                      {"TRIM(PADDED)", "\u3000 a b\u00A0"},
                      {"TRIM(PADDED, TRUE)", "a b"},
                      {"TRIM(\"\")", ""},
                      {"TRIM(\"   \", TRUE)", ""},
                  });
}

TEST_F(StringNumbers, Val) {
  setVariable(u"WHEN", Value::date(45000.5));
  // On failure, VAL gives -999999 unless a second argument supplies the value. A second argument
  // also enables words: true is 1, FALSE is 0, and vk_return is 13. Three arguments with an empty
  // second still give -999999. Commas are dropped, $ marks hex, and inf and nan count as failures.
  runTable(*this, {
                      {"VAL(\"1,234\")", "1234"},
                      {"VAL(\" 12.5 \")", "12.5"},
                      {"VAL(\"$FF\")", "255"},
                      {"VAL(\"1e5\")", "100000"},
                      {"VAL(\"abc\")", "-999999"},
                      {"VAL(\"abc\", -1)", "-1"},
                      {"VAL(\"abc\", 0)", "0"},
                      {"VAL(\"\")", "-999999"},
                      {"VAL(\"true\", 1)", "1"},
                      {"VAL(\"FALSE\", 1)", "0"},
                      {"VAL(\"true\")", "-999999"},
                      {"VAL(\"vk_return\", 1)", "13"},
                      {"VAL(\"abc\", -1, 0)", "-1"},
                      {"VAL(\"abc\", \"\", 0)", "-999999"},  // three arguments and an empty second
                      {"VAL(WHEN)", "45000.5"},
                      {"VAL(TRUE)", "1"},
                      {"VAL(\"inf\")", "-999999"},
                      {"VAL(\"nan\", 5)", "5"},
                  });
}

TEST_F(StringNumbers, ChkNum) {
  // CHKNUM is stricter than VAL. An exponent needs an explicit sign (1E5 fails, 1E+5 passes), and
  // leading spaces, commas, inf and NaN are refused, while $FF and a number value pass.
  runTable(*this, {
                      {"CHKNUM(\"1E5\")", "<bool:False>"},
                      {"CHKNUM(\"1E+5\")", "<bool:True>"},
                      {"CHKNUM(\"$FF\")", "<bool:True>"},
                      {"CHKNUM(\"-1.5\")", "<bool:True>"},
                      {"CHKNUM(\" 1\")", "<bool:False>"},
                      {"CHKNUM(\"\")", "<bool:False>"},
                      {"CHKNUM(\"1,000\")", "<bool:False>"},
                      {"CHKNUM(\"inf\")", "<bool:False>"},
                      {"CHKNUM(\"NaN\")", "<bool:False>"},
                      {"CHKNUM(12)", "<bool:True>"},
                  });
}

TEST_F(StringNumbers, FormatNumbers) {
  // Rounding works on the decimal digits and goes away from zero: 1.005 gives 1.01, 0.125 gives
  // 0.13, and 99.96 carries over to 100.0. -0.001 rounds to 0.00 and loses its sign. With decimals
  // -1 the result is hex, so -1 gives sixteen Fs and 255.9 is cut to FF. With no decimals, width 0
  // gives 15 significant digits.
  runTable(*this, {
                      {"FORMAT(3.14159, 6, 2)", "  3.14"},
                      {"FORMAT(3.14159, 0, 2)", "3.14"},
                      {"FORMAT(3.14159, 3, 4)", "3.1"},  // cut to the width
                      {"FORMAT(2.5, 5, 0)", "    3"},
                      {"FORMAT(1.005, 0, 2)", "1.01"},
                      {"FORMAT(0.125, 0, 2)", "0.13"},
                      {"FORMAT(-0.125, 0, 2)", "-0.13"},
                      {"FORMAT(99.96, 0, 1)", "100.0"},
                      {"FORMAT(0.5, 0, 0)", "1"},
                      {"FORMAT(0.0004, 0, 2)", "0.00"},
                      {"FORMAT(123456789012345678, 0, 1)", "123456789012346000.0"},
                      {"FORMAT(3.5, 5, 0)", "    4"},
                      {"FORMAT(-0.001, 6, 2)", "  0.00"},
                      {"FORMAT(12345.678, 3, 2)", "12345"},  // integer part too wide: the bare integer
                      {"FORMAT(-12.5, 3, 1)", "-12"},
                      {"FORMAT(-1.5, 5, 2)", "-1.50"},
                      {"FORMAT(255, 4, -1)", "  FF"},
                      {"FORMAT(255, 0, -1)", "FF"},
                      {"FORMAT(-1, 0, -1)", "FFFFFFFFFFFFFFFF"},
                      {"FORMAT(255.9, 2, -1)", "FF"},
                      {"FORMAT(1/3, 10)", "0.33333333"},
                      {"FORMAT(1/3, 0)", "0.333333333333333"},
                      {"FORMAT(100, 8)", "     100"},
                      {"FORMAT(1000000, 3)", "1000000"},
                      {"FORMAT(1, 3, 20)", "1.0"},
                      {"FORMAT(0.1, 0, 20)", "0.10000000000000000000"},
                      {"FORMAT(TRUE, 3)", "  1"},
                  });
}

TEST_F(StringNumbers, FormatTexts) {
  // A text value is repeated cyclically until the width is filled, so "ab" at width 5 gives ababa.
  // A width of zero or below, or one that is not numeric, gives empty text, and so does empty
  // input.
  runTable(*this, {
                      {"FORMAT(\"ab\", 5)", "ababa"},
                      {"FORMAT(\"ab\", 1)", "a"},
                      {"FORMAT(\"ab\", 0)", ""},
                      {"FORMAT(\"ab\", -3)", ""},
                      {"FORMAT(\"\", 5)", ""},  // nothing to repeat: no endless loop
                      {"FORMAT(\"12\", 5)", "12121"},  // a numeric text value is still a text
                      {"FORMAT(\"ab\", \"x\")", ""},
                  });
}

TEST_F(StringNumbers, FormatRefusesHugeWidths) {
  // The requested length is checked before any text is built, and the message quotes it. A huge
  // decimal count is refused the same way as a huge width, while a million characters is still
  // allowed.
  EXPECT_EQ(call("FORMAT(\"ab\", 9223372036854775807)"),
            "error: The resulting text is too long: 9223372036854775807 characters");
  EXPECT_EQ(call("FORMAT(1, 100000000)"), "error: The resulting text is too long: 100000000 characters");
  EXPECT_EQ(call("FORMAT(1, 0, 100000000)"), "error: The resulting text is too long: 100000000 characters");
  EXPECT_EQ(call("LENGTH(FORMAT(\"ab\", 1000000))"), "1000000");
}

}  // namespace
}  // namespace vorn::testing

namespace vorn::testing {
namespace {

// Calls as the run-time sees them when the static check is not in the way:
// missing arguments read as empty text and 0, and nothing crashes.
TEST_F(StringNumbers, MissingArgumentsAndOddValues) {
  // Infinity and NaN are stored as values directly, so that FORMAT and VARTYPE meet non-finite
  // numbers. FORMAT shows them as INF, -INF or NAN, padded to the width, and VARTYPE refuses to
  // convert them to Integer or Currency.
  setVariable(u"INFINITE", Value::number(std::numeric_limits<double>::infinity()));
  setVariable(u"NOTANUMBER", Value::number(std::numeric_limits<double>::quiet_NaN()));
  runTable(*this, {
                      {"COPY()", ""},
                      {"POS()", "0"},
                      {"POSB()", "0"},
                      {"REPLACE()", ""},
                      {"BETWEENSTR()", ""},
                      {"SPLIT()", "<array:>"},
                      {"FORMAT()", ""},
                      {"LENGTHS(CHR())", "1"},
                      {"VAL()", "0"},
                      {"ENCODE()", ""},
                      {"DECODE()", ""},
                      {"STRCONV()", ""},
                      {"TOKEN(\",\")", "error: variable name which is not right: "},
                      {"EVAL()", "<empty>"},
                      {"FORMAT(INFINITE, 6, 2)", "   INF"},
                      {"FORMAT(NOTANUMBER, 2)", "NAN"},
                      {"FORMAT(-INFINITE, 0, -1)", "-INF"},
                      {"VARTYPE(NOTANUMBER, VAR_INTEGER)",
                       "error: KansuCall:Could not convert variant of type (Double) into type (Integer)"},
                      {"VARTYPE(INFINITE, VAR_CURRENCY)",
                       "error: KansuCall:Could not convert variant of type (Double) into type (Currency)"},
                  });
}

}  // namespace
}  // namespace vorn::testing
