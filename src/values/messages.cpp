// The message table of the variable store.
#include "values/messages.h"
#include "platform/message_table.h"
#include "platform/language.h"
#include <atomic>
#include "platform/codepage.h"

namespace vorn {

namespace {


// In the order of Message, checked below.
constexpr MessageRow<Message> kRows[] = {
    {Message::ExceededArray, u"It exceeded array: %1", u"変数: %1 配列をオーバーしてます"},
    {Message::TooManyInitialValues, u"It exceeded array", u"設定値の数が配列をオーバーしてます"},
    {Message::DimensionMismatch, u"Does not match the number of dimensions: %1", u"変数: %1 次元数が合いません"},
    {Message::IndexExpressionFailed, u"Dimension of array:%1", u"Dimension of array:%1"},
    {Message::GetValueFailed, u"GetValue:%1", u"GetValue:%1"},
    {Message::PutValueFailed, u"PutValue:%1", u"PutValue:%1"},
    {Message::NotDefined, u"It isn't defined: %1", u"変数: %1 が定義されていません"},
    {Message::ArrayWithoutDeclaration, u"%1: Array without declaration", u"%1：宣言のない配列です"},
    {Message::InvalidHashWrite, u"Invalid writing in HASHTBL: %1", u"HASHTBLへの無効な書き込み: %1"},
    {Message::HashOutOfRange, u"%1: It is outside the range", u"%1：範囲外です"},
    {Message::SpecifiedWrong, u"%1: Specified is wrong", u"%1：指定が間違っています"},
    {Message::AlreadyDefined, u"It has already been defined: %1", u"%1 は既に定義されています"},
    {Message::AlreadyDefinedVariable, u"It has already been defined: %1", u"変数: %1 は既に定義されています"},
    {Message::GlobalRedeclared, u"It has already been defined: %1", u"グローバル変数: %1 は既に定義されています"},
    {Message::GlobalRedeclaredBounds, u"It has already been defined: %1",
     u"グローバル変数: %1 は既に定義されています(次元数が違う)"},
    {Message::MultiplexDefinition, u"It is multiplex definition: %1", u"%1: 多重定義です"},
    {Message::ReservedWord, u"Is a reserved word: %1", u"%1 は予約語です"},
    {Message::BadBoundsItem, u"Index of the array is wrong:%1", u"配列のインデックスが間違っています:%1"},
    {Message::BadBounds, u"Index of the array is wrong", u"配列のインデックスが間違っています"},
    {Message::BadVariableName, u"variable name which is not right: %1", u"正しくない変数名です: %1"},
    {Message::SizeCannotChange, u"Size cannot change by argument of multidimensional array",
     u"多次元配列の引数をサイズ変更して返す事はできません"},
    {Message::SyntaxError1, u"SyntaxError-1", u"SyntaxError-1"},
    {Message::SyntaxError7, u"SyntaxError-7", u"SyntaxError-7"},
    {Message::ConversionFailed, u"Could not convert variant of type (%1) into type (%2)",
     u"バリアント型 (%1) を (%2) に変換できません"},
    {Message::ArrayIndexOutOfBounds, u"Variant or safe array index out of bounds",
     u"バリアントまたはセーフ配列のインデックスが範囲外です"},
    {Message::OutOfMemory, u"Out of memory", u"メモリが不足しています"},
    {Message::TextTooLong, u"The resulting text is too long: %1 characters", u"結果の文字列が長すぎます: %1 文字"},
};

// The build stops unless rowsFollowIds accepts the table. messageText finds a row by the id's
// number, so a Message added without a row in the same place would otherwise fetch a neighbour's
// text.
static_assert(rowsFollowIds(kRows), "message rows must follow the order of Message");


}  // namespace


// The row is picked by casting id to an index, and its text is taken in the chosen language.
// fillMessage then puts first and second in place of %1 and %2. For example, NotDefined with "X"
// in English gives "It isn't defined: X". Rows whose two texts are the same, such as GetValue,
// read alike in both languages.
Text messageText(Message id, bool japanese, TextView first, TextView second) {
  Language language = japanese ? Language::Japanese : Language::English;
  return fillMessage(kRows[static_cast<size_t>(id)].in(language), first, second);
}

// japaneseUi() is asked at each call, so a message takes the language switch as it stands when the
// text is built. A text built earlier does not change when the switch does.
Text messageText(Message id, TextView first, TextView second) {
  return messageText(id, japaneseUi(), first, second);
}

}  // namespace vorn
