// The executor's and the error handler's own messages, English and Japanese.
#pragma once
#include "platform/language.h"
#include "platform/text.h"

namespace vorn::engine {

enum class EngineMessage {
  NonNumericBound,     // FOR bound that is no number
  StepZero,
  NotAvailable,        // %1: the statement word
  Analysis,            // %1: what went wrong in a plain statement
  SyntaxError27,
  SyntaxError28,
  LoopCountTooLarge,   // %1: BREAK or CONTINUE, %2: the count
  BadReference,        // %1: an assignment target that cannot be read
  ComCollection,       // FOR IN over a COM collection
  IfPrefix,
  SelectPrefix,
  ForPrefix,
  WhilePrefix,
  RepeatPrefix,
  NestedTooDeeply,     // blocks nested past what the thread's stack holds
};

Text engineMessage(EngineMessage id, Language language, TextView first = {}, TextView second = {});

}  // namespace vorn::engine
