// Reading the block meaning of each statement.
#include "compiler/block_events.h"

#include "compiler/statement_text.h"

namespace vorn::compiler {

// Only the first word decides. Closers such as ENDIF, WEND and SELEND count only when they stand
// alone. ELSE, NEXT, REPEAT and TRY followed by text get their own WithText events so pairing can
// report them, while CASE and UNTIL need text. A word longer than eight characters returns None at
// once, because none of the words tested here is longer.
BlockEvent blockEvent(TextView statement) {
  Words words = splitFirstWord(statement);
  TextView w = words.word;
  bool alone = words.rest.empty();
  if (w.empty() || w.size() > 8) return BlockEvent::None;
  if (w == u"IFB") return BlockEvent::IfOpen;
  if (w == u"ELSEIF") return BlockEvent::ElseIf;
  if (w == u"ELSE") return alone ? BlockEvent::Else : BlockEvent::ElseWithText;
  if (w == u"ENDIF") return alone ? BlockEvent::EndIf : BlockEvent::None;
  if (w == u"SELECT") return BlockEvent::SelectOpen;
  if (w == u"CASE") return alone ? BlockEvent::None : BlockEvent::Case;
  if (w == u"DEFAULT") return alone ? BlockEvent::Default : BlockEvent::None;
  if (w == u"SELEND") return alone ? BlockEvent::Selend : BlockEvent::None;
  if (w == u"FOR") return BlockEvent::ForOpen;
  if (w == u"NEXT") return alone ? BlockEvent::Next : BlockEvent::NextWithText;
  if (w == u"WHILE") return BlockEvent::WhileOpen;
  if (w == u"WEND") return alone ? BlockEvent::Wend : BlockEvent::None;
  if (w == u"REPEAT") return alone ? BlockEvent::RepeatOpen : BlockEvent::RepeatWithText;
  if (w == u"UNTIL") return alone ? BlockEvent::None : BlockEvent::Until;
  if (w == u"TRY") return alone ? BlockEvent::TryOpen : BlockEvent::TryWithText;
  if (w == u"FINALLY" || w == u"EXCEPT") return alone ? BlockEvent::Handler : BlockEvent::None;
  if (w == u"ENDTRY") return alone ? BlockEvent::EndTry : BlockEvent::None;
  if (w == u"EXIT") return BlockEvent::Exit;
  if (w == u"BREAK" || w == u"CONTINUE") return BlockEvent::Break;
  if (w == u"FEND") return BlockEvent::Fend;
  return BlockEvent::None;
}

// Events keep the statements' order and count, so statement i's meaning is events[i].
std::vector<BlockEvent> blockEvents(const std::vector<Text>& statements) {
  std::vector<BlockEvent> events;
  events.reserve(statements.size());
  for (const Text& statement : statements) events.push_back(blockEvent(statement));
  return events;
}

}  // namespace vorn::compiler
