// The lock family's message table; "%1" stands for the detail.
#include "builtins/input/lock_messages.h"
#include "platform/message_table.h"

namespace vorn::builtins::input {

namespace {

constexpr MessageRow<LockMessage> kRows[] = {
    {LockMessage::HotKeyFromThread, u"SetHotKey: Can not be used from the thread",
     u"SetHotKey: スレッドからの使用はできません"},
    {LockMessage::NoHandler, u"%1:No specified function", u"指定関数がありません:%1"},
};

static_assert(rowsFollowIds(kRows), "rows must follow the order of LockMessage");

}  // namespace

Text lockMessage(LockMessage id, bool japanese, TextView detail) {
  return fillMessage(kRows[static_cast<size_t>(id)].in(japanese ? Language::Japanese : Language::English), detail);
}

Text lockMessage(LockMessage id, TextView detail) { return lockMessage(id, japaneseUi(), detail); }

}  // namespace vorn::builtins::input
