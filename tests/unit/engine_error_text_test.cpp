// The shown and logged texts of an unhandled error.
#include <gtest/gtest.h>
#include "engine/error_text.h"

namespace vorn {
namespace {

// The shown form joins message and location with a carriage return, and the logged form joins them
// with two spaces.
TEST(ErrorText, ShownAndLoggedForms) {
  struct Case {
    const char16_t* message;
    const char16_t* location;
    const char16_t* shown;
    const char16_t* logged;
  };
  // As these cases pin down, the message is trimmed of outer spaces. The shown form blanks a
  // "-number" code: "-27" becomes three spaces, and "-125" with no location is dropped. The logged
  // form keeps the code. With an empty location the shown form has no carriage return, but the
  // logged form still ends with two spaces.
  const Case cases[] = {
      {u"Bad thing", u"at line 3: X = 1", u"Bad thing\rat line 3: X = 1", u"Bad thing  at line 3: X = 1"},
      {u"  SyntaxError-27  ", u"at line 9: FINALLY", u"SyntaxError   \rat line 9: FINALLY",
       u"SyntaxError-27  at line 9: FINALLY"},
      {u"syntaxerror-125", u"", u"syntaxerror", u"syntaxerror-125  "},
      {u"SyntaxError-5x", u"L", u"SyntaxError  x\rL", u"SyntaxError-5x  L"},
  };
  for (const Case& c : cases) {
    engine::ErrorTexts texts = engine::errorTexts(c.message, c.location);
    EXPECT_EQ(texts.shown, Text(c.shown)) << toUtf8(c.message);
    EXPECT_EQ(texts.logLine, Text(c.logged)) << toUtf8(c.message);
  }
}

// 300 characters are cut to 255 and followed by " ...". The shown form then adds two carriage
// returns before the location, and the logged form adds four spaces.
TEST(ErrorText, LongMessageIsCutAt255) {
  Text message(300, u'x');
  engine::ErrorTexts texts = engine::errorTexts(message, u"at line 1: X");
  EXPECT_EQ(texts.shown, Text(255, u'x') + u" ...\r\rat line 1: X");
  EXPECT_EQ(texts.logLine, Text(255, u'x') + u" ...    at line 1: X");
}

}  // namespace
}  // namespace vorn
