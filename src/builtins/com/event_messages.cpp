// OLEEVENT's message table; "%1" stands for the detail.
#include "builtins/com/event_messages.h"
#include "platform/message_table.h"

namespace vorn::builtins::com {

namespace {

// Indexed by EventMessage. Only NoFunction uses the detail, which goes where "%1" stands.
constexpr MessageRow<EventMessage> kRows[] = {
    {EventMessage::FromThread, u"OleEvent: Can not be used from the thread", u"OleEvent: スレッドからの使用はできません"},
    {EventMessage::NoFunction, u"%1:No specified function", u"指定関数がありません:%1"},
    {EventMessage::NotAcquired, u"Event was not able to be acquired", u"イベントの取得が出来ませんでした"},
};

static_assert(rowsFollowIds(kRows), "rows must follow the order of EventMessage");

}  // namespace

// The flag picks the column. The form without it asks japaneseUi() at each call.
Text eventMessage(EventMessage id, bool japanese, TextView detail) {
  return fillMessage(kRows[static_cast<size_t>(id)].in(japanese ? Language::Japanese : Language::English), detail);
}

Text eventMessage(EventMessage id, TextView detail) { return eventMessage(id, japaneseUi(), detail); }

}  // namespace vorn::builtins::com
