// The image family's message table.
#include "builtins/images/image_messages.h"
#include "platform/language.h"
#include "platform/message_table.h"

namespace vorn::builtins::images {

namespace {

// Each row gives the English text, then the Japanese text; %1 and %2 are filled from the call's
// arguments by fillMessage.
constexpr MessageRow<ImageMessage> kRows[] = {
    {ImageMessage::BadMask, u"CHKIMG: Value of the 8 argument is wrong", u"CHKIMG: 第8引数の値が間違っています"},
    {ImageMessage::CaptureFailed, u"CHKIMG: Image acquisition, or failure of resource reservation",
     u"CHKIMG: 画像取得、またはリソース確保の失敗"},
    {ImageMessage::NotFound, u"Not found: %1", u"Not found: %1"},
    {ImageMessage::BadBmpFile, u"It is the BMP file incorrect: %1 (%2)", u"It is the BMP file incorrect: %1 (%2)"},
    {ImageMessage::NotBmp, u"CHKIMG: It is not BMP, or resource cannot be acquired",
     u"CHKIMG: フォーマット違い(BMPでない)、もしくはリソースを確保できません"},
    {ImageMessage::TooManyHits, u"CHKIMG: Number of Hit exceeded maximum value: %1",
     u"CHKIMG: HIT数が最大値(%1)を超えました"},
    {ImageMessage::SaveFailed, u"SAVEIMG: File couldn't be saved. %1", u"SAVEIMG：ファイル保存できませんでした %1"},
    {ImageMessage::Truncated, u"the file ends early", u"ファイルが途中で終わっています"},
    {ImageMessage::NotBmpSignature, u"not a BMP file", u"BMP ファイルではありません"},
    {ImageMessage::BadHeader, u"a header field is out of range", u"ヘッダーの値が範囲外です"},
    {ImageMessage::TooLarge, u"too many pixels", u"ピクセル数が多すぎます"},
    {ImageMessage::Compressed, u"compressed BMPs are not read", u"圧縮された BMP は読めません"},
    {ImageMessage::FolderGiven, u"a folder, not a file", u"ファイルではなくフォルダーです"},
    {ImageMessage::SaveCaptureFailed, u"SAVEIMG: Image acquisition failed (no such window, or an empty area)",
     u"SAVEIMG: 画像取得の失敗（ウィンドウがないか、範囲が空です）"},
};

// Rows are looked up by indexing with the id, so the row order must match the enum's order
// exactly; this fails the build otherwise.
static_assert(rowsFollowIds(kRows), "rows must follow the order of ImageMessage");

}  // namespace

// Takes the row at the id's position and fills its placeholders in the language asked for; empty
// arguments are passed on for messages without placeholders.
Text imageMessageIn(ImageMessage id, bool japanese, TextView first, TextView second) {
  return fillMessage(kRows[static_cast<size_t>(id)].in(japanese ? Language::Japanese : Language::English), first,
                     second);
}

// Uses whichever language the user interface is set to.
Text imageMessage(ImageMessage id, TextView first, TextView second) {
  return imageMessageIn(id, japaneseUi(), first, second);
}

}  // namespace vorn::builtins::images
