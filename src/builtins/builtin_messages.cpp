// The message table of the call machinery; "%1" stands for the detail.
#include "builtins/builtin_messages.h"
#include <iterator>
#include "values/messages.h"

namespace vorn::builtins {

namespace {

struct Row {
  BuiltinMessage id;
  const char16_t* english;
  const char16_t* japanese;
};

constexpr Row kRows[] = {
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

constexpr bool rowsInOrder() {
  for (size_t i = 0; i < std::size(kRows); ++i)
    if (static_cast<size_t>(kRows[i].id) != i) return false;
  return true;
}
static_assert(rowsInOrder(), "rows must follow the order of BuiltinMessage");

}  // namespace

Text builtinMessage(BuiltinMessage id, bool japanese, TextView detail) {
  const Row& row = kRows[static_cast<size_t>(id)];
  TextView pattern = japanese ? row.japanese : row.english;
  Text out;
  size_t mark = pattern.find(u"%1");
  if (mark == TextView::npos) return Text(pattern);
  out.reserve(pattern.size() + detail.size());
  out.append(pattern.substr(0, mark)).append(detail).append(pattern.substr(mark + 2));
  return out;
}

Text builtinMessage(BuiltinMessage id, TextView detail) {
  return builtinMessage(id, japaneseUi(), detail);
}

}  // namespace vorn::builtins
