// FGET, FPUT and FDELLINE on the lines of an open file: CSV fields in each
// quote mode, line selectors, and edits at the first, middle, last and
// beyond-the-end positions.
#include <gtest/gtest.h>
#include "files_test_support.h"

namespace vorn::testing {
namespace {

// openLines writes the content to t.txt, opens it in the given mode and keeps the ID as text. "0"
// means the open failed, and the ASSERT then ends only this helper.
class FileLines : public FileFunctionsTest {
 protected:
  // Opens a read-write file with the given lines.
  void openLines(const std::string& content, const std::string& mode = "F_READ + F_WRITE") {
    id = fmt(openWith("t.txt", content, mode));
    ASSERT_NE(id, "0");
  }
  std::string get(const std::string& arguments) { return text(run("FGET(" + id + ", " + arguments + ")")); }
  // F_ALLTEXT returns the whole file with its CRLF line ends.
  std::string allLines() { return get("F_ALLTEXT"); }
  std::string id;
};

// The third argument picks a quote mode. Modes 0 and 2 (and no argument) strip the quotes, 2 also
// turns doubled quotes into one, 1 returns the trimmed raw field, and 3 ignores quotes so "b,c"
// splits at its comma. Column 0 or a negative column gives the untrimmed line, and an unquoted
// number comes back as a byte string.
TEST_F(FileLines, FieldsInEachQuoteMode) {
  openLines(" a , \"b,c\" , 7 \r\n\"x\"\"y\"\r\n\"q\" \r\n,,\"\"\r\n");
  struct Case {
    const char* arguments;
    const char* expected;
    bool byteString;
  } cases[] = {
      {"1, 1", "a", false},
      {"1, 2", "b,c", false},
      {"1, 2, 0", "b,c", false},
      {"1, 2, 1", "\"b,c\"", false},
      {"1, 2, 2", "b,c", false},
      {"1, 2, 3", "\"b", false},
      {"1, 3", "7", true},
      {"1, 3, 3", "c\"", false},
      {"1, 4", "", false},
      {"1, 99", "", false},
      {"1, 0", " a , \"b,c\" , 7 ", false},
      {"1, -5", " a , \"b,c\" , 7 ", false},
      {"2", "\"x\"\"y\"", false},
      {"2, 0, 2", "x\"y", false},
      {"2, 0, 1", "\"x\"\"y\"", false},
      {"3", "q", false},
      {"3, 0, 1", "\"q\" ", false},
      {"4, 2", "", false},
      {"4, 3", "", false},
      {"4, 3, 2", "", false},
  };
  for (const auto& c : cases) {
    Value v = run(std::string("FGET(") + id + ", " + c.arguments + ")");
    EXPECT_EQ(text(v), c.expected) << c.arguments;
    EXPECT_EQ(v.isBytes(), c.byteString) << c.arguments;
  }
  EXPECT_EQ(number(eval("FGET(" + id + ", 1, 3) + 1")), 8) << "a numeric field adds as a number";
}

// The quoted "5" stays text, so adding 1 joins to "51". The bare 5 adds as a number to 6.
TEST_F(FileLines, QuotedNumberStaysText) {
  openLines("\"5\",5\r\n");
  EXPECT_EQ(text(eval("FGET(" + id + ", 1, 1) + 1")), "51");
  EXPECT_EQ(number(eval("FGET(" + id + ", 1, 2) + 1")), 6);
}

// Mode 3 first splits "a,b" at its comma. Column 2 in mode 0 must then give c, not b", so the
// leftover from the mode 3 read cannot be used.
TEST_F(FileLines, CachedRestFollowsTheQuoteMode) {
  openLines("\"a,b\",c,d\r\n");
  EXPECT_EQ(get("1, 1, 3"), "\"a");
  EXPECT_EQ(get("1, 2, 0"), "c") << "a rest cut without quotes is not reused with them";
  EXPECT_EQ(get("1, 3, 0"), "d");
  EXPECT_EQ(get("1, 1, 0"), "a,b") << "a lower column starts again";
}

// With F_TAB, a space inside a field stays and a leading space is trimmed when read. FPUT rewrites
// only column 2, so " d" keeps its space in the file.
TEST_F(FileLines, TabSeparatedFields) {
  openLines("a\tb c\t d\r\n", "F_READ + F_WRITE + F_TAB");
  EXPECT_EQ(get("1, 2"), "b c");
  EXPECT_EQ(get("1, 3"), "d");
  run("FPUT(" + id + ", \"v\", 1, 2)");
  EXPECT_EQ(get("1"), "a\tv\t d");
}

TEST_F(FileLines, LineSelectors) {
  openLines("one\r\ntwo\r\n");
  struct Case {
    const char* arguments;
    const char* expected;
  } cases[] = {
      {"0", ""},  {"1", "one"}, {"2", "two"}, {"3", ""}, {"99999999999", ""}, {"F_LINECOUNT", "2"},
      {"F_ALLTEXT", "one\r\ntwo\r\n"},       {"-7", "one\r\ntwo\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(get(c.arguments), c.expected) << c.arguments;
}

// IDs 0 and 65 and the unopened 5 all read "" for a line. F_LINECOUNT and F_ALLTEXT give -1 for 65
// and 0 but "" for 5, and FDELLINE on a bad ID reports nothing.
TEST_F(FileLines, BadIdsReadEmptyOrMinusOne) {
  struct Case {
    const char* call;
    const char* expected;
  } cases[] = {
      {"FGET(0, 1)", ""},         {"FGET(65, 1)", ""},           {"FGET(5, 1)", ""},
      {"FGET(65, F_LINECOUNT)", "-1"}, {"FGET(0, F_ALLTEXT)", "-1"}, {"FGET(5, F_LINECOUNT)", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(text(run(c.call)), c.expected) << c.call;
  run("FDELLINE(5, 1)");
  run("FDELLINE(99, 1)");
  EXPECT_TRUE(reports.empty()) << lastReport();
}

// Reads on a bad ID stay silent, but FPUT reports. For a read-only file the report names the full
// path.
TEST_F(FileLines, FputToBadIdOrReadOnlyFileReports) {
  for (const char* call : {"FPUT(0, \"x\")", "FPUT(65, \"x\")", "FPUT(5, \"x\")"}) {
    reports.clear();
    run(call);
    EXPECT_EQ(lastReport(), "File can't open or File ID is wrong") << call;
  }
  reports.clear();
  id = fmt(openWith("r.txt", "a\r\n", "F_READ"));
  run("FPUT(" + id + ", \"x\")");
  EXPECT_EQ(lastReport(), "It can't be written= " + toUtf8(scratch.file(u"r.txt")));
}

// Every case starts again from a, b, c and swaps its ID placeholder for the real one. Writes past
// the end pad with empty lines; a zero, negative or too-large delete changes nothing; and a
// negative line or column other than F_ALLTEXT or F_INSERT leaves the file unchanged without a
// report.
TEST_F(FileLines, LineEdits) {
  struct Case {
    const char* name;
    const char* call;  // ID stands for the file
    const char* after;
  } cases[] = {
      {"append", "FPUT(ID, \"x\")", "a|b|c|x"},
      {"append with column", "FPUT(ID, \"x\", 0, 3)", "a|b|c|,,x"},
      {"replace first", "FPUT(ID, \"x\", 1)", "x|b|c"},
      {"replace middle", "FPUT(ID, \"x\", 2)", "a|x|c"},
      {"replace last", "FPUT(ID, \"x\", 3)", "a|b|x"},
      {"replace beyond the end", "FPUT(ID, \"x\", 5)", "a|b|c||x"},
      {"insert first", "FPUT(ID, \"x\", 1, F_INSERT)", "x|a|b|c"},
      {"insert middle", "FPUT(ID, \"x\", 2, F_INSERT)", "a|x|b|c"},
      {"insert before last", "FPUT(ID, \"x\", 3, F_INSERT)", "a|b|x|c"},
      {"insert after last", "FPUT(ID, \"x\", 4, F_INSERT)", "a|b|c|x"},
      {"insert beyond the end", "FPUT(ID, \"x\", 6, F_INSERT)", "a|b|c|||x"},
      {"delete first", "FDELLINE(ID, 1)", "b|c"},
      {"delete middle", "FDELLINE(ID, 2)", "a|c"},
      {"delete last", "FDELLINE(ID, 3)", "a|b"},
      {"delete beyond the end", "FDELLINE(ID, 4)", "a|b|c"},
      {"delete line 0", "FDELLINE(ID, 0)", "a|b|c"},
      {"delete negative", "FDELLINE(ID, -1)", "a|b|c"},
      {"whole text", "FPUT(ID, \"p<#CR>q\", F_ALLTEXT)", "p|q"},
      {"negative line other than all text", "FPUT(ID, \"x\", -3)", "a|b|c"},
      {"negative column other than insert", "FPUT(ID, \"x\", 1, -2)", "a|b|c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reports.clear();
    openLines("a\r\nb\r\nc\r\n");
    std::string call = c.call;
    call.replace(call.find("ID"), 2, id);
    run(call);
    EXPECT_TRUE(reports.empty()) << lastReport();
    std::string all = allLines(), joined;
    // The file ends in CRLF, so each step jumps past a line end and the last one lands exactly on
    // size.
    for (size_t at = 0; at < all.size(); at = all.find("\r\n", at) + 2)
      joined += (at ? "|" : "") + all.substr(at, all.find("\r\n", at) - at);
    EXPECT_EQ(joined, c.after);
    // Closing every file lets the next openLines rewrite t.txt and open it again.
    builtins::files::releaseAllFiles();
  }
}

// Mode 0 writes the value as given, mode 2 quotes it and doubles inner quotes, and mode 3 ignores
// existing quotes when counting columns ("a" then "x" becomes one column each). Columns past the
// end are padded with commas, and the other fields are written back trimmed, so a trailing blank
// field is dropped.
TEST_F(FileLines, FieldWrites) {
  struct Case {
    const char* line;  // "-" for a file without lines
    const char* value;
    int targetLine;
    int column;
    int mode;
    const char* after;  // line `targetLine` afterwards
  } cases[] = {
      {"a,b,c", "v", 1, 2, 0, "a,v,c"},
      {"a,b,c", "v", 1, 1, 0, "v,b,c"},
      {"a,b,c", "v", 1, 3, 0, "a,b,v"},
      {"a,b,c", "v", 1, 5, 0, "a,b,c,,v"},
      {",b", "v", 1, 2, 0, ",v"},
      {"a", "v", 1, 3, 0, "a,,v"},
      {"a, b ,c", "v", 1, 2, 0, "a,v,c"},
      {"a,b, ", "v", 1, 2, 0, "a,v"},
      {"\"a,x\",b,c", "v", 1, 2, 0, "\"a,x\",v,c"},
      {"\"a,x\",b,c", "v", 1, 2, 3, "\"a,v,b,c"},
      {"a,b", "say <#DBL>hi<#DBL>", 1, 1, 2, "\"say \"\"hi\"\"\",b"},
      {"a,b", "say <#DBL>hi<#DBL>", 1, 1, 0, "say \"hi\",b"},
      {"a,b", "x,y", 1, 2, 2, "a,\"x,y\""},
      {"a,b", "x,y", 1, 2, 0, "a,x,y"},
      {"-", "v", 3, 2, 0, ",v"},
      {"-", "v", 2, 3, 0, ",,v"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " <- " + c.value);
    openLines(std::string(c.line) == "-" ? std::string() : std::string(c.line) + "\r\n");
    run("FPUT(" + id + ", \"" + c.value + "\", " + std::to_string(c.targetLine) + ", " + std::to_string(c.column) +
        ", " + std::to_string(c.mode) + ")");
    EXPECT_TRUE(reports.empty()) << lastReport();
    EXPECT_EQ(get(std::to_string(c.targetLine) + ", 0, 1"), c.after);
    builtins::files::releaseAllFiles();
  }
}

// Values written in mode 2 to columns 1 to 4 read back unchanged in mode 2, so commas and quotes
// round-trip.
TEST_F(FileLines, WrittenFieldsReadBackInDoubledMode) {
  openLines("");
  const char* values[] = {"plain", "with,comma", "say <#DBL>hi<#DBL>", "<#DBL>"};
  const char* expected[] = {"plain", "with,comma", "say \"hi\"", "\""};
  for (int i = 0; i < 4; ++i) run("FPUT(" + id + ", \"" + values[i] + "\", 1, " + std::to_string(i + 1) + ", 2)");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(get("1, " + std::to_string(i + 1) + ", 2"), expected[i]) << i;
}

TEST_F(FileLines, HugeNumbersGetAClearError) {
  openLines("a\r\n");
  // Each call is allowed to report and carry on, so all four messages are checked in turn.
  stopOnReport = false;
  for (const char* call : {"FPUT(ID, \"x\", 99999999999)", "FPUT(ID, \"x\", 99999999999, F_INSERT)",
                           "FPUT(ID, \"x\", 1, 99999999999)", "FPUT(ID, \"x\", 0, 99999999999)"}) {
    reports.clear();
    std::string text = call;
    text.replace(text.find("ID"), 2, id);
    run(text);
    // rfind at position 0 checks that the report starts with this text.
    EXPECT_EQ(lastReport().rfind("Line or column number is too large: 99999999999", 0), 0u) << call;
  }
  EXPECT_EQ(get("F_LINECOUNT"), "1") << "nothing added";
}

}  // namespace
}  // namespace vorn::testing
