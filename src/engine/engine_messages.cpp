// The executor's message table.
#include "engine/engine_messages.h"
#include <iterator>
#include "platform/message_table.h"

namespace vorn::engine {

namespace {

// Each row holds an id and its English and Japanese texts, where %1 and %2 take the first and
// second arguments; the row's position in the table must equal the id's enum value.
constexpr MessageRow<EngineMessage> kRows[] = {
    {EngineMessage::NonNumericBound, u"Non-numeric value is specified", u"数値以外の値が指定された"},
    {EngineMessage::StepZero, u"STEP value is a zero", u"STEP値がゼロである"},
    {EngineMessage::NotAvailable, u"Not available yet: %1", u"未実装の文です: %1"},
    {EngineMessage::Analysis, u"Analysis: %1", u"Analysis: %1"},
    {EngineMessage::SyntaxError27, u"SyntaxError-27", u"SyntaxError-27"},
    {EngineMessage::SyntaxError28, u"SyntaxError-28", u"SyntaxError-28"},
    {EngineMessage::LoopCountTooLarge, u"%1 %2: there are not that many loops to leave",
     u"%1 %2: 抜けるループがそれだけありません"},
    {EngineMessage::BadReference, u"Cannot assign to: %1", u"代入できません: %1"},
    {EngineMessage::ComCollection, u"Not available yet: FOR IN over a COM collection",
     u"未実装です: COMコレクションの FOR IN"},
    {EngineMessage::IfPrefix, u"IFB-ENDIF: ", u"IFB-ENDIF: "},
    {EngineMessage::SelectPrefix, u"SELECT-SELEND: ", u"SELECT-SELEND: "},
    {EngineMessage::ForPrefix, u"FOR-NEXT: ", u"FOR-NEXT: "},
    {EngineMessage::WhilePrefix, u"WHILE-WEND: ", u"WHILE-WEND: "},
    {EngineMessage::RepeatPrefix, u"REPEAT-UNTIL: ", u"REPEAT-UNTIL: "},
    {EngineMessage::NestedTooDeeply, u"Error: The blocks are nested too deeply",
     u"Error: ブロックの入れ子が深すぎます"},
};

// A row out of order fails the build here instead of making engineMessage return another message's
// text.
static_assert(rowsFollowIds(kRows), "rows must follow the order of EngineMessage");

}  // namespace

Text engineMessage(EngineMessage id, Language language, TextView first, TextView second) {
  // The id's enum value is used directly as the row index, so the id must be one of the enum's
  // values.
  return fillMessage(kRows[static_cast<size_t>(id)].in(language), first, second);
}

}  // namespace vorn::engine
