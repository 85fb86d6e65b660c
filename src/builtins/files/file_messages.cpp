// The file family's message table; "%1" stands for the detail.
#include "builtins/files/file_messages.h"
#include "platform/message_table.h"

namespace vorn::builtins::files {

namespace {

constexpr MessageRow<FileMessage> kRows[] = {
    {FileMessage::TooManyArgument, u"Too many argument", u"引数の数が多すぎます"},
    {FileMessage::OpenLimit, u"Error: It exceeded maximum FILE_OEPN number =%1", u"Error: 最大FILE_OEPN数=%1 を超えました"},
    {FileMessage::OpenMode, u"Error of the file open mode", u"ファイルオープンモードの間違い"},
    // The same English text in both languages.
    {FileMessage::CannotWriteIn, u"%1：Can't be written in", u"%1：Can't be written in"},
    {FileMessage::BadFileId, u"File can't open or File ID is wrong",
     u"ファイルがオープン出来てない、もしくはファイルIDが違う"},
    {FileMessage::NotWritable, u"It can't be written= %1", u"書き込む事は出来ません= %1"},
    {FileMessage::LineTooLarge, u"Line or column number is too large: %1", u"行番号または列番号が大きすぎます: %1"},
    // The system's message is in the system's language already.
    {FileMessage::DropFailed, u"DropFile:%1", u"DropFile:%1"},
};

static_assert(rowsFollowIds(kRows), "rows must follow the order of FileMessage");

}  // namespace

Text fileMessage(FileMessage id, bool japanese, TextView detail) {
  return fillMessage(kRows[static_cast<size_t>(id)].in(japanese ? Language::Japanese : Language::English), detail);
}

Text fileMessage(FileMessage id, TextView detail) { return fileMessage(id, japaneseUi(), detail); }

}  // namespace vorn::builtins::files
