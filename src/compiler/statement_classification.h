// Giving every statement its kind code and compiled text once all lines are
// in and the blocks are paired.
#pragma once
#include "compiler/block_pairing.h"
#include "compiler/compiled_program.h"

namespace vorn::compiler {

void classifyStatements(CompiledProgram& program, const std::vector<BlockEvent>& events,
                        PairedBlocks& paired, Language language);

}  // namespace vorn::compiler
