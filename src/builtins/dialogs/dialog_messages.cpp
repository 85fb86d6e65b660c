// The dialogs' message table.
#include "builtins/dialogs/dialog_messages.h"
#include "platform/message_table.h"

namespace vorn::builtins::dialogs {

namespace {

// Each row is looked up by the enum's numeric value. Each row holds the English text, then the
// Japanese one.
constexpr MessageRow<DialogMessage> kRows[] = {
    {DialogMessage::MenuParameterError, u"PopupMenu: Parameter Error", u"PopupMenu: パラメータエラー"},
    {DialogMessage::Yes, u"Yes", u"はい(&Y)"},
    {DialogMessage::No, u"No", u"いいえ(&N)"},
    {DialogMessage::Ok, u"OK", u"OK"},
    {DialogMessage::Cancel, u"Cancel", u"Cancel"},
    {DialogMessage::Abort, u"Abort", u"中止(&A)"},
    {DialogMessage::Retry, u"Retry", u"再試行(&R)"},
    {DialogMessage::Ignore, u"Ignore", u"無視(&I)"},
};

// The check fails the build when a row is out of enum order. Without it, dialogMessage would index
// the wrong row.
static_assert(rowsFollowIds(kRows), "rows must follow the order of DialogMessage");

}  // namespace

Text dialogMessage(DialogMessage id, bool japanese) {
  return Text(kRows[static_cast<size_t>(id)].in(japanese ? Language::Japanese : Language::English));
}

// The language comes from japaneseUi(), which is consulted on every call.
Text dialogMessage(DialogMessage id) { return dialogMessage(id, japaneseUi()); }

// Only the seven single flags 1 to 64 have captions. Any other value, including a combination of
// flags, gives an empty text.
Text buttonCaption(int32_t flag, bool japanese) {
  switch (flag) {
    case 4: return dialogMessage(DialogMessage::Yes, japanese);
    case 8: return dialogMessage(DialogMessage::No, japanese);
    case 1: return dialogMessage(DialogMessage::Ok, japanese);
    case 2: return dialogMessage(DialogMessage::Cancel, japanese);
    case 16: return dialogMessage(DialogMessage::Abort, japanese);
    case 32: return dialogMessage(DialogMessage::Retry, japanese);
    case 64: return dialogMessage(DialogMessage::Ignore, japanese);
    default: return Text();
  }
}

}  // namespace vorn::builtins::dialogs
