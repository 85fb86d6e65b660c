// Scripts in every encoding the text-file writer produces load to the same
// text.
#include "reader_test_support.h"
#include "platform/codepage.h"
#include "source/text_file.h"

namespace vorn::testing {
namespace {

using ReaderEncoding = ReaderTest;

TEST_F(ReaderEncoding, EveryEncodingCode) {
  // A non-ASCII text the system's ANSI code page can hold.
  const Text ansi =
      platform::ansiCodePage() == 932 ? u"s = \"\u3042\u8868\"" : u"s = \"caf\u00e9\"";
  struct Case { Encoding code; Text text; } cases[] = {
      {kEncodingAuto, ansi},
      {kEncodingAnsi, ansi},
      {kEncodingUtf8, u"s = \"\u3042\u00e9\""},
      {kEncodingUtf8Bom, u"s = \"\u3042\u00e9\""},
      {kEncodingUtf16, u"s = \"\u3042\U0001F600\""},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(writeTextFile(folder_.file(u"lib.vrn"), {u"// head", c.text}, c.code).failed);
    writeScript(u"main.vrn", {u"CALL lib"});
    Lines lines = load(u"main.vrn");
    ASSERT_EQ(reader_.errorText(), u"") << c.code;
    ASSERT_EQ(lines.size(), 7u) << c.code;
    EXPECT_EQ(lines[5], u"S" + c.text.substr(1)) << c.code;
  }
}

}  // namespace
}  // namespace vorn::testing
