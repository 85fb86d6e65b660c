// Messages of the whole-program check before a run, English and Japanese.
#pragma once
#include "platform/language.h"
#include "platform/text.h"

namespace vorn::compiler {

enum class CheckMessage {
  DimItemWithBrackets,     // SyntaxError-70
  DimValueMissing,         // SyntaxError-71
  HashTableBrackets,       // SyntaxError-73
  EmptyName,               // SyntaxError-75
  TargetStartsWithDigit,   // SyntaxError-76
  LocalHashWrite,          // SyntaxError-77
  GlobalHashWrite,         // SyntaxError-78
  GlobalHashRead,          // SyntaxError-79
  NameWithParenthesis,     // SyntaxError-80
  ConditionNotNumeric,     // SyntaxError-90
  ForStartNotNumeric,      // SyntaxError-95
  ForEndNotNumeric,        // SyntaxError-96
  ForStepNotNumeric,       // SyntaxError-97
  ExitWithText,            // SyntaxError-100
  WithGlobal,              // SyntaxError-101
  WithEmpty,               // SyntaxError-102
  AssignmentWithoutTarget, // SyntaxError-103
  AssignmentWithoutValue,  // SyntaxError-104
  MemberWithoutWith,       // SyntaxError-105
  MemberDoubleDot,         // SyntaxError-107
  MethodDoubleDot,         // SyntaxError-108
  EmptyArgument,           // SyntaxError-110
  ArrayArgumentEmpty,      // SyntaxError-111
  ArrayArgumentNotArray,   // SyntaxError-112
  UnknownCall,             // SyntaxError-113
  VarWithDefault,          // SyntaxError-120
  DefaultMissing,          // SyntaxError-121
  ParametersNotClosed,     // SyntaxError-125
  EmptyParameter,          // SyntaxError-126
  BreakOutsideLoop,
  BreakCountWrong,
  ContinueOutsideLoop,
  ContinueCountWrong,
  WithUnpaired,
  FendMissing,             // %1: the function
  NotReferable,            // %1: the name
  NotDefined,              // %1: the name
  BracketSyntax,
  ConstantAssigned,
  AlreadyDefined,          // %1: the name
  BadVariableName,         // %1: the name
  FunctionNotClosed,
  FunctionMissing,         // %1: the name
  DontCallInclude,
  DimensionMismatch,       // %1: the name
  ArgumentCount,           // %1: the function
  DontCallMain,            // %1: the function
  OleFunctionNotClosed,
  WalkFailed,              // %1: the exception's text
  CallFailed,              // %1: the exception's text
  ParametersFailed,        // %1: the exception's text
  NestedTooDeeply,
};

Text checkMessage(CheckMessage id, Language language, TextView first = {});

}  // namespace vorn::compiler
