// GETTIME: day offsets, date texts, the seconds it returns and the G_TIME_*
// names it sets, over a fixed clock.
#include <cmath>
#include "builtins/process/script_clock.h"
#include "builtins_fixture.h"
#include "language_guard.h"
#include "values/convert.h"
#include "values/frame_names.h"

namespace vorn::testing {
namespace {

using builtins::process::oleDateOf;
using builtins::process::secondsSince2000;

// 2024-02-29 13:45:30.250, a leap day.
double fixedNow() {
  // Builds the fixed clock as an OLE date, so the same calendar code that GETTIME uses produces
  // the moment every ScriptClock test runs at.
  double date = 0;
  oleDateOf(2024, 2, 29, 13, 45, 30, date);
  // Adds 250 ms as a fraction of a day (86,400,000 ms), which is the 250 G_TIME_ZZ2 shows after a
  // plain GETTIME(); the date returned by oleDateOf itself holds whole seconds only.
  return date + 250 / 86400000.0;
}

class ScriptClock : public BuiltinsTest {
 protected:
  // The source in use before the test is kept in previous_ and put back in TearDown, so the fixed
  // clock never leaks into later tests.
  void SetUp() override { previous_ = builtins::process::setNowSource(fixedNow); }
  void TearDown() override { builtins::process::setNowSource(previous_); }

  // G_TIME_* and the other frame names read the test's frame.
  bool read(const NameReference& site, EvalContext& context, Value& out) override {
    // Frame names are served from the fixture's frame, where GETTIME leaves its G_TIME_* values,
    // so text() can read them back; any other name goes to the base fixture.
    if (auto name = findFrameName(site.name)) {
      out = readFrameName(*name, frame, defaultRunState());
      return true;
    }
    return BuiltinsTest::read(site, context, out);
  }

  // A value with no text form yields "<no text>" rather than an empty string, so a failed
  // conversion shows up as a plain mismatch.
  std::string text(const std::string& expression) {
    Value out;
    EXPECT_TRUE(evaluate(fromUtf8(expression), out)) << expression;
    Text t;
    return toText(out, t) ? toUtf8(t) : "<no text>";
  }
  // Returns -1 when the value has no number form.
  double number(const Value& v) {
    double n = 0;
    return toNumber(v, n) ? n : -1;
  }

