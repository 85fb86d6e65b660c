// The evaluator's message table.
#include "values/expression_messages.h"
#include <iterator>
#include "values/messages.h"

namespace vorn {

namespace {

struct Row {
  ExpressionMessage id;
  const char16_t* english;  // the detail, if any, follows the text
  const char16_t* japanese;
};

constexpr Row kRows[] = {
    {ExpressionMessage::EvaluationFailed, u"a type isn't correct. or overflow.", u"型が合っていない or オーバーフロー"},
    {ExpressionMessage::CheckFailed, u"expression is wrong. or a type isn't correct.", u"式がおかしい or 型が合っていない"},
    {ExpressionMessage::ComError, u"COM_Error:", u"COM_Error:"},
    {ExpressionMessage::NestedTooDeeply, u"The expression is nested too deeply", u"式の入れ子が深すぎます"},
    {ExpressionMessage::CallsUnavailable, u"Function calls are not available here: ", u"ここでは関数を呼び出せません: "},
    {ExpressionMessage::MembersUnavailable, u"COM objects are not available here: ", u"ここではCOMオブジェクトを使えません: "},
};

constexpr bool rowsInOrder() {
  for (size_t i = 0; i < std::size(kRows); ++i)
    if (static_cast<size_t>(kRows[i].id) != i) return false;
  return true;
}
static_assert(rowsInOrder(), "rows must follow the order of ExpressionMessage");

}  // namespace

Text expressionMessage(ExpressionMessage id, bool japanese, TextView detail) {
  const Row& row = kRows[static_cast<size_t>(id)];
  Text out = japanese ? row.japanese : row.english;
  out += detail;
  return out;
}

Text expressionMessage(ExpressionMessage id, TextView detail) {
  // Follow the store's language switch; it offers no direct accessor, so ask
  // it for a message whose two languages differ.
  return expressionMessage(id, japaneseUi(), detail);
}

}  // namespace vorn
