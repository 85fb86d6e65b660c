// Execute and its dispatch: one statement at the frame's position, the poll
// before it (message pump, stop, pause), and the guard that turns an
// exception escaping a statement or block into a report. The statements
// themselves live in frame_statements, frame_blocks and frame_declarations.
#include "engine/frame_runner.h"
#include <stdexcept>
#include "platform/clock.h"
#include "platform/stack_bounds.h"
#include "values/memory_errors.h"

namespace vorn::engine {

using compiler::StatementKind;

namespace {

constexpr uint64_t kPumpIntervalMs = 10;
constexpr unsigned kPollsPerClockRead = 16;
constexpr unsigned kPauseStepMs = 50;

}  // namespace

RunShared::RunShared(const RunContext& context, RunShared* parent)
    : run(context),
      abort(parent ? parent->abort : ownAbort),
      runState(context.runState, comError),
      control(runControl()),
      optFinally(context.options && context.options->optFinally),
      lastPump(0),  // the first statement pumps: a run started while paused waits at once
      prepared(context.program.size()),
      threads(parent ? parent->threads : nullptr),
      services(parent ? parent->services : context.services) {
  if (context.functions) functionCount = context.functions->size();
  if (const compiler::RunOptions* options = context.options) {
    frameOptions.shortCircuit = options->shortCircuit;
    frameOptions.roundValue = options->roundValue;
    frameOptions.sameStr = options->sameStr;
    frameOptions.specialChar = options->specialChar;
  }
}

void FrameReporter::report(TextView message) { runner_.report(message); }
void FrameReporter::warn(TextView message) { runner_.warn(message); }
void FrameReporter::exitScript() { runner_.exitScript(); }
void FrameReporter::reportUncatchable(TextView message) { runner_.report(message, false, false); }

FrameRunner::FrameRunner(RunShared& shared, size_t header)
    : shared_(shared),
      run_(shared.run),
      program_(shared.run.program),
      frame_(header == 0 ? NameCase::Folded : NameCase::Exact),
      view_(frame_),
      variables_(frame_, run_.globals),
      predefined_(frame_, shared.runState),
      constants_(frame_, run_.globals, &predefined_),
      calls_(shared, frame_),
      members_(shared),
      reporter_(*this),
      context_{view_, variables_, constants_, calls_, members_, reporter_, {}, nullptr, &shared.cache},
      caller_(nullptr) {
  start(header);
}

bool FrameRunner::restart(size_t header, std::span<const Symbol> layout) {
  bool kept = frame_.reuse(header == 0 ? NameCase::Folded : NameCase::Exact, layout);
  breakCount_ = 0;
  continueCount_ = 0;
  loops_.clear();
  tries_.clear();
  withs_.clear();
  start(header);
  return kept;
}

void FrameRunner::start(size_t header) {
  caller_ = shared_.frames.empty() ? nullptr : shared_.frames.back();
  frame_.statementBase = static_cast<int32_t>(header);
  frame_.currentStatement = 0;
  if (caller_) frame_.tryDepth = caller_->frame_.tryDepth;
  frame_.threadSlot = shared_.threadSlot;
  EvalOptions options = shared_.frameOptions;
  options.controlWord = currentControlWord();
  context_.options = options;
}

bool FrameRunner::setLocal(TextView name, const Value& v) {
  NameSite site(name);
  Status status = assignVariable(frame_, run_.globals, site, name, name, {}, v);
  if (status.hasMessage()) {
    frame_.errorMessage = status.message();
    return false;
  }
  return true;
}

void FrameRunner::run() {
  shared_.frames.push_back(this);
  moveTo(static_cast<size_t>(frame_.statementBase) + 1);
  while (!frame_.abortFlag && !shared_.abort.load(std::memory_order_relaxed)) {
    size_t pc = at();
    if (pc >= program_.size() || program_.kinds[pc] == StatementKind::Fend) break;
    // A stop ends the body; under OPTION OPTFINALLY Execute runs the pending
    // FINALLY parts first.
    if (shared_.stopping() && !(shared_.optFinally && !tries_.empty())) break;
    execute();
    // Counts no loop took (already reported) must not stall the body.
    if (breakCount_ > 0 || continueCount_ > 0) break;
  }
  shared_.frames.pop_back();
}

void FrameRunner::pump() {
  platform::pumpMessages();
  restoreMemoryReserve();  // once the script has let go of memory again
  while (shared_.control.state() == StopWindowState::Paused && !shared_.control.stopRequested())
    platform::waitPumping(kPauseStepMs);
  // CTRLTRD suspend: the script thread waits here, before its next statement.
  while (shared_.threadIs(ThreadState::Suspended) && !shared_.stopping() &&
         !shared_.abort.load(std::memory_order_relaxed))
    platform::waitPumping(kPauseStepMs);
  shared_.lastPump = platform::tickMs();
}

// Messages are pumped when due and a stop ends the frame: before every
// statement, and on every pass of a loop (an empty body runs no statement).
bool FrameRunner::pollSlow() {
  // The clock is read every few polls only: a statement costs far less than
  // the interval, and a slow one (a wait) pumps on its own.
  if (shared_.clockCountdown == static_cast<unsigned>(-1)) {
    shared_.clockCountdown = kPollsPerClockRead;
    if (platform::tickMs() - shared_.lastPump >= kPumpIntervalMs) pump();
  }
  if (!shared_.stopping()) return true;
  if (shared_.optFinally) unwind();
  frame_.abortFlag = true;
  return false;
}

void FrameRunner::execute() {
  if (!poll()) return;
  if (halted()) return;
  size_t pc = at();
  try {
    // The most frequent statements skip the large switch and its frame.
    switch (program_.kinds[pc]) {
      case StatementKind::Unclassified:
      case StatementKind::Assignment:
      case StatementKind::FunctionCall:
        plainStatement(pc);
        moveTo(at() + 1);
        break;
      case StatementKind::If:
        if (roomForBlock()) guarded(EngineMessage::IfPrefix, [&] { runIf(pc); });
        moveTo(at() + 1);
        break;
      default:
        dispatch(pc);
        break;
    }
  } catch (const std::exception& e) {
    if (!isMemoryFailure(e)) {
      report(text(EngineMessage::Analysis, escapedErrorText(e)), false, false);
      return;
    }
    reportOutOfMemory(e);  // what the statement held is freed by now
  }
}

// Each open block runs one level deeper on the native stack: past the
// reserve a nested block is an error rather than a stack overflow. Blocks
// may go a quarter deeper than calls, so runaway recursion through blocks
// meets the call-depth error first.
bool FrameRunner::roomForBlock() {
  if (platform::stackRemaining() >= kCallStackReserve / 4 * 3) return true;
  report(text(EngineMessage::NestedTooDeeply));
  return false;
}

// Out of memory is catchable, unlike the other escapes of a statement, and
// the step after it goes on as after any handled error.
void FrameRunner::reportOutOfMemory(const std::exception& e) {
  try {
    report(escapedErrorText(e));
    moveTo(at() + 1);
  } catch (const std::bad_alloc&) {
    // Memory ran out again while reporting, the reserve spent by an earlier
    // failure the script caught: end the run as failed, not the program.
    shared_.outcome.failed = true;
    shared_.abort = true;
  }
  restoreMemoryReserve();
}

template <typename Handler>
void FrameRunner::guarded(EngineMessage prefix, Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    report(escapedErrorText(e, text(prefix)));
    restoreMemoryReserve();
  }
}

