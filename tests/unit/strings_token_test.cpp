// TOKEN (the variable keeps the rest), SPLIT and JOIN.
#include "strings_fixture.h"
#include "values/declare.h"

namespace vorn::testing {
namespace {

class StringTokens : public StringsTest {};

// Each case is one TOKEN call on S: the token it returns and how S shows afterwards, where <empty>
// is the empty value and an empty string is an empty text.
struct TokenCase {
  const char* start;  // the variable's text
  const char* call;   // TOKEN(...) on S
  const char* token;
  const char* rest;   // the variable afterwards
};

TEST_F(StringTokens, Token) {
  // The delimiter is a set of characters, so ;, splits at either one. When no delimiter is left, S
  // becomes the empty value, while a final delimiter leaves an empty text. A third argument of
  // TRUE skips runs of delimiters, and a fourth of TRUE keeps a quoted part whole.
  const TokenCase cases[] = {
      {"a,b", "TOKEN(\",\", S)", "a", "b"},
      {"b", "TOKEN(\",\", S)", "b", "<empty>"},
      {"a,", "TOKEN(\",\", S)", "a", ""},  // a final delimiter leaves an empty text
      {",a", "TOKEN(\",\", S)", "", "a"},
      {"", "TOKEN(\",\", S)", "", "<empty>"},
      {",,a,,b", "TOKEN(\",\", S, TRUE)", "a", "b"},
      {"a;b,c", "TOKEN(\";,\", S)", "a", "b,c"},
      {"a,,", "TOKEN(\",\", S, TRUE)", "a", "<empty>"},
      {",,,", "TOKEN(\",\", S, TRUE)", "", "<empty>"},
      {"\"x,y\",z", "TOKEN(\",\", S, FALSE, TRUE)", "\"x,y\"", "z"},
      {"\"x,y\",z", "TOKEN(\",\", S)", "\"x", "y\",z"},
      {"a, ,\"b\"", "TOKEN(\", \", S, TRUE, TRUE)", "a", "\"b\""},
      {"a,\"", "TOKEN(\",\", S, FALSE, TRUE)", "a", "\""},
      {"abc", "TOKEN(\"\", S)", "abc", "<empty>"},
  };
  for (const TokenCase& c : cases) {
    setVariable(u"S", Value::text(fromUtf8(c.start)));
    EXPECT_EQ(call(c.call), c.token) << c.start << " " << c.call;
    EXPECT_EQ(show(variable(u"S")), c.rest) << c.start << " " << c.call;
  }
}

TEST_F(StringTokens, TokenWritesArrayElementsAndNumbers) {
  int32_t slot = -1;
  const int64_t bounds[] = {2};
  // Bound 2 gives A elements 0 to 2, so A[3] fails.
  ASSERT_TRUE(declareVariable(frame, intern(u"A"), bounds, &slot).isOk());
  frame.variable(slot).arrayForWrite().at(1) = Value::text(u"x y z");
  EXPECT_EQ(call("TOKEN(\" \", A[1])"), "x");
  EXPECT_EQ(show(frame.variable(slot).array().at(1)), "y z");
  EXPECT_EQ(call("TOKEN(\" \", A[3])"), "error: It exceeded array: A");

  setVariable(u"N", Value::number(12.5));
  // A number is tokenized through its text 12.5: the token is 12 and N keeps 5.
  EXPECT_EQ(call("TOKEN(\".\", N)"), "12");
  EXPECT_EQ(show(variable(u"N")), "5");
}

TEST_F(StringTokens, Split) {
  // A third argument of TRUE drops empty pieces, and a fourth turns pieces into numbers, reading
  // 1,000 as 1000 and x as empty. A delimiter of several characters matches whole and with case,
  // and a trailing one leaves an empty last piece. <#CR> matches CR, LF or CR LF, and a break at
  // the end adds no piece. 17 commas make 18 empty pieces.
  const CallCase cases[] = {
      {"SPLIT(\"1,,2\", \",\")", "<array:1||2>"},
      {"SPLIT(\"1,,2\", \",\", TRUE)", "<array:1|2>"},
      {"SPLIT(\"a b\")", "<array:a|b>"},
      {"SPLIT(\"\")", "<array:>"},
      {"SPLIT(\"abc\", \"\")", "<array:abc>"},
      {"SPLIT(\"a--b--\", \"--\")", "<array:a|b|>"},
      {"SPLIT(\"aXb\", \"x\")", "<array:aXb>"},  // the delimiter matches exactly
      {"SPLIT(\"a<#CR>b<#CR>\", \"<#CR>\")", "<array:a|b>"},
      {"SPLIT(\"a\" + CHR(13) + \"b\" + CHR(10) + CHR(10) + \"c\", \"<#CR>\")", "<array:a|b||c>"},
      {"SPLIT(\"1,000;x;-2.5;;\", \";\", FALSE, TRUE)", "<array:1000||-2.5||>"},
      {"SPLIT(\"1,000;x;-2.5;;\", \";\", TRUE, TRUE)", "<array:1000|-2.5>"},
      // Pieces of every length around the eight units the count reads a step.
      {"SPLIT(\",a,,bb,ccc,dddd,eeeee,ffffff,ggggggg,hhhhhhhh,iiiiiiiii,\", \",\")",
       "<array:|a||bb|ccc|dddd|eeeee|ffffff|ggggggg|hhhhhhhh|iiiiiiiii|>"},
      {"SPLIT(\",,,,,,,,,,,,,,,,,\", \",\", TRUE)", "<array:>"},
      {"LENGTH(SPLIT(\",,,,,,,,,,,,,,,,,\", \",\"))", "18"},
      {"SPLIT(\"abcdefghijklmnopq\", \",\")", "<array:abcdefghijklmnopq>"},
  };
  for (const CallCase& c : cases) EXPECT_EQ(call(c.call), c.expected) << c.call;
}

TEST_F(StringTokens, Join) {
  // The list holds a, an empty value, c and the number 4. The default separator is a space, so the
  // empty entry leaves two spaces.
  setVariable(u"LIST", makeList({Value::text(u"a"), Value(), Value::text(u"c"), Value::number(4)}));
  int32_t slot = -1;
  const int64_t bounds[] = {2};
  ASSERT_TRUE(declareVariable(frame, intern(u"D"), bounds, &slot).isOk());
  frame.variable(slot).arrayForWrite().at(0) = Value::text(u"x<#TAB>");
  frame.variable(slot).arrayForWrite().at(2) = Value::text(u"z");
  // The fourth and fifth arguments are the first and last index, both included, counted from 0 and
  // clipped to the list. A first index past the last gives an empty text. D[1] was never set and
  // joins as empty, while <#TAB> expands to a tab.
  const CallCase cases[] = {
      {"JOIN(LIST)", "a  c 4"},
      {"JOIN(LIST, \",\")", "a,,c,4"},
      {"JOIN(LIST, \",\", TRUE)", "a,c,4"},
      {"JOIN(LIST, \",\", FALSE, 1)", ",c,4"},
      {"JOIN(LIST, \",\", FALSE, 1, 2)", ",c"},
      {"JOIN(LIST, \",\", FALSE, 2, 1)", ""},
      {"JOIN(LIST, \",\", FALSE, -5, 99)", "a,,c,4"},
      {"JOIN(LIST, \"\")", "ac4"},
      {"JOIN(D, \"/\")", "x\t//z"},
      {"JOIN(SPLIT(\"p q\"), \"+\")", "p+q"},
      {"JOIN(NOSUCH)", "error: It isn't defined: NOSUCH"},
  };
  for (const CallCase& c : cases) EXPECT_EQ(call(c.call), c.expected) << c.call;
}

// A long list is joined a block of entries at a time: entries, empties,
// numbers and ranges across the blocks give what one pass over all gives.
TEST_F(StringTokens, JoinOfLongLists) {
  std::vector<Value> items;
  std::string all, kept, range;
  for (int k = 0; k < 3000; ++k) {
    // Every seventh entry is empty and every eleventh is the number k, which wins over emptiness
    // at multiples of 77. The rest repeat one letter one to five times.
    std::string piece = k % 7 == 0 ? "" : std::string(size_t(k % 5 + 1), char('a' + k % 26));
    if (k % 11 == 0) piece = std::to_string(k);
    items.push_back(k % 11 == 0 ? Value::number(k) : Value::text(Text(piece.begin(), piece.end())));
    all += (k ? "," : "") + piece;
    if (!piece.empty()) kept += (kept.empty() ? "" : ",") + piece;
    // range spans indices 1000 to 2100 with both ends included, as JOIN takes them.
    if (k >= 1000 && k <= 2100) range += (k > 1000 ? "," : "") + piece;
  }
  setVariable(u"LONG", makeList(items));
  EXPECT_EQ(call("JOIN(LONG, \",\")"), all);
  EXPECT_EQ(call("JOIN(LONG, \",\", TRUE)"), kept);
  EXPECT_EQ(call("JOIN(LONG, \",\", FALSE, 1000, 2100)"), range);
}

// The limit is checked on every entry's length and a separator each,
// summed over the whole list, before the text is made.
TEST_F(StringTokens, JoinBeyondTheLimitFails) {
  const Value big = Value::text(Text(23000000, u'x'));
  std::vector<Value> items(3, big);
  for (int k = 0; k < 1027; ++k) items.push_back(Value::text(u"ab"));
  setVariable(u"BIG", makeList(items));
  // Three entries of 23000000 plus 1027 entries of two make 69002054 characters. One separator for
  // each of the 1030 entries brings the count to 69003084.
  EXPECT_EQ(call("JOIN(BIG, \",\")"), "error: The resulting text is too long: 69003084 characters");
}

}  // namespace
}  // namespace vorn::testing
