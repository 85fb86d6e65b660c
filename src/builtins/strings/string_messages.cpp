// The string family's message table; "%1" stands for the detail.
#include "builtins/strings/string_messages.h"
#include "platform/message_table.h"

namespace vorn::builtins::strings {

namespace {

// Rows are indexed by the numeric value of their StringMessage. Each row holds the English text,
// then the Japanese one.
constexpr MessageRow<StringMessage> kRows[] = {
    {StringMessage::RangeCheck, u"KansuCall:Range check error", u"KansuCall:範囲チェックエラー"},
    {StringMessage::BadUrlEscape, u"KansuCall:Invalid URL escape: %1", u"KansuCall:URL エスケープが不正です: %1"},
    {StringMessage::NotAnObject, u"It is not an object: %1", u"オブジェクトではありません: %1"},
    {StringMessage::ConversionError, u"KansuCall:%1", u"KansuCall:%1"},
};

static_assert(rowsFollowIds(kRows), "rows must follow the order of StringMessage");

}  // namespace

Text stringMessage(StringMessage id, TextView detail) {
  // The user interface language picks the row's text, and fillMessage puts `detail` where "%1"
  // stands.
  return fillMessage(kRows[static_cast<size_t>(id)].in(uiLanguage()), detail);
}

}  // namespace vorn::builtins::strings
