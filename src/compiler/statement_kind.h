// Statement kind codes. The executor, the static check, the call mechanism and
// TRY unwinding all test these values, so the numbers are fixed.
#pragma once
#include <cstdint>

namespace vorn::compiler {

enum class StatementKind : uint16_t {
  Unclassified = 0,    // assignment, call, empty statement, declaration kept as text
  Assignment = 1,      // set by the executor on first execution
  ComProperty = 2,
  ComMethodCall = 3,
  FunctionCall = 4,
  If = 11,             // IFB and ELSEIF
  EndIf = 12,
  Else = 13,
  ForCount = 14,       // FOR … = … TO
  ForIn = 15,          // FOR … IN
  Next = 16,
  While = 17,
  Wend = 18,
  Repeat = 19,
  Until = 21,
  Select = 22,
  Selend = 23,
  Case = 24,
  Default = 25,
  Try = 26,
  Finally = 27,
  Except = 28,
  EndTry = 29,
  Print = 31,
  Thread = 32,
  DefDll = 33,
  Dim = 34,
  HashTbl = 35,
  Break = 36,
  Continue = 37,
  Exit = 38,
  Call = 39,
  ExitExit = 41,
  With = 42,
  EndWith = 43,
  ComErrIgn = 44,
  ComErrRet = 45,
  Fend = 49,
  NoOperation = 51,
  ParsedDeclaration = 999,  // FUNCTION/PROCEDURE line whose parameters were parsed
};

}  // namespace vorn::compiler