 private:
  builtins::process::NowSource previous_ = nullptr;
};

// Expected seconds come through oleDateOf and secondsSince2000, the same path the builtin takes;
// an invalid date fails the test through the EXPECT.
double secondsOf(int y, int mo, int d, int h, int mi, int s) {
  double date = 0;
  EXPECT_TRUE(oleDateOf(y, mo, d, h, mi, s, date));
  return secondsSince2000(date);
}

TEST(ScriptClockArithmetic, SecondsSince2000) {
  struct Case {
    int y, mo, d, h, mi, s;
    double seconds;
  } cases[] = {
      {2000, 1, 1, 0, 0, 0, 0},
      {2000, 1, 1, 0, 0, 1, 1},
      {2001, 1, 1, 0, 0, 0, 366 * 86400.0},  // 2000 is a leap year
      {2000, 3, 1, 0, 0, 0, 60 * 86400.0},
      {1999, 12, 31, 23, 59, 59, -1},
      {1899, 12, 29, 6, 0, 0, -36527 * 86400.0 + 6 * 3600},  // before the OLE epoch
      {2100, 3, 1, 12, 30, 15, 36584 * 86400.0 + 12 * 3600 + 30 * 60 + 15},
  };
  // 2100-03-01 is 36584 days on: 100 years of 365 days plus 25 leap days (2000 through 2096, 2100
  // being no leap year) give 36525 days to 2100-01-01, then 31 + 28 more.
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(secondsOf(c.y, c.mo, c.d, c.h, c.mi, c.s), c.seconds) << c.y << "-" << c.mo << "-" << c.d;
}

TEST(ScriptClockArithmetic, ImpossibleDatesAreRefused) {
  struct Case {
    int y, mo, d, h, mi, s;
  } cases[] = {{2023, 2, 29, 0, 0, 0}, {2100, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},
               {2024, 4, 31, 0, 0, 0}, {2024, 1, 1, 24, 0, 0},  {2024, 1, 1, 0, 60, 0},  {99, 1, 1, 0, 0, 0},
               {10000, 1, 1, 0, 0, 0}};
  for (const auto& c : cases) {
    // Only the false return is checked; years 99 and 10000 lie just outside the 100..9999 range
    // that the huge-offset test holds G_TIME_YY4 to.
    double date = 123;
    EXPECT_FALSE(oleDateOf(c.y, c.mo, c.d, c.h, c.mi, c.s, date)) << c.y << "-" << c.mo << "-" << c.d << " " << c.h;
  }
}

TEST_F(ScriptClock, OffsetsAndDateTexts) {
  // Whole seconds, without fixedNow's 250 ms: the results compare equal to this, so the returned
  // seconds drop the milliseconds, which show only in G_TIME_ZZ2.
  const double now = secondsOf(2024, 2, 29, 13, 45, 30);
  struct Case {
    const char* call;
    double seconds;
    const char* stamp;  // G_TIME_YY4/MM2/DD2 HH2:NN2:SS2
  } cases[] = {
      {"GETTIME()", now, "2024/02/29 13:45:30"},
      {"GETTIME(0)", now, "2024/02/29 13:45:30"},
      {"GETTIME(-1)", now - 86400, "2024/02/28 13:45:30"},
      {"GETTIME(1)", now + 86400, "2024/03/01 13:45:30"},
      {"GETTIME(0.5)", now + 43200, "2024/03/01 01:45:30"},
      {"GETTIME(0, \"2001/01/01\")", 366 * 86400.0, "2001/01/01 00:00:00"},
      {"GETTIME(0, \"2001-01-01\")", 366 * 86400.0, "2001/01/01 00:00:00"},
      {"GETTIME(0, \"20010101\")", 366 * 86400.0, "2001/01/01 00:00:00"},
      {"GETTIME(0, \"2001/01/01 12:34:56\")", 366 * 86400.0 + 45296, "2001/01/01 12:34:56"},
      {"GETTIME(2, \"2001/01/01\")", 368 * 86400.0, "2001/01/03 00:00:00"},
      {"GETTIME(-1, \"2000/01/01\")", -86400, "1999/12/31 00:00:00"},
  };
  // Each call must succeed, and the seconds returned must agree with the stamp GETTIME wrote into
  // the G_TIME_* names; for example, GETTIME(0.5) adds 43200 s to 13:45:30, which gives 01:45:30
  // on the next day.
  for (const auto& c : cases) {
    Value result = run(c.call);
    EXPECT_TRUE(ok) << c.call;
    EXPECT_DOUBLE_EQ(number(result), c.seconds) << c.call;
    EXPECT_EQ(text("G_TIME_YY4 + \"/\" + G_TIME_MM2 + \"/\" + G_TIME_DD2 + \" \" + G_TIME_HH2 + \":\" + "
                   "G_TIME_NN2 + \":\" + G_TIME_SS2"),
              c.stamp)
        << c.call;
  }
  EXPECT_TRUE(reports.empty()) << lastReport();
}

TEST_F(ScriptClock, NumbersOfTheStamp) {
  // The unpadded names drop leading zeros (MM "1") while the padded ones keep them (YY2 "01", ZZ2
  // "000"); a date text sets the milliseconds to zero.
  run("GETTIME(0, \"2001/01/01 09:08:07\")");
  struct Case {
    const char* name;
    const char* value;
  } cases[] = {{"G_TIME_YY", "2001"}, {"G_TIME_MM", "1"},  {"G_TIME_DD", "1"},    {"G_TIME_HH", "9"},
               {"G_TIME_NN", "8"},    {"G_TIME_SS", "7"},  {"G_TIME_WW", "1"},    {"G_TIME_YY2", "01"},
               {"G_TIME_ZZ", "0"},    {"G_TIME_ZZ2", "000"}};
  for (const auto& c : cases) EXPECT_EQ(text(c.name), c.value) << c.name;
  run("GETTIME()");
  EXPECT_EQ(text("G_TIME_ZZ2"), "250") << "milliseconds of the clock";
}

// A refused date text is reported once with the text as written, and the offset is then applied to
// the clock moment instead, so +1 day from 2024-02-29 gives day 01; single-digit month and day are
// refused too.
TEST_F(ScriptClock, WrongDatesReportAndKeepTheClockMoment) {
  LanguageGuard english(Language::English);
  stopOnReport = false;
  const double now = secondsOf(2024, 2, 29, 13, 45, 30);
  const char* texts[] = {"2023/02/29", "2001", "2001/01", "2001/1/1", "abcd/ef/gh", "2001/01/01 12", "2001/13/01",
                         "2001/01/01 25:00:00"};
  for (const char* t : texts) {
    reports.clear();
    Value result = run(std::string("GETTIME(1, \"") + t + "\")");
    ASSERT_EQ(reports.size(), 1u) << t;
    EXPECT_EQ(reports[0], std::string("It is wrong date:") + t);
    EXPECT_DOUBLE_EQ(number(result), now + 86400) << t;
    EXPECT_EQ(text("G_TIME_DD2"), "01") << t;
  }
  LanguageGuard japanese(Language::Japanese);
  reports.clear();
  run("GETTIME(0, \"x\")");
  // Under Japanese the report stays in English.
  EXPECT_EQ(lastReport(), "It is wrong date:x") << "the message exists only in English";
}

TEST_F(ScriptClock, BlankDateTextIsTheClock) {
  const double now = secondsOf(2024, 2, 29, 13, 45, 30);
  // A text made only of separators and spaces counts as no date text: it gives no report and the
  // clock moment is used.
  EXPECT_DOUBLE_EQ(number(run("GETTIME(0, \" / - : \")")), now);
  EXPECT_TRUE(reports.empty()) << lastReport();
}

TEST_F(ScriptClock, HugeOffsetsStayWithinTheCalendar) {
  // 1E+7 days is also far past year 9999, so all three offsets must be held to a finite result
  // inside the calendar.
  for (const char* call : {"GETTIME(1E+300)", "GETTIME(-1E+300)", "GETTIME(1E+7)"}) {
    Value result = run(call);
    EXPECT_TRUE(ok) << call;
    EXPECT_TRUE(std::isfinite(number(result))) << call;
    int year = std::stoi(text("G_TIME_YY4"));
    EXPECT_GE(year, 100) << call;
    EXPECT_LE(year, 9999) << call;
  }
}

}  // namespace
}  // namespace vorn::testing
