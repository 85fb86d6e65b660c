// CALL targets: argument lists, extension, canonical path and include name.
#include <gtest/gtest.h>
#include "platform/files.h"
#include "source/include_path.h"
#include "platform/path_text.h"

namespace vorn {
namespace {

// A trailing parenthesised list after the file part is split off and trimmed; a ')' inside quotes
// does not end it. An expression that opens with '(', puts an operator before the '(', has its
// parentheses inside quotes or is unbalanced stays whole with no arguments.
TEST(IncludePath, SplitCallArguments) {
  struct Case { Text expression, file, arguments; } cases[] = {
      {u"LIB", u"LIB", u""},
      {u"LIB(1, 2)", u"LIB", u"(1, 2)"},
      {u" LIB (X) ", u"LIB", u"(X)"},
      {u"\"sub/lib\"(\"a/b\")", u"\"sub/lib\"", u"(\"a/b\")"},
      {u"LIB(\")\")", u"LIB", u"(\")\")"},
      {u"(GET_CUR_DIR + \"\\x\")", u"(GET_CUR_DIR + \"\\x\")", u""},
      {u"GET_CUR_DIR + (\"x\")", u"GET_CUR_DIR + (\"x\")", u""},
      {u"\"lib(1)\"", u"\"lib(1)\"", u""},
      {u"LIB(1", u"LIB(1", u""},
      {u"LIB)(", u"LIB)(", u""},
  };
  for (const auto& c : cases) {
    CallTarget target = splitCallArguments(c.expression);
    EXPECT_EQ(target.file, c.file) << toUtf8(c.expression);
    EXPECT_EQ(target.arguments, c.arguments) << toUtf8(c.expression);
  }
}

// ".VRN" is appended unless the last path part already ends in .vrn in any case; a folder named
// my.vrn does not count, and ".vrn.bak" is left alone.
TEST(IncludePath, ScriptExtension) {
  struct Case { Text path, expected; } cases[] = {
      {u"lib", u"lib.VRN"},
      {u"lib.vrn", u"lib.vrn"},
      {u"LIB.Vrn", u"LIB.Vrn"},
      {u"lib.vrn.bak", u"lib.vrn.bak"},
      {u"C:\\my.vrn\\lib", u"C:\\my.vrn\\lib.VRN"},
      {u"sub/lib", u"sub/lib.VRN"},
  };
  for (const auto& c : cases) EXPECT_EQ(withScriptExtension(c.path), c.expected);
}

// Relative paths join the including file's folder, with '.' and '..' collapsed and '/' turned into
// '\'. Absolute paths are kept, and an empty folder means the current directory. Both sides go
// through fullPath.
TEST(IncludePath, ResolveAgainstTheIncludingFilesDirectory) {
  struct Case { Text path, directory, expected; } cases[] = {
      {u"lib.vrn", u"C:\\a\\b", u"C:\\a\\b\\lib.vrn"},
      {u".\\lib.vrn", u"C:\\a\\b", u"C:\\a\\b\\lib.vrn"},
      {u"..\\lib.vrn", u"C:\\a\\b", u"C:\\a\\lib.vrn"},
      {u"..\\..\\lib.vrn", u"C:\\a\\b", u"C:\\lib.vrn"},
      {u"s\\x\\..\\lib.vrn", u"C:\\a", u"C:\\a\\s\\lib.vrn"},
      {u"s/lib.vrn", u"C:\\a", u"C:\\a\\s\\lib.vrn"},
      {u"D:\\other\\lib.vrn", u"C:\\a", u"D:\\other\\lib.vrn"},
      {u"lib.vrn", u"", platform::currentDirectory() + u"\\lib.vrn"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(resolveIncludePath(c.path, c.directory), platform::fullPath(c.expected))
        << toUtf8(c.path);
}

// Only ASCII letters are uppercased (é stays). In the folder parts ( ) + = , ! become full-width
// forms, while the file name keeps them as they are.
TEST(IncludePath, IncludeNameMakesDirectoryOperatorsFullWidth) {
  EXPECT_EQ(includeNameOf(u"C:\\a(1)\\b+c=d,e!\\lib(2),x.vrn"),
            u"C:\\A\uff081\uff09\\B\uff0bC\uff1dD\uff0cE\uff01\\LIB(2),X.VRN");
  EXPECT_EQ(includeNameOf(u"C:\\Caf\u00e9\\l.vrn"), u"C:\\CAF\u00e9\\L.VRN");
  EXPECT_EQ(directoryOf(u"C:\\a\\b.vrn"), u"C:\\a");
}

}  // namespace
}  // namespace vorn
