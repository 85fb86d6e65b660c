// Message table of the check before a run: one row per message, in the order
// of CheckMessage.
#include "compiler/static_check_messages.h"
#include "platform/message_table.h"

namespace vorn::compiler {

namespace {

// Each row pairs an id with an English text and then a Japanese one, and in(language) picks
// between them; rows named by SyntaxError numbers use one text in both places. Where a text has
// %1, checkMessage's first argument goes there, such as the name or the exception's text listed in
// the header.
constexpr MessageRow<CheckMessage> kRows[] = {
    {CheckMessage::DimItemWithBrackets, u"SyntaxError-70", u"SyntaxError-70"},
    {CheckMessage::DimValueMissing, u"SyntaxError-71", u"SyntaxError-71"},
    {CheckMessage::HashTableBrackets, u"SyntaxError-73", u"SyntaxError-73"},
    {CheckMessage::EmptyName, u"SyntaxError-75", u"SyntaxError-75"},
    {CheckMessage::TargetStartsWithDigit, u"SyntaxError-76", u"SyntaxError-76"},
    {CheckMessage::LocalHashWrite, u"SyntaxError-77", u"SyntaxError-77"},
    {CheckMessage::GlobalHashWrite, u"SyntaxError-78", u"SyntaxError-78"},
    {CheckMessage::GlobalHashRead, u"SyntaxError-79", u"SyntaxError-79"},
    {CheckMessage::NameWithParenthesis, u"SyntaxError-80", u"SyntaxError-80"},
    {CheckMessage::ConditionNotNumeric, u"SyntaxError-90", u"SyntaxError-90"},
    {CheckMessage::ForStartNotNumeric, u"SyntaxError-95", u"SyntaxError-95"},
    {CheckMessage::ForEndNotNumeric, u"SyntaxError-96", u"SyntaxError-96"},
    {CheckMessage::ForStepNotNumeric, u"SyntaxError-97", u"SyntaxError-97"},
    {CheckMessage::ExitWithText, u"SyntaxError-100", u"SyntaxError-100"},
    {CheckMessage::WithGlobal, u"SyntaxError-101", u"SyntaxError-101"},
    {CheckMessage::WithEmpty, u"SyntaxError-102", u"SyntaxError-102"},
    {CheckMessage::AssignmentWithoutTarget, u"SyntaxError-103", u"SyntaxError-103"},
    {CheckMessage::AssignmentWithoutValue, u"SyntaxError-104", u"SyntaxError-104"},
    {CheckMessage::MemberWithoutWith, u"SyntaxError-105", u"SyntaxError-105"},
    {CheckMessage::MemberDoubleDot, u"SyntaxError-107", u"SyntaxError-107"},
    {CheckMessage::MethodDoubleDot, u"SyntaxError-108", u"SyntaxError-108"},
    {CheckMessage::EmptyArgument, u"SyntaxError-110", u"SyntaxError-110"},
    {CheckMessage::ArrayArgumentEmpty, u"SyntaxError-111", u"SyntaxError-111"},
    {CheckMessage::ArrayArgumentNotArray, u"SyntaxError-112", u"SyntaxError-112"},
    {CheckMessage::UnknownCall, u"SyntaxError-113", u"SyntaxError-113"},
    {CheckMessage::VarWithDefault, u"SyntaxError-120", u"SyntaxError-120"},
    {CheckMessage::DefaultMissing, u"SyntaxError-121", u"SyntaxError-121"},
    {CheckMessage::ParametersNotClosed, u"SyntaxError-125", u"SyntaxError-125"},
    {CheckMessage::EmptyParameter, u"SyntaxError-126", u"SyntaxError-126"},
    {CheckMessage::BreakOutsideLoop, u"There is BREAK sentence outside the loop", u"ループ外に BREAK 文がある"},
    {CheckMessage::BreakCountWrong, u"Number of BREAK is wrong", u"BREAK 数 が間違っています"},
    {CheckMessage::ContinueOutsideLoop, u"There is CONTINUE sentence outside the loop",
     u"ループ外に CONTINUE 文がある"},
    {CheckMessage::ContinueCountWrong, u"Number of CONTINUE is wrong", u"CONTINUE 数 が間違っています"},
    {CheckMessage::WithUnpaired, u"It doesn't pair with \"WITH\"", u"WITH文と対になっていない"},
    {CheckMessage::FendMissing, u"FEND There is no sentence: %1", u"関数: %1 の FEND 文がありません"},
    {CheckMessage::NotReferable, u"It isn't defined: %1", u"変数: %1 は参照できません"},
    {CheckMessage::NotDefined, u"It isn't defined: %1", u"変数: %1 が定義されていません"},
    {CheckMessage::BracketSyntax, u"SyntaxError of [ ]", u"[ ]内の構文が間違っています"},
    {CheckMessage::ConstantAssigned, u"Constant can not be assigned a value", u"定数には値を代入できません"},
    {CheckMessage::AlreadyDefined, u"It has already been defined: %1", u"変数: %1 は既に定義されています"},
    {CheckMessage::BadVariableName, u"variable name which is not right: %1", u"正しくない変数名です: %1"},
    {CheckMessage::FunctionNotClosed, u"Function isn't properly close", u"関数が正しく閉じていません"},
    {CheckMessage::FunctionMissing, u"It is not here: %1", u"関数: %1 がありません"},
    {CheckMessage::DontCallInclude, u"System Error: Don't CALL", u"System Error: Don't CALL"},
    {CheckMessage::DimensionMismatch, u"Does not match the number of dimensions: %1", u"変数: %1 次元数が合いません"},
    {CheckMessage::ArgumentCount, u"The number of the argument isn't suitable: %1", u"関数: %1 引数の数が合いません"},
    {CheckMessage::DontCallMain, u"Don't call %1", u"Don't call %1"},
    {CheckMessage::OleFunctionNotClosed, u"An OLE function isn't properly close", u"OLE関数が正しく閉じていません"},
    {CheckMessage::WalkFailed, u"ChkKB_Koubun:%1", u"ChkKB_Koubun:%1"},
    {CheckMessage::CallFailed, u"ChkKB_Call:%1", u"ChkKB_Call:%1"},
    {CheckMessage::ParametersFailed, u"ChkKB_Main:%1", u"ChkKB_Main:%1"},
    {CheckMessage::NestedTooDeeply, u"The expression is nested too deeply", u"式の入れ子が深すぎます"},
};

// Checked at compile time: each row's id must sit at its own position, and the row count must
// equal the last enumerator's value plus one. A new message therefore needs its row at the
// matching place, and if it follows NestedTooDeeply the count here must name the new last
// enumerator.
static_assert(rowsFollowIds(kRows) && std::size(kRows) == static_cast<size_t>(CheckMessage::NestedTooDeeply) + 1,
              "rows must follow the order of CheckMessage");

}  // namespace

// The id's value indexes the table directly, which the assert above keeps in step. Example:
// checkMessage(CheckMessage::ArgumentCount, language, u"F") fills the argument-count text for that
// language with F at %1; without a first argument an empty view is given.
Text checkMessage(CheckMessage id, Language language, TextView first) {
  return fillMessage(kRows[static_cast<size_t>(id)].in(language), first);
}

}  // namespace vorn::compiler
