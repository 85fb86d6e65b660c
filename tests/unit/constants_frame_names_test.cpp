// Frame-dependent names (NULL, TRY_ERRMSG, COM_ERR_FLG, G_IMG_X, G_TIME_*),
// the calendar split behind G_TIME_*, and how the declaration checks see
// them as reserved words.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "values/frame_names.h"
#include "values/ole_date.h"
#include "values/declarations.h"
#include "values/messages.h"
#include "values/predefined_names.h"

namespace vorn {
namespace {

// This run state raises the COM error flag for exactly one thread slot and reports the caption
// "VORN".
class ComErrorInSlot final : public RunState {
 public:
  explicit ComErrorInSlot(int32_t slot) : slot_(slot) {}
  Text mainWindowCaption() const override { return u"VORN"; }
  bool comErrorFlag(int32_t threadSlot) const override { return threadSlot == slot_; }

 private:
  int32_t slot_;
};

// EXPECT_TRUE rather than ASSERT lets a loop go on past a bad name. On a miss it returns a byte 0,
// so the caller's kind and payload checks also fail instead of dereferencing an empty optional.
Value read(TextView name, const Frame& frame, const RunState& state = defaultRunState()) {
  auto found = findFrameName(name);
  EXPECT_TRUE(found.has_value()) << toUtf8(name);
  return found ? readFrameName(*found, frame, state) : Value::byte(0);
}

TEST(FrameNames, FixedValuesAndFrameFields) {
  Frame frame;
  frame.errorMessage = u"boom";
  frame.errorLocation = u"MAIN.VRN:3";
  // The lower-case "g_img_y" shows that the lookup ignores ASCII case.
  struct Case { const char16_t* name; uint16_t code; } kinds[] = {
      {u"NULL", code(Kind::Null)},         {u"NOTHING", code(Kind::Dispatch)},
      {u"EMPTY", code(Kind::Empty)},       {u"TRY_ERRMSG", code(Kind::UStr)},
      {u"TRY_ERRLINE", code(Kind::UStr)},  {u"COM_ERR_FLG", code(Kind::Boolean)},
      {u"G_IMG_X", code(Kind::Integer)},   {u"g_img_y", code(Kind::Integer)},
  };
  for (const auto& c : kinds) EXPECT_EQ(read(c.name, frame).code(), c.code) << toUtf8(c.name);
  // NOTHING carries the Dispatch code and also reads as nothing.
  EXPECT_TRUE(read(u"NOTHING", frame).isNothing());
  // TRY_ERRMSG and TRY_ERRLINE return the frame's stored error message and location unchanged.
  EXPECT_EQ(read(u"TRY_ERRMSG", frame).textPayload(), u"boom");
  EXPECT_EQ(read(u"TRY_ERRLINE", frame).textPayload(), u"MAIN.VRN:3");
}

TEST(FrameNames, ImagePositionBeforeAndAfterASearch) {
  Frame frame;
  // Before any image search, a fresh frame reads -999999 for both coordinates, the same number the
  // constants table gives as ERR_VALUE.
  EXPECT_EQ(read(u"G_IMG_X", frame).integerPayload(), -999999);
  EXPECT_EQ(read(u"G_IMG_Y", frame).integerPayload(), -999999);
  frame.families.imageX = 12;
  frame.families.imageY = 34;
  EXPECT_EQ(read(u"G_IMG_X", frame).integerPayload(), 12);
  EXPECT_EQ(read(u"G_IMG_Y", frame).integerPayload(), 34);
}

// The flag belongs to the script thread running the frame.
TEST(FrameNames, ComErrorFlagOfTheFramesThread) {
  ComErrorInSlot state(3);
  Frame frame;
  // A default frame's slot is not 3, so the flag reads 0 until threadSlot is set. It then reads 1,
  // while the default run state, which flags no slot, still reads 0.
  EXPECT_EQ(read(u"COM_ERR_FLG", frame, state).integerPayload(), 0);
  frame.threadSlot = 3;
  EXPECT_EQ(read(u"COM_ERR_FLG", frame, state).integerPayload(), 1);
  EXPECT_EQ(read(u"COM_ERR_FLG", frame).integerPayload(), 0);
}

// Rejected names include the bare G_TIME and G_IMG prefixes, a suffix width of 3, near-misses of
// NULL, and names that belong to the constant and system-variable tables.
TEST(FrameNames, UnknownNames) {
  for (const char16_t* name : {u"", u"G_TIME", u"G_TIME_YY3", u"G_TIME_ZZ3", u"G_IMG",
                               u"TRUE", u"FALSE", u"NULL_", u"CLICK", u"G_MOUSE_X"})
    EXPECT_FALSE(findFrameName(name).has_value()) << toUtf8(name);
}

// The OLE encoding: before day 0 the time of day is subtracted, since the
// fraction runs forward from the (negative) whole part.
double oleDate(double days, int hour, int minute, int second, int ms) {
  // The time of day becomes a fraction of a day: milliseconds since midnight divided by
  // 86,400,000. For example, 12:00:00.000 gives 43,200,000 / 86,400,000 = 0.5.
  double time = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + ms) / 86400000.0;
  // For days -1 at 06:00 this gives -1.25, which the split table reads as 1899-12-29 06:00.
  return days < 0 ? days - time : days + time;
}

// Day 0 is 1899-12-30, a Saturday, and weekday counts 0 for Sunday through 6 for Saturday. A value
// just short of midnight rounds up to the next day. Out-of-range values and infinities clamp to
// 0100-01-01 00:00 or 9999-12-31 23:59:59.999, and NaN reads as day 0.
TEST(OleDate, SplitTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double date;
    DateTimeParts parts;  // year, month, day, hour, minute, second, ms, weekday
  } cases[] = {
      {0, {1899, 12, 30, 0, 0, 0, 0, 6}},
      {2.5, {1900, 1, 1, 12, 0, 0, 0, 1}},
      {-1.25, {1899, 12, 29, 6, 0, 0, 0, 5}},  // whole part back, fraction forward
      {36526, {2000, 1, 1, 0, 0, 0, 0, 6}},
      {oleDate(45351, 13, 5, 9, 123), {2024, 2, 29, 13, 5, 9, 123, 4}},
      {oleDate(45351, 23, 59, 59, 999), {2024, 2, 29, 23, 59, 59, 999, 4}},
      {45351.9999999999, {2024, 3, 1, 0, 0, 0, 0, 5}},  // rounds to the next midnight
      {-0.9999999999, {1899, 12, 31, 0, 0, 0, 0, 0}},
      {oleDate(0, 12, 0, 0, 7), {1899, 12, 30, 12, 0, 0, 7, 6}},
      {-657434, {100, 1, 1, 0, 0, 0, 0, 5}},
      {oleDate(-657434, 12, 0, 0, 0), {100, 1, 1, 12, 0, 0, 0, 5}},
      {2958465, {9999, 12, 31, 0, 0, 0, 0, 5}},
      {2958465.99999999999, {9999, 12, 31, 23, 59, 59, 999, 5}},  // no year 10000
      {-1e300, {100, 1, 1, 0, 0, 0, 0, 5}},  // clamped into the OLE range
      {1e300, {9999, 12, 31, 23, 59, 59, 999, 5}},
      {-std::numeric_limits<double>::infinity(), {100, 1, 1, 0, 0, 0, 0, 5}},
      {nan, {1899, 12, 30, 0, 0, 0, 0, 6}},
  };
  // Each field is compared separately so that a failure names the wrong field, and the input date
  // is printed with it.
  for (const auto& c : cases) {
    DateTimeParts got = splitOleDate(c.date);
    const DateTimeParts& want = c.parts;
    EXPECT_EQ(got.year, want.year) << c.date;
    EXPECT_EQ(got.month, want.month) << c.date;
    EXPECT_EQ(got.day, want.day) << c.date;
    EXPECT_EQ(got.hour, want.hour) << c.date;
    EXPECT_EQ(got.minute, want.minute) << c.date;
    EXPECT_EQ(got.second, want.second) << c.date;
    EXPECT_EQ(got.millisecond, want.millisecond) << c.date;
    EXPECT_EQ(got.weekday, want.weekday) << c.date;
  }
}

