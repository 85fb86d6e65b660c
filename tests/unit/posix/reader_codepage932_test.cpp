// A Japanese script in code page 932 (Shift-JIS), read as on a Japanese
// system: the host build takes the ANSI code page from VORN_CODEPAGE.
#include <cstdlib>
#include <optional>
#include <string>
#include "reader_test_support.h"

namespace vorn::testing {
namespace {

class ReaderCodePage932 : public ReaderTest {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("VORN_CODEPAGE")) saved_ = old;
    ::setenv("VORN_CODEPAGE", "932", 1);
    ReaderTest::SetUp();
  }
  void TearDown() override {
    ReaderTest::TearDown();
    if (saved_) ::setenv("VORN_CODEPAGE", saved_->c_str(), 1);
    else ::unsetenv("VORN_CODEPAGE");
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(ReaderCodePage932, ShiftJisScriptWithFullWidthIncludeFolder) {
  // PRINT "こんにちは" // コメント
  // s = "表ソ"            (trail bytes 0x5C, a backslash in ASCII)
  // CALL　サブ　フォルダ\lib
  std::string bytes =
      "PRINT \"\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\" // \x83R\x83\x81\x83\x93\x83g\r\n"
      "s = \"\x95\x5C\x83\x5C\"\r\n"
      "CALL\x81@\x83T\x83u\x81@\x83t\x83H\x83\x8B\x83_\\lib\r\n";
  folder_.write(u"main.vrn", bytes);
  const Text subFolder = u"\u30b5\u30d6\u3000\u30d5\u30a9\u30eb\u30c0";
  writeScript(subFolder + u"\\lib.vrn", {u"x = 1"});

  Lines lines = load(u"main.vrn");
  ASSERT_EQ(reader_.errorText(), u"");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1], u"PRINT \"\u3053\u3093\u306b\u3061\u306f\"");
  EXPECT_EQ(lines[2], u"S = \"\u8868\u30bd\"");
  EXPECT_EQ(lines[3], u"CALL " + includeName(subFolder + u"\\LIB.VRN"));
  EXPECT_EQ(lines[5], u"PROCEDURE " + includeName(subFolder + u"\\LIB.VRN") + u"()");
  EXPECT_EQ(lines[6], u"X = 1");
}

}  // namespace
}  // namespace vorn::testing
