// The input family's message table.
#include "builtins/input/input_messages.h"
#include "platform/language.h"
#include "platform/message_table.h"

namespace vorn::builtins::input {

namespace {

constexpr MessageRow<InputMessage> kRows[] = {
    {InputMessage::TouchLimit, u"Multi-touch is up to 2 points", u"マルチタッチは ２点までです"},
};

static_assert(rowsFollowIds(kRows), "rows must follow the order of InputMessage");

}  // namespace

Text inputMessage(InputMessage id, bool japanese) {
  return fillMessage(kRows[static_cast<size_t>(id)].in(japanese ? Language::Japanese : Language::English));
}

Text inputMessage(InputMessage id) { return inputMessage(id, japaneseUi()); }

}  // namespace vorn::builtins::input
