// The COM layer's message table; "%1" stands for the detail.
#include "builtins/com/com_messages.h"
#include "platform/language.h"
#include "platform/message_table.h"

namespace vorn::builtins::com {

namespace {

// Rows sit at their ComMessage value's position, English then Japanese, with "%1" for the detail.
constexpr MessageRow<ComMessage> kRows[] = {
    {ComMessage::NotAnObject, u"It is not an object: %1", u"オブジェクトではありません: %1"},
    {ComMessage::TooManyArguments, u"A COM call takes at most 15 arguments: %1",
     u"COMの呼び出しの引数は15個までです: %1"},
    {ComMessage::Unbalanced, u"A bracket or quote does not close: %1", u"括弧または引用符が閉じていません: %1"},
    {ComMessage::ByReferenceValue, u"VAR needs a variable: %1", u"VARには変数が必要です: %1"},
    {ComMessage::EmptyName, u"A named argument has no name: %1", u"名前付き引数に名前がありません: %1"},
    {ComMessage::BadMember, u"The member text cannot be read: %1", u"メンバーの記述を読めません: %1"},
    {ComMessage::ServerFault, u"The server faulted (exception %1)", u"サーバーで例外が発生しました (例外 %1)"},
    {ComMessage::ArgumentType, u"The value cannot be passed to COM: %1", u"COMに渡せない値です: %1"},
    {ComMessage::ResultType, u"The result has no script value (type %1)", u"結果をスクリプトの値にできません (型 %1)"},
    {ComMessage::NotRunning, u"No running object matched: %1", u"一致する実行中のオブジェクトがありません: %1"},
    {ComMessage::BadProgId, u"Invalid class string: %1", u"無効なクラス文字列です: %1"},
};

// The order is checked at compile time, because a misplaced row would shift every later message.
static_assert(rowsFollowIds(kRows), "rows must follow the order of ComMessage");

}  // namespace

// Unlike the other message tables, this one gives no way to ask for a language: uiLanguage() is
// read at each call.
Text comMessage(ComMessage id, TextView detail) {
  return fillMessage(kRows[static_cast<size_t>(id)].in(uiLanguage()), detail);
}

}  // namespace vorn::builtins::com