// The numeric parts read with the Word kind, except the weekday, which reads as Integer. The texts
// are zero-padded, and YY2 keeps only the last two digits of the year.
TEST(FrameNames, TimeParts) {
  Frame frame;
  frame.families.timeStamp = oleDate(45351, 13, 5, 9, 123);  // Thursday 2024-02-29
  struct Number { const char16_t* name; uint16_t code; int64_t value; } numbers[] = {
      {u"G_TIME_YY", code(Kind::Word), 2024}, {u"G_TIME_MM", code(Kind::Word), 2},
      {u"G_TIME_DD", code(Kind::Word), 29},   {u"G_TIME_HH", code(Kind::Word), 13},
      {u"G_TIME_NN", code(Kind::Word), 5},    {u"G_TIME_SS", code(Kind::Word), 9},
      {u"G_TIME_ZZ", code(Kind::Word), 123},  {u"G_TIME_WW", code(Kind::Integer), 4},
  };
  for (const auto& c : numbers) {
    Value value = read(c.name, frame);
    EXPECT_EQ(value.code(), c.code) << toUtf8(c.name);
    EXPECT_EQ(value.integerPayload(), c.value) << toUtf8(c.name);
  }
  struct Texts { const char16_t* name; const char16_t* text; } texts[] = {
      {u"G_TIME_YY4", u"2024"}, {u"G_TIME_YY2", u"24"}, {u"G_TIME_MM2", u"02"},
      {u"G_TIME_DD2", u"29"},   {u"G_TIME_HH2", u"13"}, {u"G_TIME_NN2", u"05"},
      {u"G_TIME_SS2", u"09"},   {u"G_TIME_ZZ2", u"123"},
  };
  for (const auto& c : texts) EXPECT_EQ(read(c.name, frame).textPayload(), c.text) << toUtf8(c.name);
}

