// Message table of the statement compiler: one row per message, Japanese and
// English side by side so the two never drift apart.
#include "compiler/compile_messages.h"

#include <array>

#include "platform/codepage.h"

namespace vorn::compiler {

namespace {

struct MessageRow {
  MessageId id;
  const char16_t* japanese;
  const char16_t* english;
};

constexpr MessageRow kMessages[] = {
    {MessageId::NoCorresponding, u"対応する %1 が無い", u"No corresponding %1"},
    {MessageId::StepsOverBlock,
     u"%1 がループかブロックを跨いでいる、もしくはブロックの対応が取れていない: %2",
     u"%1 steps over the loop or block: %2"},
    {MessageId::EndIfMissing, u"IFB に対しENDIF が無い", u"It doesn't have ENDIF toward IFB"},
    {MessageId::ElseTwice, u"ELSE多重定義", u"ELSE Multiplex definition"},
    {MessageId::ElseWithText, u"ELSE行に記述がある", u"ELSE: SyntaxError"},
    {MessageId::NextWithText, u"NEXT の後に記述はできません", u"Must describe nothing to NEXT"},
    {MessageId::NextMissing, u"FORに対しNEXTが無い", u"It doesn't have NEXT toward FOR"},
    {MessageId::WendMissing, u"WHILE に対しWEND が無い", u"It doesn't have WEND toward WHILE"},
    {MessageId::RepeatWithText, u"REPEAT の後に記述はできません",
     u"Something is here after REPEAT"},
    {MessageId::UntilMissing, u"UNTIL に対し REPEAT が無いか式定義が無い",
     u"It doesn't have REPEAT toward UNTIL"},
    {MessageId::DefaultTwice, u"DEFAULT 多重定義 or SyntaxError", u"DEFAULT Multiplex definition"},
    {MessageId::SelendMissing, u"SELECT に対し SELEND が無い",
     u"It doesn't have SELEND toward SELECT"},
    {MessageId::TryWithText, u"TRY の後に記述はできません", u"Something is here after TRY"},
    {MessageId::HandlerMissing, u"TRY に対し FINALLY, EXCEPT が無い",
     u"It doesn't have FINALLY or EXCEPT toward TRY"},
    {MessageId::EndTryMissing, u"FINALLY, EXCEPT に対し ENDTRY が無い",
     u"It doesn't have ENDTRY toward FINALLY or EXCEPT"},
    {MessageId::FinallyLeaves, u"FINALLY部では Break, Continue, Exit は使えません",
     u"\"Break\", \"Continue\", and \"Exit\" cannot be used in the part FINALLY"},
    {MessageId::ForEqualsMissing, u"\"IN\" もしくは \"=\" 指定が無い", u"It doesn't have \"=\""},
    {MessageId::ForInMissing, u"\"IN\" もしくは \"=\" 指定が無い", u"It doesn't have \"IN\""},
    {MessageId::ForVariableMissing, u"変数が無い", u"SyntaxError-50"},
    {MessageId::ForInVariableMissing, u"変数が無い", u"SyntaxError-51"},
    {MessageId::ForToMissing, u"TOが無い", u"It doesn't have \"TO\""},
    {MessageId::OneLineIfNested, u"SyntaxError-85", u"SyntaxError-85"},
    {MessageId::OneLineIfMulti, u"IF行のマルチ宣言はNG", u"The multi-declaration of the IF line is NG"},
    {MessageId::OneLineIfElseWithoutThen, u"THEN: SyntaxError", u"THEN: SyntaxError"},
    {MessageId::ResultInProcedure, u"PROCEDURE %1: Resultは無効です", u"There is RESULT: %1"},
    {MessageId::UnbalancedBeforeMember, u"SyntaxError-45", u"SyntaxError-45"},
    {MessageId::StatementsAfterTextBlock, u"SyntaxError-46", u"SyntaxError-46"},
    {MessageId::TextAfterKeyword, u"SyntaxError-49", u"SyntaxError-49"},
    {MessageId::ModuleNotClosed, u"MODULE(CLASS) %1 に対しENDMODULE(ENDCLASS)の定義が無い",
     u"ENDMODULE(ENDCLASS) is not defined: MODULE(CLASS)%1"},
    {MessageId::TextBlockNotClosed, u"ENDTEXTBLOCKの定義が無い", u"ENDTEXTBLOCK is not defined"},
    {MessageId::ConstructorParameters, u"コンストラクタ関数に引数は付けられません",
     u"Argument is not put on the constructor function"},
    {MessageId::IfRoutineFailed, u"IFB-ENDIF:SyntaxError", u"IFB-ENDIF:SyntaxError"},
    {MessageId::SelectRoutineFailed, u"SELECT-SELEND:SyntaxError", u"SELECT-SELEND:SyntaxError"},
    {MessageId::ForRoutineFailed, u"FOR-NEXT:SyntaxError", u"FOR-NEXT:SyntaxError"},
    {MessageId::WhileRoutineFailed, u"WHILE-WEND:SyntaxError", u"WHILE-WEND:SyntaxError"},
    {MessageId::RepeatRoutineFailed, u"REPEAT-UNTIL:SyntaxError", u"REPEAT-UNTIL:SyntaxError"},
    {MessageId::TryRoutineFailed, u"TRY:SyntaxError", u"TRY:SyntaxError"},
    {MessageId::CompileFailed, u"SyntaxError(FReLoad):%1", u"SyntaxError(FReLoad):%1"},
    {MessageId::TextBlockEndWithText, u"SyntaxError-30", u"SyntaxError-30"},
    {MessageId::TextBlockEndUnpaired, u"TEXTBLOCK文と対になっていない",
     u"It doesn't pair with \"TEXTBLOCK\""},
    {MessageId::TextBlockBadName, u"SyntaxError-31", u"SyntaxError-31"},
    {MessageId::ModuleNested, u"MODULEが多重化している", u"MODULE is multiplexing"},
    {MessageId::ModuleBadName, u"SyntaxError-32", u"SyntaxError-32"},
    {MessageId::ProhibitedWord, u"prohibition word: %1", u"prohibition word: %1"},
    {MessageId::ModuleTwice, u"多重定義です", u"It is multiplex definition"},
    {MessageId::ModuleEndUnpaired, u"SyntaxError-35", u"SyntaxError-35"},
    {MessageId::FunctionNested, u"%1: 関数が入れ子しているか、閉じていません",
     u"Function/Procedure is nest or not closed: %1"},
    {MessageId::FunctionBadName, u"SyntaxError-36:%1", u"SyntaxError-36:%1"},
    {MessageId::FunctionTwice, u"%1: 多重定義です", u"It is multiplex definition: %1"},
    {MessageId::ResultMissing, u"%1: Resultが無い", u"It doesn't have RESULT: %1"},
    {MessageId::HashTableBadName, u"SyntaxError-37", u"SyntaxError-37"},
    {MessageId::ModuleLevelStatement, u"SyntaxError-40", u"SyntaxError-40"},
    {MessageId::DllBadType, u"DEF_DLLの定義に間違いがあります:%1", u"DEF_DLL:SyntaxError:%1"},
    {MessageId::DllNoArray, u"%1 は配列指定できません", u"%1 cannot specify the array"},
    {MessageId::OptionError, u"OPTION指定に間違いがあります", u"OPTION:SyntaxError"},
    {MessageId::EvaluationInDeclaration, u"宣言の式では呼び出せません: %1",
     u"It cannot be called in a declaration: %1"},
    {MessageId::AtLine, u"%1行目: ", u"at line %1: "},
};

// Every id has exactly one row, at the position of its value.
constexpr bool tableInOrder() {
  for (size_t i = 0; i < std::size(kMessages); ++i)
    if (static_cast<size_t>(kMessages[i].id) != i) return false;
  return std::size(kMessages) == static_cast<size_t>(MessageId::AtLine) + 1;
}
static_assert(tableInOrder(), "message rows must follow the order of MessageId");

}  // namespace

Language systemLanguage() {
  return uiLanguage();
}

Text message(MessageId id, Language language, TextView first, TextView second) {
  const MessageRow& row = kMessages[static_cast<size_t>(id)];
  TextView pattern = language == Language::Japanese ? row.japanese : row.english;
  Text out;
  out.reserve(pattern.size() + first.size() + second.size());
  // One pass over the pattern, so an argument holding "%2" stays as written.
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'%' && i + 1 < pattern.size() &&
        (pattern[i + 1] == u'1' || pattern[i + 1] == u'2')) {
      out += pattern[i + 1] == u'1' ? first : second;
      ++i;
    } else {
      out.push_back(pattern[i]);
    }
  }
  return out;
}

Text marker(MessageId id, Language language, TextView first, TextView second) {
  return Text(kMarkerPrefix) + message(id, language, first, second);
}

bool isMarker(TextView statement) { return statement.substr(0, kMarkerPrefix.size()) == kMarkerPrefix; }

}  // namespace vorn::compiler
