// Script errors and TRY: the one reporter, the TRY stack with its handler
// parts, and the hand-over of an unhandled error to a caller with EXCEPT
// handlers. A handler part runs nested inside the report, while the raising
// statement is still under way; when it moved the position, the evaluation
// in progress abandons its work and every block handler in between returns.
#include "compiler/compile_error.h"
#include "engine/frame_runner.h"
#include "platform/stack_bounds.h"

namespace vorn::engine {

void FrameRunner::tryStatement(size_t pc) {
  const auto& parts = std::get<compiler::TryParts>(program_.parts[pc]);
  size_t handler = pc + static_cast<size_t>(parts.handler);
  tries_.push_back({pc, handler, handler + static_cast<size_t>(parts.endTry), parts.except});
  frame_.errorMessage.clear();
  frame_.errorLocation.clear();
  frame_.caughtFlag = false;
  if (parts.except) ++frame_.tryDepth;
}

void FrameRunner::finallyStatement() {
  if (tries_.empty() || tries_.back().except) {
    report(text(EngineMessage::SyntaxError27), false, false);
    return;
  }
  tries_.pop_back();  // the FINALLY part runs as ordinary statements
}

void FrameRunner::exceptStatement() {
  if (tries_.empty() || !tries_.back().except) {
    report(text(EngineMessage::SyntaxError28), false, false);
    return;
  }
  size_t endTry = tries_.back().endTry;
  tries_.pop_back();
  --frame_.tryDepth;
  moveTo(endTry);  // no error: the EXCEPT part is skipped
}

Text FrameRunner::location() const { return compiler::locationText(program_, at(), run_.language); }

void FrameRunner::recordError(TextView message) {
  frame_.errorMessage = Text(trim(message));
  frame_.errorLocation = location();
}

// The frame's own TRY handlers take the error, or, when a caller has EXCEPT
// handlers, the frame leaves and the caller raises the message again.
bool FrameRunner::handled(TextView message) {
  recordError(message);
  if (catchError()) return true;
  if (frame_.tryDepth == 0) return false;
  frame_.caughtFlag = true;
  unwind();
  frame_.abortFlag = true;
  return true;
}

void FrameRunner::report(TextView message, bool force, bool catchable) {
  if (shared_.stopping()) return;
  // A frame that is leaving, or a run that ended, already has its error.
  if (!force && (shared_.abort.load(std::memory_order_relaxed) || frame_.abortFlag)) return;
  // Handler parts run nested inside the report: with the stack nearly spent
  // by errors raised in handler parts, the error ends the run instead. Half
  // the reserve a block needs is kept, so a block's own nesting error can
  // still be handled.
  Text tooDeep;
  if (catchable && platform::stackRemaining() < kCallStackReserve / 2) {
    tooDeep = text(EngineMessage::NestedTooDeeply);
    message = tooDeep;
    catchable = false;
  }
  if (!catchable) recordError(message);
  else if (handled(message)) return;
  shared_.outcome.failed = true;
  shared_.abort = true;
  run_.errors.scriptError(frame_.errorMessage, frame_.errorLocation);
}

void FrameRunner::warn(TextView message) {
  if (shared_.abort.load(std::memory_order_relaxed) || shared_.stopping() || frame_.abortFlag) return;
  bool hadTry = !tries_.empty();
  if (handled(message)) return;
  if (!hadTry) {
    if (!run_.errors.askAbort(frame_.errorMessage)) return;  // No: the run goes on
  } else {
    run_.errors.scriptError(frame_.errorMessage, frame_.errorLocation);
  }
  shared_.outcome.failed = true;
  shared_.abort = true;
}

bool FrameRunner::catchError() {
  size_t remembered = at();
  while (!tries_.empty()) {
    TryEntry entry = tries_.back();
    tries_.pop_back();
    if (entry.except) --frame_.tryDepth;
    dropWiths(entry.tryAt);
    frame_.caughtFlag = false;
    if (!runHandlerPart(entry.handler + 1, entry.endTry, entry.except)) return true;
    if (entry.except) {
      // Handled: Execute's step after the raising statement lands on ENDTRY.
      moveTo(entry.endTry - 1);
      return true;
    }
    // A FINALLY part does not handle the error: it passes outward.
  }
  moveTo(remembered);
  return false;
}

bool FrameRunner::runHandlerPart(size_t from, size_t to, bool except) {
  moveTo(from);
  while (at() < to) {
    if (halted() || (except && frame_.caughtFlag)) return false;
    execute();
    // An error inside the part that an outer TRY handled moved the position
    // out of the part: execution goes on where that TRY left it.
    if (at() < from || at() > to) return false;
  }
  return true;
}

namespace {

// Under OPTION OPTFINALLY a stop does not cut FINALLY parts short.
class StopHold {
 public:
  explicit StopHold(RunShared& shared) : shared_(shared), on_(shared.optFinally) {
    if (on_) ++shared_.stopHold;
  }
  ~StopHold() {
    if (on_) --shared_.stopHold;
  }

 private:
  RunShared& shared_;
  bool on_;
};

}  // namespace

void FrameRunner::unwind() {
  StopHold hold(shared_);
  while (!tries_.empty()) {
    TryEntry entry = tries_.back();
    tries_.pop_back();
    if (entry.except) {
      --frame_.tryDepth;
      continue;
    }
    if (frame_.abortFlag || shared_.abort.load(std::memory_order_relaxed)) continue;
    dropWiths(entry.tryAt);
    runHandlerPart(entry.handler + 1, entry.endTry, false);
  }
}

bool FrameRunner::runFinallyParts(size_t loop) {
  StopHold hold(shared_);
  while (!tries_.empty() && tries_.back().tryAt > loop) {
    TryEntry entry = tries_.back();
    tries_.pop_back();
    if (entry.except) {
      --frame_.tryDepth;
      continue;
    }
    dropWiths(entry.tryAt);
    if (!runHandlerPart(entry.handler + 1, entry.endTry, false)) return false;
  }
  return true;
}

void FrameRunner::raiseInCaller() {
  if (!caller_ || caller_->frame_.tryDepth <= 0 ||
      shared_.abort.load(std::memory_order_relaxed))
    return;
  caller_->report(frame_.errorMessage);
}

}  // namespace vorn::engine
