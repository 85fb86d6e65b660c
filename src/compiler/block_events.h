// What a statement means to block pairing, read once from its first word.
// Closers stand alone (`ENDIF`), openers are recognised by their word, so runs
// of blanks after a keyword do not matter.
#pragma once
#include <cstdint>
#include <vector>

#include "compiler/compiled_program.h"

namespace vorn::compiler {

enum class BlockEvent : uint8_t {
  None,
  IfOpen,          // IFB
  ElseIf,
  Else,            // ELSE alone
  ElseWithText,
  EndIf,
  SelectOpen,
  Case,            // CASE with a list
  Default,         // DEFAULT alone
  Selend,
  ForOpen,
  Next,            // NEXT alone
  NextWithText,
  WhileOpen,
  Wend,
  RepeatOpen,      // REPEAT alone
  RepeatWithText,
  Until,           // UNTIL with a condition
  TryOpen,         // TRY alone
  TryWithText,
  Handler,         // FINALLY or EXCEPT alone
  EndTry,
  Exit,
  Break,           // BREAK or CONTINUE
  Fend,            // ends the search for partners
};

BlockEvent blockEvent(TextView statement);
std::vector<BlockEvent> blockEvents(const std::vector<Text>& statements);

}  // namespace vorn::compiler
