// The message table of DLL calls; "%1" and "%2" stand for the details.
#include "builtins/dll/dll_messages.h"

#include "platform/message_table.h"

namespace vorn::dll {

namespace {

// Rows in DllMessage order, each with an English and a Japanese text; uiLanguage() picks which one
// is used. Several rows give the same text in both languages.
constexpr MessageRow<DllMessage> kRows[] = {
    {DllMessage::StructureNotClosed, u"SyntaxError-60", u"{構造体}が正しく閉じていません"},
    {DllMessage::NoDllName, u"SyntaxError-61", u"SyntaxError-61"},
    {DllMessage::InvalidType, u"Error", u"Error"},
    {DllMessage::NotDll, u"Not DLL: %1", u"Not DLL: %1"},
    {DllMessage::NotDllFunction, u"Not DLL Function: %1", u"Not DLL Function: %1"},
    {DllMessage::BadReturnType, u"Definition of the return value of DLL is wrong",
     u"DLLの戻り値の定義が間違っています"},
    {DllMessage::ArgumentType, u"DLL:Does not fit the type of the argument", u"DLL:引数の型が合いません"},
    {DllMessage::StructureTooLarge, u"size of structure is up to 2048byte", u"構造体の大きさは2048バイトまでです"},
    {DllMessage::ArgumentCount, u"DLL:Wrong number of arguments: %1 takes %2",
     u"DLL:引数の数が違います: %1 の引数は %2 個です"},
    {DllMessage::NeedsWindows, u"DLL calls need Windows: %1", u"DLL呼び出しはWindowsでのみ使えます: %1"},
    {DllMessage::NotSupported, u"DLL:This parameter type is not supported yet: %1",
     u"DLL:この引数の型にはまだ対応していません: %1"},
};

// This compile-time check keeps the enum value valid as a direct index into kRows.
static_assert(rowsFollowIds(kRows), "rows must follow the order of DllMessage");

}  // namespace

Text dllMessage(DllMessage id, TextView first, TextView second) {
  // fillMessage puts first and second in place of %1 and %2; for example, ArgumentCount with "F"
  // and "3" gives "DLL:Wrong number of arguments: F takes 3" in English.
  return fillMessage(kRows[static_cast<size_t>(id)].in(uiLanguage()), first, second);
}

}  // namespace vorn::dll
