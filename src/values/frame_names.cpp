// The frame-dependent names and how each reads.
#include "values/frame_names.h"
#include <iterator>
#include <string_view>
#include "values/ole_date.h"

namespace vorn {

namespace {

struct FrameNameRow {
  std::u16string_view name;
  FrameName id;
};

// Searched front to back by findFrameName. Each name appears once, so the order only sets the
// search cost.
constexpr FrameNameRow kRows[] = {
    {u"NULL", FrameName::Null},
    {u"NOTHING", FrameName::Nothing},
    {u"EMPTY", FrameName::Empty},
    {u"TRY_ERRMSG", FrameName::TryErrorMessage},
    {u"TRY_ERRLINE", FrameName::TryErrorLine},
    {u"COM_ERR_FLG", FrameName::ComErrorFlag},
    {u"G_IMG_X", FrameName::ImageX},
    {u"G_IMG_Y", FrameName::ImageY},
    {u"G_TIME_YY", FrameName::TimeYear},
    {u"G_TIME_MM", FrameName::TimeMonth},
    {u"G_TIME_DD", FrameName::TimeDay},
    {u"G_TIME_HH", FrameName::TimeHour},
    {u"G_TIME_NN", FrameName::TimeMinute},
    {u"G_TIME_SS", FrameName::TimeSecond},
    {u"G_TIME_ZZ", FrameName::TimeMillisecond},
    {u"G_TIME_WW", FrameName::TimeWeekday},
    {u"G_TIME_YY4", FrameName::TimeYear4},
    {u"G_TIME_YY2", FrameName::TimeYear2},
    {u"G_TIME_MM2", FrameName::TimeMonth2},
    {u"G_TIME_DD2", FrameName::TimeDay2},
    {u"G_TIME_HH2", FrameName::TimeHour2},
    {u"G_TIME_NN2", FrameName::TimeMinute2},
    {u"G_TIME_SS2", FrameName::TimeSecond2},
    {u"G_TIME_ZZ2", FrameName::TimeMillisecond3},
};

// `value` in exactly `digits` decimal digits, zero-padded; only the low
// digits of a larger value are kept ("yy" of 2024 is "24").
Value digits(int32_t value, int digits) {
  // Digits are written from the right, so high digits beyond the width drop out. digits(2024, 2)
  // writes '4' then '2', giving "24", and digits(7, 3) gives "007".
  Text text(static_cast<size_t>(digits), u'0');
  for (int i = digits - 1; i >= 0; --i) {
    text[static_cast<size_t>(i)] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  }
  return Value::text(std::move(text));
}

// The value is truncated to 16 bits for the Word kind.
Value word(int32_t value) { return Value::word(static_cast<uint16_t>(value)); }

}  // namespace

// A linear scan over the 24 rows, comparing ASCII letters without regard to case. It gives nullopt
// when no row matches.
std::optional<FrameName> findFrameName(TextView name) {
  for (const FrameNameRow& row : kRows)
    if (equalsIgnoreAsciiCase(name, row.name)) return row.id;
  return std::nullopt;
}

Value readFrameName(FrameName name, const Frame& frame, const RunState& runState) {
  // The stamp is split on every call of time(), and each case calls it once. A frame with no
  // GETTIME has a stamp of 0.
  auto time = [&frame] { return splitOleDate(frame.families.timeStamp); };
  switch (name) {
    case FrameName::Null: return Value::null();
    case FrameName::Nothing: return Value::nothing();
    case FrameName::Empty: return Value::empty();
    case FrameName::TryErrorMessage: return Value::text(frame.errorMessage);
    case FrameName::TryErrorLine: return Value::text(frame.errorLocation);
    // The flag is kept per thread slot in the run state, not in the frame.
    case FrameName::ComErrorFlag: return Value::boolean(runState.comErrorFlag(frame.threadSlot));
    case FrameName::ImageX: return Value::integer(frame.families.imageX);
    case FrameName::ImageY: return Value::integer(frame.families.imageY);
    case FrameName::TimeYear: return word(time().year);
    case FrameName::TimeMonth: return word(time().month);
    case FrameName::TimeDay: return word(time().day);
    case FrameName::TimeHour: return word(time().hour);
    case FrameName::TimeMinute: return word(time().minute);
    case FrameName::TimeSecond: return word(time().second);
    case FrameName::TimeMillisecond: return word(time().millisecond);
    case FrameName::TimeWeekday: return Value::integer(time().weekday);
    case FrameName::TimeYear4: return digits(time().year, 4);
    case FrameName::TimeYear2: return digits(time().year, 2);
    case FrameName::TimeMonth2: return digits(time().month, 2);
    case FrameName::TimeDay2: return digits(time().day, 2);
    case FrameName::TimeHour2: return digits(time().hour, 2);
    case FrameName::TimeMinute2: return digits(time().minute, 2);
    case FrameName::TimeSecond2: return digits(time().second, 2);
    case FrameName::TimeMillisecond3: return digits(time().millisecond, 3);
  }
  // Reached only for a value outside the enumerators; it gives a default Value.
  return Value();
}

}  // namespace vorn
