// The message table of the call machinery; "%1" stands for the detail.
#include "builtins/builtin_messages.h"
#include "platform/message_table.h"
#include <iterator>
#include "values/messages.h"

namespace vorn::builtins {

namespace {


// Rows are indexed by their BuiltinMessage value, English text first, then Japanese; fillMessage
// puts the detail where "%1" stands.
constexpr MessageRow<BuiltinMessage> kRows[] = {
    {BuiltinMessage::DefinitionWrong, u"Definition is wrong: %1", u"%1: 定義が間違っています"},
    {BuiltinMessage::TooManyArguments, u"Error: There are too many arguments to the Function",
     u"Error: 関数への引数が多すぎます"},
    {BuiltinMessage::NonNumeric, u"Is non-numeric: %1", u"%1: 数値以外である"},
    {BuiltinMessage::ArgumentLacking, u"Argument is lacking:%1", u"%1：引数が足りません"},
    {BuiltinMessage::ConstantNotAllowed, u"Constant cannot be used:%1", u"%1:定数は使えません"},
    {BuiltinMessage::NotAvailable, u"Not available yet: %1", u"未実装の関数です: %1"},
    {BuiltinMessage::NotSupported, u"Error: This function is not supported in this build: %1",
     u"Error: この版では使えない関数です: %1"},
};

// A row out of order would give every later identifier its neighbour's text, so the order is
// checked at compile time.
static_assert(rowsFollowIds(kRows), "rows must follow the order of BuiltinMessage");

}  // namespace

Text builtinMessage(BuiltinMessage id, bool japanese, TextView detail) {
  Language language = japanese ? Language::Japanese : Language::English;
  // The identifier's value indexes kRows directly, so the row must match its position.
  return fillMessage(kRows[static_cast<size_t>(id)].in(language), detail);
}

// The language is read from japaneseUi() at each call, so a text keeps the language in force when
// it was built.
Text builtinMessage(BuiltinMessage id, TextView detail) {
  return builtinMessage(id, japaneseUi(), detail);
}

}  // namespace vorn::builtins
