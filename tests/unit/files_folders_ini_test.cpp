// GETDIR, DELETEFILE and the INI functions over a scratch folder.
#include <gtest/gtest.h>
#include "files_test_support.h"
#include "platform/files.h"
#ifdef _WIN32
#include <windows.h>
#endif

namespace vorn::testing {
namespace {

// Lists folder "d" through GETDIR, then reads GETDIR_FILES[0] up to count - 1 and joins them with
// "|". An empty string means nothing matched.
class FileFolders : public FileFunctionsTest {
 protected:
  // Lists through GETDIR; the names joined with "|".
  std::string list(const std::string& arguments) {
    // arguments either is empty or starts with ", ", so it follows the quoted folder directly.
    Value count = run("GETDIR(" + q("d") + arguments + ")");
    std::string names;
    int n = static_cast<int>(number(count));
    for (int i = 0; i < n; ++i) names += (i ? "|" : "") + text(eval("GETDIR_FILES[" + std::to_string(i) + "]"));
    return names;
  }
  // On Windows the file is hidden through its attributes. Elsewhere the leading dot hides it,
  // which is why the test names it ".h.txt" on every platform.
  void hide(const char16_t* name) {
#ifdef _WIN32
    Text path = scratch.file(name);
    SetFileAttributesW(reinterpret_cast<const wchar_t*>(path.c_str()), FILE_ATTRIBUTE_HIDDEN);
#else
    (void)name;  // names starting with "." are hidden here
#endif
  }
};

// The expected orders sort names without regard to case and by the value of digit runs (File2
// before file10, sub2 before Sub10). The hidden file appears only with a third argument of 1. A
// pattern of "\" or "/" lists folders, and "\sub1*" matches sub1 and Sub10 but not sub2.
TEST_F(FileFolders, PatternsKindsAndNameOrder) {
  scratch.write(u"d\\file10.txt", "1");
  scratch.write(u"d\\File2.txt", "1");
  scratch.write(u"d\\b.log", "1");
  scratch.write(u"d\\.h.txt", "1");
  hide(u"d\\.h.txt");
  scratch.write(u"d\\sub1\\x", "");
  scratch.write(u"d\\Sub10\\x", "");
  scratch.write(u"d\\sub2\\x", "");
  struct Case {
    std::string arguments;
    const char* names;
  } cases[] = {
      {"", "b.log|File2.txt|file10.txt"},
      {", \"*.txt\"", "File2.txt|file10.txt"},
      {", \"*.TXT\", 1", ".h.txt|File2.txt|file10.txt"},
      {", \"\\\"", "sub1|sub2|Sub10"},
      {", \"/\"", "sub1|sub2|Sub10"},
      {", \"\\sub1*\"", "sub1|Sub10"},
      {", \"*.none\"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(list(c.arguments), c.names) << c.arguments;
  // A folder written with a forward slash and a trailing separator still counts its one .log file.
  EXPECT_EQ(text(run("GETDIR(" + q("d/") + ", \"*.log\")")), "1") << "slashes and trailing separator";
  // An empty name and a missing folder both count 0, and the check below shows neither reports.
  EXPECT_EQ(text(run("GETDIR(\"\")")), "0");
  EXPECT_EQ(text(run("GETDIR(" + q("missing") + ")")), "0");
  EXPECT_TRUE(reports.empty()) << lastReport();
}

// Order 1 sorts by size: the two 1-byte files keep their name order (A9 before a10), then c (2
// bytes), then b (3 bytes).
TEST_F(FileFolders, SizeOrderKeepsNameOrderForTies) {
  scratch.write(u"d\\c.txt", "12");
  scratch.write(u"d\\a10.txt", "1");
  scratch.write(u"d\\A9.txt", "1");
  scratch.write(u"d\\b.txt", "123");
  EXPECT_EQ(list(", \"\", 0, 1"), "A9.txt|a10.txt|c.txt|b.txt");
  EXPECT_EQ(list(", \"\", 0, 7"), "A9.txt|a10.txt|b.txt|c.txt") << "other orders keep the name order";
}

// The pattern removes files whose extension differs only in case (b.TMP) but leaves folder
// dir.tmp. The call returns True only when it removed something.
TEST_F(FileFolders, DeleteFileByPattern) {
  scratch.write(u"d\\a.tmp", "");
  scratch.write(u"d\\b.TMP", "");
  scratch.write(u"d\\keep.txt", "");
  scratch.write(u"d\\dir.tmp\\x", "");
  EXPECT_EQ(text(run("DELETEFILE(" + q("d\\*.tmp") + ")")), "True");
  EXPECT_FALSE(platform::fileExists(scratch.file(u"d\\a.tmp")));
  EXPECT_FALSE(platform::fileExists(scratch.file(u"d\\b.TMP")));
  EXPECT_TRUE(platform::fileExists(scratch.file(u"d\\keep.txt")));
  EXPECT_TRUE(platform::directoryExists(scratch.file(u"d\\dir.tmp")));
  EXPECT_EQ(text(run("DELETEFILE(" + q("d\\*.tmp") + ")")), "False") << "only a folder matches";
  EXPECT_EQ(text(run("DELETEFILE(" + q("d\\none.*") + ")")), "False");
  EXPECT_EQ(text(run("DELETEFILE(\"\")")), "False");
}

// read() places the section and key between quotes unescaped, always against t.ini in the scratch
// folder.
class IniFunctions : public FileFunctionsTest {
 protected:
  std::string ini() { return q("t.ini"); }
  std::string read(const std::string& section, const std::string& key) {
    return text(run("READINI(\"" + section + "\", \"" + key + "\", " + ini() + ")"));
  }
};

TEST_F(IniFunctions, WriteReadDelete) {
  // Blank lines separate the sections, to show where a new key is placed.
  scratch.write(u"t.ini", "[A]\r\nk1=1\r\n\r\n\r\n[B]\r\nq= \"  spaced \" \r\nn=12\r\n");
  run("WRITEINI(\"A\", \"k2\", \"two\", " + ini() + ")");
  EXPECT_EQ(scratch.read(u"t.ini"), "[A]\r\nk1=1\r\nk2=two\r\n\r\n\r\n[B]\r\nq= \"  spaced \" \r\nn=12\r\n")
      << "a new key goes after the last entry, before the blank lines";
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } reads[] = {
      {"A", "k2", "two"}, {" a ", "K1", "1"}, {"B", "q", "  spaced "}, {"B", "missing", ""}, {"C", "k1", ""},
  };
  // " a " finds [A] and K1 finds k1, so sections are trimmed and names compared without case. A
  // quoted value comes back with its inner spaces, and a missing key or section reads "".
  for (const auto& r : reads) EXPECT_EQ(read(r.section, r.key), r.value) << r.section << "/" << r.key;
  // "12" is a byte string, yet it still adds as the number 13.
  EXPECT_TRUE(run("READINI(\"B\", \"n\", " + ini() + ")").isBytes()) << "a number comes back as a byte string";
  EXPECT_EQ(number(eval("READINI(\"B\", \"n\", " + ini() + ") + 1")), 13);

  run("DELETEINI(\"A\", \"k1\", " + ini() + ")");
  EXPECT_EQ(read("A", "k1"), "");
  // An empty key removes the whole [A] section, including k2, but the blank lines that followed it
  // stay.
  run("DELETEINI(\"A\", \"\", " + ini() + ")");
  EXPECT_EQ(scratch.read(u"t.ini"), "\r\n\r\n[B]\r\nq= \"  spaced \" \r\nn=12\r\n") << "blank lines stay";
  EXPECT_TRUE(reports.empty()) << lastReport();
}

// Deleting a key and deleting a section both leave a missing file uncreated.
TEST_F(IniFunctions, DeleteOnAMissingFileCreatesNothing) {
  run("DELETEINI(\"A\", \"k\", " + q("none.ini") + ")");
  run("DELETEINI(\"A\", \"\", " + q("none.ini") + ")");
  EXPECT_FALSE(platform::fileExists(scratch.file(u"none.ini")));
}

// Names resolve against the current folder, which the guard restores afterwards. A name without an
// extension gets ".INI", an existing extension is kept, and "../" climbs out of sub.
TEST_F(IniFunctions, RelativeNamesUseTheCurrentFolder) {
  test::CurrentFolderGuard guard;
  scratch.write(u"sub\\keep", "");
  ASSERT_TRUE(platform::setCurrentDirectory(scratch.file(u"sub")));
  struct Case {
    const char* name;
    const char16_t* file;
  } cases[] = {
      {"plain", u"sub\\plain.INI"},
      {"dotted.cfg", u"sub\\dotted.cfg"},
      {".\\here.ini", u"sub\\here.ini"},
      {"../up.ini", u"up.ini"},
  };
  for (const auto& c : cases) {
    run(std::string("WRITEINI(\"S\", \"K\", \"v\", \"") + c.name + "\")");
    EXPECT_TRUE(platform::fileExists(scratch.file(c.file))) << c.name;
    EXPECT_EQ(text(run(std::string("READINI(\"S\", \"K\", \"") + c.name + "\")")), "v") << c.name;
  }
}

// The file holds a NUL and control bytes, and the write leaves every byte as it was.
TEST_F(IniFunctions, BinaryFileIsLeftAlone) {
  std::string binary("x=\0\x01\x02", 5);
  scratch.write(u"t.ini", binary);
  run("WRITEINI(\"S\", \"K\", \"v\", " + ini() + ")");
  EXPECT_EQ(scratch.read(u"t.ini"), binary);
}

}  // namespace
}  // namespace vorn::testing
