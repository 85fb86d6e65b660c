// Message table of the statement compiler: one row per message, Japanese and
// English side by side so the two never drift apart.
#include "compiler/compile_messages.h"
#include "platform/message_table.h"

#include <array>

#include "platform/codepage.h"

namespace vorn::compiler {

namespace {


// Rows are looked up by the id's numeric value, so each row must sit at its id's position. %1 and
// %2 mark where message() arguments go. Some ids share one wording in a language, e.g.
// ForEqualsMissing and ForInMissing in Japanese. Several rows give only a numbered SyntaxError
// text. AtLine, the last row, builds the line part of every location.
constexpr MessageRow<MessageId> kMessages[] = {
    {MessageId::NoCorresponding, u"No corresponding %1", u"対応する %1 が無い"},
    {MessageId::StepsOverBlock,
     u"%1 steps over the loop or block: %2",
     u"%1 がループかブロックを跨いでいる、もしくはブロックの対応が取れていない: %2"},
    {MessageId::EndIfMissing, u"It doesn't have ENDIF toward IFB", u"IFB に対しENDIF が無い"},
    {MessageId::ElseTwice, u"ELSE Multiplex definition", u"ELSE多重定義"},
    {MessageId::ElseWithText, u"ELSE: SyntaxError", u"ELSE行に記述がある"},
    {MessageId::NextWithText, u"Must describe nothing to NEXT", u"NEXT の後に記述はできません"},
    {MessageId::NextMissing, u"It doesn't have NEXT toward FOR", u"FORに対しNEXTが無い"},
    {MessageId::WendMissing, u"It doesn't have WEND toward WHILE", u"WHILE に対しWEND が無い"},
    {MessageId::RepeatWithText, u"Something is here after REPEAT", u"REPEAT の後に記述はできません"},
    {MessageId::UntilMissing,
     u"It doesn't have REPEAT toward UNTIL",
     u"UNTIL に対し REPEAT が無いか式定義が無い"},
    {MessageId::DefaultTwice, u"DEFAULT Multiplex definition", u"DEFAULT 多重定義 or SyntaxError"},
    {MessageId::SelendMissing, u"It doesn't have SELEND toward SELECT", u"SELECT に対し SELEND が無い"},
    {MessageId::TryWithText, u"Something is here after TRY", u"TRY の後に記述はできません"},
    {MessageId::HandlerMissing,
     u"It doesn't have FINALLY or EXCEPT toward TRY",
     u"TRY に対し FINALLY, EXCEPT が無い"},
    {MessageId::EndTryMissing,
     u"It doesn't have ENDTRY toward FINALLY or EXCEPT",
     u"FINALLY, EXCEPT に対し ENDTRY が無い"},
    {MessageId::FinallyLeaves,
     u"\"Break\", \"Continue\", and \"Exit\" cannot be used in the part FINALLY",
     u"FINALLY部では Break, Continue, Exit は使えません"},
    {MessageId::ForEqualsMissing, u"It doesn't have \"=\"", u"\"IN\" もしくは \"=\" 指定が無い"},
    {MessageId::ForInMissing, u"It doesn't have \"IN\"", u"\"IN\" もしくは \"=\" 指定が無い"},
    {MessageId::ForVariableMissing, u"SyntaxError-50", u"変数が無い"},
    {MessageId::ForInVariableMissing, u"SyntaxError-51", u"変数が無い"},
    {MessageId::ForToMissing, u"It doesn't have \"TO\"", u"TOが無い"},
    {MessageId::OneLineIfNested, u"SyntaxError-85", u"SyntaxError-85"},
    {MessageId::OneLineIfMulti, u"The multi-declaration of the IF line is NG", u"IF行のマルチ宣言はNG"},
    {MessageId::OneLineIfElseWithoutThen, u"THEN: SyntaxError", u"THEN: SyntaxError"},
    {MessageId::ResultInProcedure, u"There is RESULT: %1", u"PROCEDURE %1: Resultは無効です"},
    {MessageId::UnbalancedBeforeMember, u"SyntaxError-45", u"SyntaxError-45"},
    {MessageId::StatementsAfterTextBlock, u"SyntaxError-46", u"SyntaxError-46"},
    {MessageId::TextAfterKeyword, u"SyntaxError-49", u"SyntaxError-49"},
    {MessageId::ModuleNotClosed,
     u"ENDMODULE(ENDCLASS) is not defined: MODULE(CLASS)%1",
     u"MODULE(CLASS) %1 に対しENDMODULE(ENDCLASS)の定義が無い"},
    {MessageId::TextBlockNotClosed, u"ENDTEXTBLOCK is not defined", u"ENDTEXTBLOCKの定義が無い"},
    {MessageId::ConstructorParameters,
     u"Argument is not put on the constructor function",
     u"コンストラクタ関数に引数は付けられません"},
    {MessageId::IfRoutineFailed, u"IFB-ENDIF:SyntaxError", u"IFB-ENDIF:SyntaxError"},
    {MessageId::SelectRoutineFailed, u"SELECT-SELEND:SyntaxError", u"SELECT-SELEND:SyntaxError"},
    {MessageId::ForRoutineFailed, u"FOR-NEXT:SyntaxError", u"FOR-NEXT:SyntaxError"},
    {MessageId::WhileRoutineFailed, u"WHILE-WEND:SyntaxError", u"WHILE-WEND:SyntaxError"},
    {MessageId::RepeatRoutineFailed, u"REPEAT-UNTIL:SyntaxError", u"REPEAT-UNTIL:SyntaxError"},
    {MessageId::TryRoutineFailed, u"TRY:SyntaxError", u"TRY:SyntaxError"},
    {MessageId::CompileFailed, u"SyntaxError(FReLoad):%1", u"SyntaxError(FReLoad):%1"},
    {MessageId::TextBlockEndWithText, u"SyntaxError-30", u"SyntaxError-30"},
    {MessageId::TextBlockEndUnpaired,
     u"It doesn't pair with \"TEXTBLOCK\"",
     u"TEXTBLOCK文と対になっていない"},
    {MessageId::TextBlockBadName, u"SyntaxError-31", u"SyntaxError-31"},
    {MessageId::ModuleNested, u"MODULE is multiplexing", u"MODULEが多重化している"},
    {MessageId::ModuleBadName, u"SyntaxError-32", u"SyntaxError-32"},
    {MessageId::ProhibitedWord, u"prohibition word: %1", u"prohibition word: %1"},
    {MessageId::ModuleTwice, u"It is multiplex definition", u"多重定義です"},
    {MessageId::ModuleEndUnpaired, u"SyntaxError-35", u"SyntaxError-35"},
    {MessageId::FunctionNested,
     u"Function/Procedure is nest or not closed: %1",
     u"%1: 関数が入れ子しているか、閉じていません"},
    {MessageId::FunctionBadName, u"SyntaxError-36:%1", u"SyntaxError-36:%1"},
    {MessageId::FunctionTwice, u"It is multiplex definition: %1", u"%1: 多重定義です"},
    {MessageId::ResultMissing, u"It doesn't have RESULT: %1", u"%1: Resultが無い"},
    {MessageId::HashTableBadName, u"SyntaxError-37", u"SyntaxError-37"},
    {MessageId::ModuleLevelStatement, u"SyntaxError-40", u"SyntaxError-40"},
    {MessageId::DllBadType, u"DEF_DLL:SyntaxError:%1", u"DEF_DLLの定義に間違いがあります:%1"},
    {MessageId::DllNoArray, u"%1 cannot specify the array", u"%1 は配列指定できません"},
    {MessageId::OptionError, u"OPTION:SyntaxError", u"OPTION指定に間違いがあります"},
    {MessageId::EvaluationInDeclaration,
     u"It cannot be called in a declaration: %1",
     u"宣言の式では呼び出せません: %1"},
    {MessageId::AtLine, u"at line %1: ", u"%1行目: "},
};

// The size test demands exactly AtLine + 1 rows, so adding or dropping a row without a matching
// change to the ids fails the build, as does a row out of order.
static_assert(rowsFollowIds(kMessages) &&
                  std::size(kMessages) == static_cast<size_t>(MessageId::AtLine) + 1,
              "message rows must follow the order of MessageId");

}  // namespace

// Picks the row's text for the chosen language and passes it to fillMessage together with both
// arguments.
Text message(MessageId id, Language language, TextView first, TextView second) {
  return fillMessage(kMessages[static_cast<size_t>(id)].in(language), first, second);
}

// Pairing stores this text in place of an opener's compiled form, and firstMarker finds it by the
// prefix and strips the prefix again.
Text marker(MessageId id, Language language, TextView first, TextView second) {
  return Text(kMarkerPrefix) + message(id, language, first, second);
}

// substr clamps to the statement's length, so a statement shorter than the prefix compares
// unequal.
bool isMarker(TextView statement) { return statement.substr(0, kMarkerPrefix.size()) == kMarkerPrefix; }

}  // namespace vorn::compiler
