// The evaluator's message table.
#include "values/expression_messages.h"
#include "platform/message_table.h"
#include <iterator>
#include "values/messages.h"

namespace vorn {

namespace {


// The detail, if any, follows the text.
constexpr MessageRow<ExpressionMessage> kRows[] = {
    {ExpressionMessage::EvaluationFailed, u"a type isn't correct. or overflow.", u"型が合っていない or オーバーフロー"},
    {ExpressionMessage::CheckFailed, u"expression is wrong. or a type isn't correct.", u"式がおかしい or 型が合っていない"},
    {ExpressionMessage::ComError, u"COM_Error:", u"COM_Error:"},
    {ExpressionMessage::NestedTooDeeply, u"The expression is nested too deeply", u"式の入れ子が深すぎます"},
    {ExpressionMessage::CallsUnavailable, u"Function calls are not available here: ", u"ここでは関数を呼び出せません: "},
    {ExpressionMessage::MembersUnavailable, u"COM objects are not available here: ", u"ここではCOMオブジェクトを使えません: "},
};

// kRows is indexed by the enum's numeric value below, so a row out of order would give another
// message's text; this check stops the build instead.
static_assert(rowsFollowIds(kRows), "rows must follow the order of ExpressionMessage");

}  // namespace

Text expressionMessage(ExpressionMessage id, bool japanese, TextView detail) {
  Language language = japanese ? Language::Japanese : Language::English;
  // The detail is appended with no separator, so a row's text carries its own trailing ": " where
  // one is wanted: CallsUnavailable with "F(1)" gives "Function calls are not available here:
  // F(1)". An empty detail adds nothing.
  return Text(kRows[static_cast<size_t>(id)].in(language)) + Text(detail);
}

Text expressionMessage(ExpressionMessage id, TextView detail) {
  // Picks the language from the UI setting at the time of the call.
  return expressionMessage(id, japaneseUi(), detail);
}

}  // namespace vorn
