// The message table of the array and math functions; "%1" is the detail.
#include "builtins/math/math_messages.h"
#include "platform/language.h"
#include "platform/message_table.h"

namespace vorn::builtins::math {

namespace {

// Each row holds a message's id, its English text and its Japanese text. A "%1" in either text is
// replaced with the detail by fillMessage.
constexpr MessageRow<MathMessage> kRows[] = {
    {MathMessage::InvalidOperation, u"KansuCall:Invalid floating point operation",
     u"KansuCall:浮動小数点数の無効な演算です"},
    {MathMessage::ZeroDivide, u"KansuCall:Floating point division by zero", u"KansuCall:浮動小数点数の 0 による除算です"},
    {MathMessage::Overflow, u"KansuCall:Floating point overflow", u"KansuCall:浮動小数点数のオーバーフローです"},
    {MathMessage::RangeCheck, u"KansuCall:Range check error", u"KansuCall:範囲チェックエラー"},
    {MathMessage::NotAnArray, u"Is not an array: %1", u"変数: %1 配列ではありません"},
    {MathMessage::NeedsRowIndex, u"KansuCall:Only a one-dimensional array or a row of a two-dimensional one can be used: %1",
     u"KansuCall:一次元配列か二次元配列の一行だけが使えます: %1"},
    {MathMessage::ConversionFailed, u"KansuCall:%1", u"KansuCall:%1"},
};

// mathMessage looks up a row by the id's numeric value, so a row out of enum order would give
// another message's text. This check fails the build instead.
static_assert(rowsFollowIds(kRows), "rows must follow the order of MathMessage");

}  // namespace

Text mathMessage(MathMessage id, bool japanese, TextView detail) {
  Language language = japanese ? Language::Japanese : Language::English;
  return fillMessage(kRows[static_cast<size_t>(id)].in(language), detail);
}

// The language is read from japaneseUi() on each call, so a change of UI language applies to the
// next message.
Text mathMessage(MathMessage id, TextView detail) { return mathMessage(id, japaneseUi(), detail); }

Text faultMessage(FloatFault fault) {
  switch (fault) {
    case FloatFault::ZeroDivide: return mathMessage(MathMessage::ZeroDivide);
    case FloatFault::Overflow: return mathMessage(MathMessage::Overflow);
    // Any fault other than ZeroDivide and Overflow, FloatFault::Invalid among them, is reported as
    // an invalid operation.
    default: return mathMessage(MathMessage::InvalidOperation);
  }
}

}  // namespace vorn::builtins::math