// Every statement but the plain ones and IF, which execute() takes itself.
void FrameRunner::dispatch(size_t pc) {
  const Text& statement = program_.statements[pc];
  switch (program_.kinds[pc]) {
    case StatementKind::Select:
      if (roomForBlock()) guarded(EngineMessage::SelectPrefix, [&] { runSelect(pc); });
      break;
    case StatementKind::ForCount:
    case StatementKind::ForIn:
    case StatementKind::While:
    case StatementKind::Repeat: {
      if (!roomForBlock()) break;
      loops_.push_back(pc);
      switch (program_.kinds[pc]) {
        case StatementKind::ForCount: guarded(EngineMessage::ForPrefix, [&] { runForCount(pc); }); break;
        case StatementKind::ForIn: guarded(EngineMessage::ForPrefix, [&] { runForIn(pc); }); break;
        case StatementKind::While: guarded(EngineMessage::WhilePrefix, [&] { runWhile(pc); }); break;
        default: guarded(EngineMessage::RepeatPrefix, [&] { runRepeat(pc); }); break;
      }
      loops_.pop_back();
      break;
    }
    case StatementKind::Try: tryStatement(pc); break;
    case StatementKind::Finally: finallyStatement(); break;
    case StatementKind::Except: exceptStatement(); break;
    case StatementKind::Print: print(pc); break;
    case StatementKind::Dim: declareDim(std::get<compiler::DimParts>(program_.parts[pc])); break;
    case StatementKind::HashTbl: declareHashTables(std::get<compiler::HashTableParts>(program_.parts[pc])); break;
    case StatementKind::Break: breakOrContinue(pc, true); break;
    case StatementKind::Continue: breakOrContinue(pc, false); break;
    case StatementKind::Exit:
      unwind();
      frame_.abortFlag = true;
      break;
    case StatementKind::ExitExit: exitExit(statement); break;
    case StatementKind::Call: calls_.callInclude(statement, context_); break;  // CALL of an included file
    case StatementKind::Thread: startThread(statement, nullptr); break;
    case StatementKind::DefDll: redeclareDll(std::get<compiler::DllParts>(program_.parts[pc])); break;
    case StatementKind::With: with(statement); break;
    case StatementKind::EndWith: endWith(); break;
    case StatementKind::ComErrIgn:
      shared_.comIgnore = true;
      shared_.comError = false;
      break;
    case StatementKind::ComErrRet: shared_.comIgnore = false; break;
    case StatementKind::EndTry:
    case StatementKind::NoOperation:
    case StatementKind::ParsedDeclaration:
    case StatementKind::EndIf:
    case StatementKind::Else:
    case StatementKind::Next:
    case StatementKind::Wend:
    case StatementKind::Until:
    case StatementKind::Selend:
    case StatementKind::Case:
    case StatementKind::Default:
    case StatementKind::Fend:
      break;
    default:
      notAvailable(pc);
      break;
  }
  moveTo(at() + 1);
}

void FrameRunner::notAvailable(size_t pc) {
  // Statements this executor cannot run yet stop the run rather than being
  // skipped into wrong results.
  TextView source = trim(program_.origins[pc].text);
  size_t space = source.find_first_of(u" \t(");
  Text word = asciiUpper(source.substr(0, space == TextView::npos ? source.size() : space));
  report(text(EngineMessage::NotAvailable, word));
}

}  // namespace vorn::engine
