// The test target's command words and log fields: a test reads the log
// with the same rule the target reads its commands with, so whatever a
// field holds must split back to the same text.
#include <gtest/gtest.h>
#include "command_words.h"
#include <climits>
#include <string>
#include <vector>

namespace vorn::target {
namespace {

struct SplitCase {
  const char* text;
  std::vector<std::string> words;
  bool bad;
};

TEST(TargetCommandWords, Split) {
  const SplitCase cases[] = {
      {"open controls", {"open", "controls"}, false},
      {"  open\t controls  ", {"open", "controls"}, false},
      {"", {}, false},
      {"open titled \"My title\" Cls", {"open", "titled", "My title", "Cls"}, false},
      {"\"\"", {""}, false},
      {"\"a\\\"b\\\\c\"", {"a\"b\\c"}, false},
      {"\"\\n\\r\\t\\x41\\x7f\"", {"\n\r\tA\x7f"}, false},
      {"close \"x\" y", {"close", "x", "y"}, false},
      {"caf\xC3\xA9 \"\xE6\x97\xA5 \xE6\x9C\xAC\"", {"caf\xC3\xA9", "\xE6\x97\xA5 \xE6\x9C\xAC"}, false},
      {"\"open", {}, true},             // quote left open
      {"\"a\\\"", {}, true},            // the last quote is escaped
      {"\"a\\", {}, true},              // escape at the end
      {"\"\\q\"", {}, true},            // unknown escape
      {"\"\\x4\"", {}, true},           // one hex digit
      {"\"\\xg0\"", {}, true},
      {"ab\"cd\"", {}, true},           // a quote inside a bare word
      {"\"ab\"cd", {}, true},           // a bare tail after a quoted word
  };
  for (const SplitCase& c : cases) {
    std::string error;
    std::vector<std::string> words = splitWords(c.text, error);
    EXPECT_EQ(!error.empty(), c.bad) << c.text << ": " << error;
    EXPECT_EQ(words, c.words) << c.text;
  }
}

TEST(TargetCommandWords, FieldsReadBack) {
  const std::string texts[] = {
      "plain", "", " ", "two words", "\"", "\\", "a\"b", "line\r\nbreak", "\t",
      std::string("nul\0inside", 10), "\x01\x1f\x7f", "&OK...", "x=1", "\xE6\x97\xA5\xE6\x9C\xAC",
  };
  for (const std::string& text : texts) {
    for (const std::string& field : {quoteField(text), quoteText(text)}) {
      std::string error;
      std::vector<std::string> words = splitWords("event " + field + " tail", error);
      EXPECT_EQ(error, "") << field;
      ASSERT_EQ(words.size(), 3u) << field;
      EXPECT_EQ(words[1], text) << field;
      // One line per event: no line break may reach the file.
      EXPECT_EQ(field.find_first_of("\r\n"), std::string::npos) << field;
    }
  }
  EXPECT_EQ(quoteField("Button#1"), "Button#1");
  EXPECT_EQ(quoteText("Button#1"), "\"Button#1\"");
}

struct NumberCase {
  const char* word;
  long long low, high;
  std::optional<long long> value;
};

TEST(TargetCommandWords, WholeNumbers) {
  const NumberCase cases[] = {
      {"0", 0, 600000, 0},
      {"600000", 0, 600000, 600000},
      {"600001", 0, 600000, std::nullopt},
      {"-1", 0, 600000, std::nullopt},
      {"+5", 0, 10, 5},
      {"-5", -10, 10, -5},
      {"9223372036854775807", LLONG_MIN, LLONG_MAX, LLONG_MAX},
      {"-9223372036854775808", LLONG_MIN, LLONG_MAX, LLONG_MIN},
      {"9223372036854775808", LLONG_MIN, LLONG_MAX, std::nullopt},
      {"-9223372036854775809", LLONG_MIN, LLONG_MAX, std::nullopt},
      {"99999999999999999999", LLONG_MIN, LLONG_MAX, std::nullopt},
      {"", 0, 10, std::nullopt},
      {"-", 0, 10, std::nullopt},
      {"1a", 0, 10, std::nullopt},
      {" 1", 0, 10, std::nullopt},
      {"0x10", 0, 100, std::nullopt},
      {"1.5", 0, 10, std::nullopt},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(wholeNumber(c.word, c.low, c.high), c.value) << c.word;
}

}  // namespace
}  // namespace vorn::target
