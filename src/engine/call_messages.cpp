/*
 * Holds the text of each call message in both languages and fills in one message for the run's
 * language.
 */
#include "engine/call_messages.h"

namespace vorn::engine {

namespace {

// callMessage reads a row by the enum's value, so the rows must stay in CallMessage order; the
// static_assert below checks this at compile time.
constexpr MessageRow<CallMessage> kRows[] = {
    {CallMessage::CallDepth, u"Error: It exceeded maximum call depth", u"Error: 最大呼び出し深さを超えました"},
    {CallMessage::UnknownFunction, u"SyntaxError-25", u"SyntaxError-25"},
    {CallMessage::NotAssignable, u"Variable can not be assigned a value", u"変数には値を代入できません"},
    {CallMessage::DefaultFailed, u"SyntaxError:%1", u"SyntaxError:%1"},
    {CallMessage::Exception, u"KansuCall:%1", u"KansuCall:%1"},
    {CallMessage::ArgumentCount, u"The number of the argument isn't suitable: %1", u"関数: %1 引数の数が合いません"},
    {CallMessage::NotAvailableYet, u"Not available yet: %1", u"未実装の文です: %1"},
    {CallMessage::ThreadLimit, u"Error: It exceeded maximum Thread number =64", u"Error: 最大スレッド数=64 を超えました"},
    {CallMessage::ThreadNotStarted, u"Error: Thread can't be started", u"Error: スレッドを開始できません"},
};
static_assert(rowsFollowIds(kRows));

}  // namespace

// The row's text for the language goes to fillMessage with the argument for %1. For example,
// ArgumentCount with the name F gives "The number of the argument isn't suitable: F".
Text callMessage(CallMessage id, Language language, TextView argument) {
  return fillMessage(kRows[static_cast<size_t>(id)].in(language), argument);
}

}  // namespace vorn::engine
