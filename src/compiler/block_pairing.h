// Pairing block statements: every opener learns the relative position of its
// partners, or becomes a marker. Partners are searched only up to the end of
// the current function (the next FEND).
//
// One forward pass with a stack per block kind does the work of a scan from
// each opener, so deep nesting and long programs cost linear time and no
// recursion.
#pragma once
#include <optional>
#include <vector>

#include "compiler/block_events.h"
#include "compiler/compile_messages.h"
#include "compiler/compiled_program.h"

namespace vorn::compiler {

struct PairedBlocks {
  // For each opener: its compiled text (backquote form) or a marker.
  std::vector<std::optional<Text>> openerTexts;
  std::vector<StatementParts> parts;
  // Set on every closing or middle statement an opener has claimed.
  std::vector<bool> paired;
  // For a claimed FINALLY or EXCEPT: the position of its ENDTRY.
  std::vector<size_t> handlerEnd;
};

PairedBlocks pairBlocks(const std::vector<Text>& statements, const std::vector<BlockEvent>& events,
                        Language language);

// BREAK or CONTINUE that would leave the FINALLY part at `handler` (not inside
// a nested TRY or a loop opened within the part), or EXIT anywhere in it.
bool leavesFinallyPart(const std::vector<BlockEvent>& events, size_t handler, size_t endTry);

}  // namespace vorn::compiler
