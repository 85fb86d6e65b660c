// The compiler's messages in both languages, kept as one table of data.
#pragma once
#include "platform/language.h"
#include "platform/text.h"

namespace vorn::compiler {

using vorn::Language;

// Prefix of a statement that stands for a syntax error found while compiling.
inline constexpr TextView kMarkerPrefix = u"__VORN_ERROR_ARI__";
// Fills an absent branch of an expanded one-line IF.
inline constexpr TextView kNoOperation = u"__DF_VORN_SYNTAX_NOP__";

enum class MessageId {
  NoCorresponding,         // %1: the opener (IFB, FOR, ...)
  StepsOverBlock,          // %1: the pair, %2: the witness statement
  EndIfMissing,
  ElseTwice,
  ElseWithText,
  NextWithText,
  NextMissing,
  WendMissing,
  RepeatWithText,
  UntilMissing,
  DefaultTwice,
  SelendMissing,
  TryWithText,
  HandlerMissing,
  EndTryMissing,
  FinallyLeaves,
  ForEqualsMissing,
  ForInMissing,
  ForVariableMissing,
  ForInVariableMissing,
  ForToMissing,
  OneLineIfNested,
  OneLineIfMulti,
  OneLineIfElseWithoutThen,
  ResultInProcedure,       // %1: the procedure
  UnbalancedBeforeMember,
  StatementsAfterTextBlock,
  TextAfterKeyword,
  ModuleNotClosed,         // %1: the module
  TextBlockNotClosed,
  ConstructorParameters,
  IfRoutineFailed,
  SelectRoutineFailed,
  ForRoutineFailed,
  WhileRoutineFailed,
  RepeatRoutineFailed,
  TryRoutineFailed,
  CompileFailed,           // %1: the exception's text
  // Declarations
  TextBlockEndWithText,
  TextBlockEndUnpaired,
  TextBlockBadName,
  ModuleNested,
  ModuleBadName,
  ProhibitedWord,          // %1: the name
  ModuleTwice,
  ModuleEndUnpaired,
  FunctionNested,          // %1: the open function
  FunctionBadName,         // %1: the name
  FunctionTwice,           // %1: the name
  ResultMissing,           // %1: the function
  HashTableBadName,
  ModuleLevelStatement,
  DllBadType,              // %1: the type text
  DllNoArray,              // %1: the type text
  OptionError,
  EvaluationInDeclaration, // %1: what was called
  AtLine,                  // %1: the line number
};

// The message with %1 and %2 replaced by the arguments.
Text message(MessageId id, Language language, TextView first = {}, TextView second = {});

// The marker statement carrying a message.
Text marker(MessageId id, Language language, TextView first = {}, TextView second = {});

bool isMarker(TextView statement);

}  // namespace vorn::compiler