// Year 100 shows the padding: YY4 gives "0100", YY2 gives "00", and milliseconds pad to three
// digits, so 4 gives "004".
TEST(FrameNames, TimeTextsPadShortNumbers) {
  Frame frame;
  frame.families.timeStamp = oleDate(-657434, 1, 2, 3, 4);  // 0100-01-01 01:02:03.004
  struct Texts { const char16_t* name; const char16_t* text; } texts[] = {
      {u"G_TIME_YY4", u"0100"}, {u"G_TIME_YY2", u"00"}, {u"G_TIME_MM2", u"01"},
      {u"G_TIME_HH2", u"01"},   {u"G_TIME_NN2", u"02"}, {u"G_TIME_SS2", u"03"},
      {u"G_TIME_ZZ2", u"004"},
  };
  for (const auto& c : texts) EXPECT_EQ(read(c.name, frame).textPayload(), c.text) << toUtf8(c.name);
}

// The declaration checks take isPredefinedName as their predefined check;
// the frame names are in their fixed list.
TEST(ReservedWords, PredefinedAndFrameNamesAreReserved) {
  struct Case { const char16_t* name; bool reserved; } cases[] = {
      {u"CLICK", true},       {u"VK_RENTER", true},    {u"G_MOUSE_X", true},
      {u"GET_CUR_DIR", true}, {u"EMPTYPARAM", true},   {u"GET_SLIDER", true},
      {u"G_IMG_X", true},     {u"G_TIME_ZZ2", true},   {u"COM_ERR_FLG", true},
      {u"TRY_ERRMSG", true},  {u"NULL", true},         {u"TRUE", true},
      // Declared and filled by the engine, so not reserved.
      {u"PARAM_STR", false},  {u"ALL_WIN_ID", false},  {u"GETDIR_FILES", false},
      {u"EVENT_ID", false},   {u"HOTKEY_VK", false},   {u"CLICKED", false},
  };
  for (const auto& c : cases) {
    // checkReservedWord takes the predefined test as a parameter, and a non-empty message means
    // the name is reserved.
    Text message = checkReservedWord(c.name, isPredefinedName);
    EXPECT_EQ(!message.empty(), c.reserved) << toUtf8(c.name);
  }
  // The message is the ReservedWord text with the name filled in.
  EXPECT_EQ(checkReservedWord(u"CLICK", isPredefinedName),
            messageText(Message::ReservedWord, u"CLICK"));
}

TEST(ReservedWords, EveryFrameNameIsInTheFixedList) {
  for (const char16_t* name :
       {u"NULL", u"NOTHING", u"EMPTY", u"TRY_ERRMSG", u"TRY_ERRLINE", u"COM_ERR_FLG", u"G_IMG_X",
        u"G_IMG_Y", u"G_TIME_YY", u"G_TIME_MM", u"G_TIME_DD", u"G_TIME_HH", u"G_TIME_NN",
        u"G_TIME_SS", u"G_TIME_ZZ", u"G_TIME_WW", u"G_TIME_YY4", u"G_TIME_YY2", u"G_TIME_MM2",
        u"G_TIME_DD2", u"G_TIME_HH2", u"G_TIME_NN2", u"G_TIME_SS2", u"G_TIME_ZZ2"}) {
    // ASSERT stops at the first name that findFrameName does not know, so the fixed-list check
    // always runs on a real frame name.
    ASSERT_TRUE(findFrameName(name).has_value()) << toUtf8(name);
    EXPECT_TRUE(isFixedReservedWord(name)) << toUtf8(name);
  }
}

}  // namespace
}  // namespace vorn
