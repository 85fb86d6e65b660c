// The block handlers: IF, SELECT, the loops, WITH, BREAK and CONTINUE.
// Each handler runs its body through Execute while the position stays
// inside the body; a jump out of nested blocks (a TRY handling an error, a
// BREAK n) moves the position past the outer block, and every handler in
// between sees it out of range and returns.
#include "engine/frame_runner.h"
#include <algorithm>
#include <cmath>
#include "source/script_scanner.h"
#include "values/convert.h"
#include "values/quick_numbers.h"

namespace vorn::engine {

namespace {

size_t target(size_t from, int offset) { return from + static_cast<size_t>(offset); }

}  // namespace

void FrameRunner::with(TextView statement) {
  TextView expression = trim(statement);
  Value target;
  if (expression == u"THIS") {
    target = Value::text(frame_.moduleName);
  } else if (calls_.isModuleName(expression)) {
    target = Value::text(Text(expression));
  } else if (!evaluate(shared_.cache.get(expression), target)) {
    return;
  }
  withs_.push_back({at(), target});
  frame_.withTarget = std::move(target);
}

void FrameRunner::endWith() {
  if (!withs_.empty()) withs_.pop_back();
  frame_.withTarget = withs_.empty() ? Value() : withs_.back().target;
}

// ---------------------------------------------------------------------------
// Conditions and bounds

bool FrameRunner::truth(const Expression& e, bool& out) {
  if (e.simple) {
    // As evaluate() starts, then its quick path without making a Value.
    frame_.byteStringFlag = false;
    double n;
    Quick quick = quickValue(e, frame_, context_.options.roundValue, n);
    if (quick == Quick::Truth || (quick == Quick::Number && std::isfinite(n))) {
      // Nothing was called: the frame is as execute() found it.
      out = n != 0;
      return true;
    }
  }
  return generalTruth(e, out);
}

// Apart from truth() so that the quick conditions do not pay for its frame.
bool FrameRunner::generalTruth(const Expression& e, bool& out) {
  Value v, unequal;
  if (!evaluate(e, v, true)) return false;
  // The usual results of a condition need no comparison: a Boolean is true
  // when its word is not 0 (a COM -1 too), a finite number when not 0.
  if (v.is(Kind::Boolean)) {
    out = v.integerPayload() != 0;
    return true;
  }
  if (v.isDouble() && std::isfinite(v.realPayload())) {
    out = v.realPayload() != 0;
    return true;
  }
  if (!compareValues(BinaryOp::NotEqual, v, Value::integer(0), false, false, operatorOptions(), unequal) ||
      !toTruth(unequal, out)) {
    report(conversionMessage(v, Kind::Boolean));
    return false;
  }
  return true;
}

bool FrameRunner::bound(TextView boundText, double& out) {
  Value v;
  if (!evaluate(shared_.cache.get(boundText), v)) return false;
  if (!toNumber(v, out)) {
    report(text(EngineMessage::NonNumericBound));
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Blocks. A handler whose own evaluation failed returns at once: the error
// was either handled by a TRY, which moved the position (Execute's step then
// lands on ENDTRY), or it ends the frame.

void FrameRunner::runRange(size_t from, size_t to) {
  moveTo(from);
  while (at() >= from && at() < to && !halted()) execute();
}

void FrameRunner::runIf(size_t p) {
  const auto& parts = std::get<compiler::IfParts>(program_.parts[p]);
  size_t f = target(p, parts.endIf);
  bool yes = false;
  if (!truth(*prepared(p).expression, yes)) return;
  if (yes) {
    size_t end = f;
    if (parts.nextElseIf > 0) end = std::min(end, target(p, parts.nextElseIf));
    if (parts.elsePart > 0) end = std::min(end, target(p, parts.elsePart));
    runRange(p + 1, end);
  } else if (parts.nextElseIf > 0) {
    moveTo(target(p, parts.nextElseIf));  // itself an IFB handler, ending the chain
    execute();
  } else if (parts.elsePart > 0) {
    runRange(target(p, parts.elsePart) + 1, f);
  }
  finishBlock(f);
}

void FrameRunner::runSelect(size_t p) {
  const auto& parts = std::get<compiler::SelectParts>(program_.parts[p]);
  size_t selend = target(p, parts.selend);
  Value selector;
  if (!evaluate(shared_.cache.get(parts.selector), selector)) return;
  const OperatorOptions options = operatorOptions();
  size_t chosen = 0;
  bool found = false;
  for (const compiler::CaseEntry& entry : parts.cases) {
    for (TextView raw : splitAtTopLevel(entry.list, u',')) {
      TextView item = trim(raw);
      if (item.empty()) continue;
      bool match = false;
      if (equalsIgnoreAsciiCase(item, u"EMPTY")) {
        match = selector.isEmpty();
      } else {
        Value candidate, same;
        if (!evaluate(shared_.cache.get(item), candidate)) return;
        // A comparison that cannot be made is no match.
        bool equal = false;
        match = compareValues(BinaryOp::Equal, selector, candidate, false, false, options, same) &&
                toTruth(same, equal) && equal;
      }
      if (match) {
        chosen = target(p, entry.offset);
        found = true;
        break;
      }
    }
    if (found) break;
  }
  if (!found) chosen = parts.defaultPart > 0 ? target(p, parts.defaultPart) : selend;
  // No fall-through: the branch ends at the next CASE, DEFAULT or SELEND.
  size_t end = selend;
  for (const compiler::CaseEntry& entry : parts.cases)
    if (target(p, entry.offset) > chosen) end = std::min(end, target(p, entry.offset));
  if (parts.defaultPart > 0 && target(p, parts.defaultPart) > chosen)
    end = std::min(end, target(p, parts.defaultPart));
  if (chosen < selend) runRange(chosen + 1, end);
  finishBlock(selend);
}

FrameRunner::LoopPass FrameRunner::loopBody(size_t p, size_t closer, size_t first) {
  if (!poll()) return LoopPass::Leave;
  moveTo(first);
  for (;;) {
    // A handled error moved the position out of the loop: leave without
    // taking a BREAK or CONTINUE meant for an enclosing loop.
    if (at() > closer || at() <= p) return LoopPass::Leave;
    if (breakCount_ > 0 || frame_.abortFlag || shared_.abort.load(std::memory_order_relaxed)) return LoopPass::Leave;
    if (at() < closer && continueCount_ == 0) {
      execute();
      continue;
    }
    if (continueCount_ > 0) {
      --continueCount_;
      closeBlocks(p);
      return continueCount_ > 0 ? LoopPass::Leave : LoopPass::Continued;
    }
    return LoopPass::Next;
  }
}

void FrameRunner::afterLoop(size_t p, size_t closer) {
  if (breakCount_ > 0 && at() > p && at() <= closer) {
    --breakCount_;
    closeBlocks(p);
  }
  finishBlock(closer);
}

void FrameRunner::closeBlocks(size_t p) {
  while (!tries_.empty() && tries_.back().tryAt > p) {
    if (tries_.back().except) --frame_.tryDepth;
    tries_.pop_back();
  }
  dropWiths(p);
}

void FrameRunner::dropWiths(size_t after) {
  if (withs_.empty() || withs_.back().at <= after) return;
  while (!withs_.empty() && withs_.back().at > after) withs_.pop_back();
  frame_.withTarget = withs_.empty() ? Value() : withs_.back().target;
}

bool FrameRunner::readLoopNumber(AssignTarget& variable, double& out) {
  Value v;
  if (!readTarget(variable, v)) return false;
  if (!toNumber(v, out)) {
    report(conversionMessage(v, Kind::Double));
    return false;
  }
  return true;
}

void FrameRunner::runForCount(size_t p) {
  const auto& parts = std::get<compiler::ForCountParts>(program_.parts[p]);
  size_t n = target(p, parts.next);
  AssignTarget& variable = *prepared(p).target;
  double start = 0, end = 0, step = 1;
  if (!bound(parts.start, start)) return;
  if (!assignTo(variable, Value::number(start))) return;
  if (!bound(parts.end, end)) return;
  if (!trim(parts.step).empty() && !bound(parts.step, step)) return;
  if (step == 0) {
    report(text(EngineMessage::StepZero));
    return;
  }
  double current = 0;
  if (!readLoopNumber(variable, current)) return;
  for (;;) {
    if (step > 0 ? current > end : current < end) break;
    if (loopBody(p, n, p + 1) == LoopPass::Leave) return afterLoop(p, n);
    // The body may have changed the variable: the step goes on from there.
    moveTo(p);
    if (!readLoopNumber(variable, current)) return;
    current += step;
    if (!assignTo(variable, Value::number(current))) return;
  }
  moveTo(n);
  afterLoop(p, n);
}

void FrameRunner::runForIn(size_t p) {
  const auto& parts = std::get<compiler::ForInParts>(program_.parts[p]);
  size_t n = target(p, parts.next);
  AssignTarget& variable = *prepared(p).target;
  std::vector<Value> items;
  if (!collectItems(parts.collection, items)) return;
  for (size_t next = 0;; ++next) {
    moveTo(p);
    if (next >= items.size()) {
      assignTo(variable, Value());
      break;
    }
    if (!assignTo(variable, items[next])) return;
    if (loopBody(p, n, p + 1) == LoopPass::Leave) return afterLoop(p, n);
  }
  moveTo(n);
  afterLoop(p, n);
}

void FrameRunner::runWhile(size_t p) {
  const auto& parts = std::get<compiler::WhileParts>(program_.parts[p]);
  size_t w = target(p, parts.wend);
  const Expression& condition = *prepared(p).expression;
  for (;;) {
    moveTo(p);
    bool yes = false;
    if (!truth(condition, yes)) return;
    if (!yes) break;
    if (loopBody(p, w, p + 1) == LoopPass::Leave) return afterLoop(p, w);
  }
  moveTo(w);
  afterLoop(p, w);
}

void FrameRunner::runRepeat(size_t p) {
  const auto& parts = std::get<compiler::RepeatParts>(program_.parts[p]);
  size_t u = target(p, parts.until);
  const Expression& condition = *prepared(p).expression;
  for (;;) {
    LoopPass pass = loopBody(p, u, p + 1);
    if (pass == LoopPass::Leave) return afterLoop(p, u);
    if (pass == LoopPass::Continued) continue;  // back to the body without testing UNTIL
    moveTo(u);
    bool done = false;
    if (!truth(condition, done)) return;
    if (done) break;
  }
  afterLoop(p, u);
}

// ---------------------------------------------------------------------------
// BREAK and CONTINUE

void FrameRunner::breakOrContinue(size_t pc, bool isBreak) {
  const auto& parts = std::get<compiler::LoopLeaveParts>(program_.parts[pc]);
  if (!parts.readable) {
    report(text(EngineMessage::Analysis, conversionMessage(Value::text(parts.written), Kind::Integer)), false, false);
    return;
  }
  const int64_t count = parts.count;
  if (count <= 0) return;
  // Only loops that still hold the position count: one a handled error
  // jumped out of is being left already.
  size_t here = at();
  std::vector<size_t> around;
  for (size_t loop : loops_) {
    size_t closer = loopCloser(loop);
    if (loop < here && here < closer) around.push_back(loop);
  }
  if (count > static_cast<int64_t>(around.size())) {
    report(text(EngineMessage::LoopCountTooLarge, isBreak ? u"BREAK" : u"CONTINUE",
                parts.written.empty() ? u"1" : TextView(parts.written)));
    return;
  }
  size_t outer = around[around.size() - static_cast<size_t>(count)];
  if (!runFinallyParts(outer)) return;
  moveTo(here);
  (isBreak ? breakCount_ : continueCount_) = count;
}

size_t FrameRunner::loopCloser(size_t loop) const {
  const auto& parts = program_.parts[loop];
  if (auto* f = std::get_if<compiler::ForCountParts>(&parts)) return target(loop, f->next);
  if (auto* f = std::get_if<compiler::ForInParts>(&parts)) return target(loop, f->next);
  if (auto* w = std::get_if<compiler::WhileParts>(&parts)) return target(loop, w->wend);
  if (auto* r = std::get_if<compiler::RepeatParts>(&parts)) return target(loop, r->until);
  return loop;
}

}  // namespace vorn::engine
