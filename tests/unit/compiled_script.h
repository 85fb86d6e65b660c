// A script compiled in memory as a run compiles it (declarations, globals,
// functions, modules), ready for runMain with the sinks a test collects in.
#pragma once
#include <span>
#include "engine/declaration_evaluation.h"
#include "engine/executor.h"
#include "engine/program_loader.h"
#include "engine/run_declarations.h"

namespace vorn::test {

struct CompiledScript {
  compiler::OptionEffects effects;
  engine::CompileTimeEvaluator evaluator{defaultRunState(), Language::English};
  engine::RunDeclarations run{effects, evaluator, Language::English};
  TReadVrnFile reader;
  engine::LoadedProgram loaded;

  explicit CompiledScript(Lines lines) {
    evaluator.useGlobals(run.globals());
    loaded = engine::loadProgram(reader, std::move(lines), u"Z:\\no\\such\\unsaved.vrn", run.pass(), uiLanguage());
  }

  engine::RunContext context(engine::OutputSink& output, engine::RunErrorSink& errors,
                             std::span<const Text> parameters = {}) {
    return {loaded.program, run.globals(), defaultRunState(), Language::English, output, errors, parameters,
            &run.tables().functions, &run.options(), &run.tables().modules};
  }
};

}  // namespace vorn::test
