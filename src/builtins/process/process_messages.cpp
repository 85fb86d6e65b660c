// The process family's message table; "%1" stands for the detail.
#include "builtins/process/process_messages.h"
#include "platform/message_table.h"

namespace vorn::builtins::process {

namespace {

// processMessage indexes this table by the id's value, so the rows must stay in the enum's order.
constexpr MessageRow<ProcessMessage> kRows[] = {
    {ProcessMessage::SleepTooMany, u"SLEEP: Too many argument", u"SLEEP: 引数の数が多すぎます"},
    // The same English text in both languages.
    {ProcessMessage::WrongDate, u"It is wrong date:%1", u"It is wrong date:%1"},
    {ProcessMessage::ArrayUnspecified, u"Array unspecified: %1", u"配列指定外です: %1"},
    {ProcessMessage::WindowsOnly, u"Error: This function works only on Windows: %1",
     u"Error: この関数はWindowsでのみ使えます: %1"},
};

// The compile-time check stops a row added out of order.
static_assert(rowsFollowIds(kRows), "rows must follow the order of ProcessMessage");

}  // namespace

// Picks the row's text in the asked language and fills "%1" with the detail.
Text processMessage(ProcessMessage id, bool japanese, TextView detail) {
  return fillMessage(kRows[static_cast<size_t>(id)].in(japanese ? Language::Japanese : Language::English), detail);
}

// The language comes from japaneseUi().
Text processMessage(ProcessMessage id, TextView detail) { return processMessage(id, japaneseUi(), detail); }

}  // namespace vorn::builtins::process
