// GETACTIVEOLEOBJ's portable choices: the way a ProgID takes, the cleaned
// titles and the match taken.
#include <gtest/gtest.h>
#include "builtins/com/active_object.h"

namespace vorn::testing {
namespace {

using namespace builtins::com;

// An empty ProgID, or an Internet Explorer ProgID, picks its way whatever the title flag. Office
// ProgIDs go the Office way only with a title and otherwise fall to Running. Matching ignores
// case, as "word.application" shows.
TEST(ComActiveObject, Ways) {
  struct Case {
    const char16_t* progId;
    bool title;
    ActiveWay way;
  } cases[] = {
      {u"", false, ActiveWay::ShellWindows},
      {u"", true, ActiveWay::ShellWindows},
      {u"InternetExplorer.Application", false, ActiveWay::InternetExplorer},
      {u"InternetExplorer.Application.1", true, ActiveWay::InternetExplorer},
      {u"Excel.Application", true, ActiveWay::Office},
      {u"word.application", true, ActiveWay::Office},
      {u"Access.Application", true, ActiveWay::Office},
      {u"Excel.Application", false, ActiveWay::Running},
      {u"MSEdge.Application.2", false, ActiveWay::Edge},
      {u"Scripting.Dictionary", true, ActiveWay::Running},
  };
  for (const Case& c : cases) EXPECT_EQ(activeWay(c.progId, c.title), c.way) << toUtf8(c.progId);
}

// cleanTitle trims, upper-cases and removes the Internet Explorer suffixes. officeTitle then
// removes the application name from either side of " - ".
TEST(ComActiveObject, Titles) {
  struct Case {
    const char16_t* title;
    const char* clean;
    const char* office;
  } cases[] = {
      {u"Google - Internet Explorer", "GOOGLE", "GOOGLE"},
      {u"  Start - Windows Internet Explorer ", "START", "START"},
      {u"News - Microsoft Internet Explorer", "NEWS", "NEWS"},
      {u"Old - Microsoft Internet", "OLD", "OLD"},
      {u"Microsoft Excel - Book1.xlsx", "MICROSOFT EXCEL - BOOK1.XLSX", "BOOK1.XLSX"},
      {u"report.docx - Microsoft Word", "REPORT.DOCX - MICROSOFT WORD", "REPORT.DOCX"},
      {u"", "", ""},
  };
  for (const Case& c : cases) {
    Text clean = cleanTitle(c.title);
    EXPECT_EQ(toUtf8(clean), c.clean) << toUtf8(c.title);
    EXPECT_EQ(toUtf8(officeTitle(clean)), c.office) << toUtf8(c.title);
  }
  // The pattern is matched against the title whatever its case, and an empty pattern matches any
  // title.
  EXPECT_TRUE(titleMatches(u"my Page", u"PAGE"));
  EXPECT_TRUE(titleMatches(u"anything", u""));
  EXPECT_FALSE(titleMatches(u"other", u"PAGE"));
  // Keeps the text after the last backslash, or the whole text when there is none.
  EXPECT_EQ(toUtf8(fileNameOf(u"C:\\docs\\Book1.xlsx")), "Book1.xlsx");
  EXPECT_EQ(toUtf8(fileNameOf(u"Book1.xlsx")), "Book1.xlsx");
}

TEST(ComActiveObject, ChosenMatch) {
  struct Case {
    int64_t matches, occurrence, chosen;
  } cases[] = {{0, 0, -1}, {3, 0, 2}, {3, -1, 2}, {3, 1, 0}, {3, 3, 2}, {3, 4, -1}, {1, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(chosenMatch(c.matches, c.occurrence), c.chosen) << c.matches << "," << c.occurrence;
}

}  // namespace
}  // namespace vorn::testing
