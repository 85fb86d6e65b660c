// The message table in both languages. The value tests compare English
// texts, so this file also sets the language switch for the whole run.
#include <gtest/gtest.h>
#include "platform/language.h"
#include "values/messages.h"

namespace vorn {
namespace {

// The English switch is set during static initialization, before any test body runs, so every test
// linked into this binary that compares English message text sees English whatever the test order;
// the flag only gives that call a place to run.
const bool kEnglish = (setUiLanguage(Language::English), true);

TEST(Messages, BothLanguagesTable) {
  struct Case { Message id; const char16_t* subject; const char16_t* english; const char16_t* japanese; } cases[] = {
      {Message::ExceededArray, u"A", u"It exceeded array: A", u"変数: A 配列をオーバーしてます"},
      {Message::DimensionMismatch, u"A", u"Does not match the number of dimensions: A", u"変数: A 次元数が合いません"},
      {Message::ArrayWithoutDeclaration, u"Q[1]", u"Q[1]: Array without declaration", u"Q[1]：宣言のない配列です"},
      {Message::HashOutOfRange, u"H[5, HASH_KEY]", u"H[5, HASH_KEY]: It is outside the range",
       u"H[5, HASH_KEY]：範囲外です"},
      {Message::GlobalRedeclaredBounds, u"G", u"It has already been defined: G",
       u"グローバル変数: G は既に定義されています(次元数が違う)"},
      {Message::BadBounds, u"", u"Index of the array is wrong", u"配列のインデックスが間違っています"},
      {Message::GetValueFailed, u"x", u"GetValue:x", u"GetValue:x"},
  };
  for (const auto& c : cases) {
    // The bool argument chooses the language for this one call (true gives Japanese), so each row
    // checks both texts without touching the global switch.
    EXPECT_EQ(messageText(c.id, false, c.subject), c.english);
    EXPECT_EQ(messageText(c.id, true, c.subject), c.japanese);
  }
}

TEST(Messages, SwitchPicksTheLanguage) {
  ASSERT_TRUE(kEnglish);
  // Without the bool, messageText follows the global switch; the switch goes back to English
  // afterward so that later tests still compare English texts.
  setUiLanguage(Language::Japanese);
  EXPECT_EQ(messageText(Message::NotDefined, u"X"), u"変数: X が定義されていません");
  setUiLanguage(Language::English);
  EXPECT_EQ(messageText(Message::NotDefined, u"X"), u"It isn't defined: X");
}

}  // namespace
}  // namespace vorn
