// Execute and the block handlers. Each handler runs its body through Execute
// while the position stays inside the body; a jump out of nested blocks (a
// TRY handling an error, a BREAK n) moves the position past the outer block,
// and every handler in between sees it out of range and returns.
#include "engine/frame_runner.h"
#include "compiler/dll_declaration.h"
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include "compiler/compile_error.h"
#include "compiler/statement_text.h"
#include "source/script_scanner.h"
#include "platform/clock.h"
#include "platform/stack_bounds.h"
#include "values/convert.h"
#include "values/declarations.h"
#include "values/declare.h"
#include "values/messages.h"
#include "values/quick_numbers.h"
#include "values/expression_messages.h"
#include "values/memory_errors.h"
#include "values/reference.h"
#include "values/variable_store.h"

namespace vorn::engine {

using compiler::StatementKind;

namespace {

constexpr uint64_t kPumpIntervalMs = 10;
constexpr unsigned kPollsPerClockRead = 16;
constexpr unsigned kPauseStepMs = 50;

size_t target(size_t from, int offset) { return from + static_cast<size_t>(offset); }

Text decimalText(uint64_t n) {
  std::string digits = std::to_string(n);
  return Text(digits.begin(), digits.end());
}

}  // namespace

RunShared::RunShared(const RunContext& context, RunShared* parent)
    : run(context),
      abort(parent ? parent->abort : ownAbort),
      runState(context.runState, comError),
      control(runControl()),
      optFinally(context.options && context.options->optFinally),
      lastPump(0),  // the first statement pumps: a run started while paused waits at once
      prepared(context.program.size()),
      threads(parent ? parent->threads : nullptr) {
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
    case StatementKind::Dim: declareDim(statement); break;
    case StatementKind::HashTbl: declareHashTables(statement); break;
    case StatementKind::Break: breakOrContinue(pc, true); break;
    case StatementKind::Continue: breakOrContinue(pc, false); break;
    case StatementKind::Exit:
      unwind();
      frame_.abortFlag = true;
      break;
    case StatementKind::ExitExit: exitExit(statement); break;
    case StatementKind::Call: calls_.callInclude(statement, context_); break;  // CALL of an included file
    case StatementKind::Thread: startThread(statement, nullptr); break;
    case StatementKind::DefDll: redeclareDll(statement); break;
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

// A DEF_DLL met while running replaces the declaration the call reads, so
// a script can declare a function again with other types.
void FrameRunner::redeclareDll(TextView statement) {
  TextView operand = trim(statement);
  if (operand.size() >= 8 && asciiUpper(operand.substr(0, 8)) == u"DEF_DLL ") operand = trim(operand.substr(8));
  Text qualified = frame_.moduleName.empty() ? Text(operand) : frame_.moduleName + u"." + Text(operand);
  std::lock_guard guard(run_.globals.dllLock());
  compiler::registerDllFunction(run_.globals, qualified, true);
}

// ---------------------------------------------------------------------------
// Plain statements

std::unique_ptr<AssignTarget> FrameRunner::makeTarget(TextView reference) {
  reference = trim(reference);
  ReferenceParts parts;
  bool readable = splitReference(reference, parts);
  TextView base = readable ? trim(parts.base) : reference;
  auto t = std::make_unique<AssignTarget>(base);
  t->name = Text(base);
  t->reference = Text(reference);
  t->indexed = readable && parts.indexed;
  t->member = base.find(u'.') != TextView::npos;
  if (readable)
    for (TextView index : parts.indices) t->indices.push_back(&shared_.cache.get(index));
  // Characters no variable name holds: writing would make a junk variable.
  t->unreadable = !readable || base.empty() || base.find_first_of(u" ,+-*/=<>()!?[]\"") != TextView::npos;
  return t;
}

PreparedStatement& FrameRunner::prepare(size_t pc) {
  std::unique_ptr<PreparedStatement>& slot = shared_.prepared[pc];
  auto p = std::make_unique<PreparedStatement>();
  const auto& parts = program_.parts[pc];
  switch (program_.kinds[pc]) {
    case StatementKind::If: p->expression = &shared_.cache.get(std::get<compiler::IfParts>(parts).condition); break;
    case StatementKind::While:
      p->expression = &shared_.cache.get(std::get<compiler::WhileParts>(parts).condition);
      break;
    case StatementKind::Repeat:
      p->expression = &shared_.cache.get(std::get<compiler::RepeatParts>(parts).condition);
      break;
    case StatementKind::ForCount: p->target = makeTarget(std::get<compiler::ForCountParts>(parts).variable); break;
    case StatementKind::ForIn: p->target = makeTarget(std::get<compiler::ForInParts>(parts).variable); break;
    default:
      if (auto* a = std::get_if<compiler::AssignmentParts>(&parts)) prepareAssignment(*a, *p);
      else if (!trim(program_.statements[pc]).empty()) p->expression = &shared_.cache.get(program_.statements[pc]);
      break;
  }
  slot = std::move(p);
  return *slot;
}

void FrameRunner::prepareAssignment(const compiler::AssignmentParts& a, PreparedStatement& p) {
  p.expression = &shared_.cache.get(a.value);
  p.target = makeTarget(a.target);
  p.threadStart = trim(a.value).starts_with(u"THREAD ");
  p.quickLocal = !p.threadStart && p.expression->simple && !p.target->indexed && p.target->indices.empty() &&
                 !p.target->member && !p.target->unreadable;
  // `S = S + x`: S grows in place while it holds a text.
  const AssignTarget& t = *p.target;
  const Expression& e = *p.expression;
  if (t.indexed || t.member || t.unreadable || !e.root || e.root->kind != NodeKind::Chain || e.leftover ||
      e.hasIndexSuffix || e.tooDeep)
    return;
  auto& chain = static_cast<const ChainNode&>(*e.root);
  if (chain.malformed || chain.steps.size() != 1 || chain.steps[0].op != BinaryOp::Add || !chain.first ||
      chain.first->kind != NodeKind::Name || chain.first->malformed)
    return;
  auto& left = static_cast<const NameNode&>(*chain.first);
  if (left.site.indexed || !equalsIgnoreAsciiCase(left.site.name, t.name)) return;
  size_t plus = a.value.find(u'+');
  if (plus == Text::npos) return;
  p.tail = &shared_.cache.get(TextView(a.value).substr(plus + 1));
}

const Value* FrameRunner::localScalar(AssignTarget& t) {
  int32_t slot = frame_.findSlot(t.site.symbol, t.site.localSlot);
  if (slot < 0 || frame_.variable(slot).isArray) return nullptr;
  return &frame_.variable(slot).value;
}

bool FrameRunner::readTarget(AssignTarget& t, Value& out) {
  if (const Value* local = localScalar(t)) {
    out = *local;
    return true;
  }
  Status status = Status::ok();
  Lookup found = readVariable(frame_, run_.globals, t.site, t.name, t.reference, {}, out, status);
  if (found == Lookup::NotFound) out = Value();
  if (status.hasMessage()) {
    report(status.message());
    return false;
  }
  return status.isOk();
}

bool FrameRunner::memberIsModule(const AssignTarget& t) const {
  TextView with = frame_.withTarget.isText() ? TextView(frame_.withTarget.textPayload()) : TextView();
  return namesModuleMember(t.name, !frame_.moduleName.empty(), frame_.withTarget.isText() ? &with : nullptr,
                           [&](TextView m) { return calls_.isModuleName(m); });
}

bool FrameRunner::assignTo(AssignTarget& t, const Value& v) {
  if (t.unreadable) {
    report(text(EngineMessage::BadReference, t.reference));
    return false;
  }
  if (t.member && !memberIsModule(t)) {
    report(expressionMessage(ExpressionMessage::MembersUnavailable, japanese(), t.reference));
    return false;
  }
  if (t.indices.empty() && !t.indexed) {
    // The common case, a local scalar, without the store's general path.
    int32_t slot = frame_.findSlot(t.site.symbol, t.site.localSlot);
    if (slot >= 0 && !frame_.variable(slot).isArray && !frame_.abortFlag) {
      frame_.variable(slot).value = v;
      return true;
    }
    return assignIndexed(t, v, {});
  }
  constexpr size_t kInline = 4;
  Value inlineIndices[kInline];
  std::vector<Value> heapIndices;
  Value* indices = inlineIndices;
  if (t.indices.size() > kInline) {
    heapIndices.resize(t.indices.size());
    indices = heapIndices.data();
  }
  for (size_t i = 0; i < t.indices.size(); ++i)
    if (!evaluate(*t.indices[i], indices[i])) return false;
  return assignIndexed(t, v, Indices(indices, t.indices.size()));
}

bool FrameRunner::assignIndexed(AssignTarget& t, const Value& v, Indices indices) {
  Status status = assignVariable(frame_, run_.globals, t.site, t.name, t.reference, indices, v,
                                 AssignOptions{t.indexed, false});
  if (status.hasMessage()) {
    report(status.message());
    return false;
  }
  return status.isOk();
}

bool FrameRunner::holdsText(AssignTarget& t) {
  if (const Value* local = localScalar(t)) return local->isText();
  Value current;
  Status status = Status::ok();
  return readVariable(frame_, run_.globals, t.site, t.name, t.reference, {}, current, status) == Lookup::Found &&
         status.isOk() && current.isText();
}

// X = simple expression with X a local scalar, the most frequent statement
// in loops and function bodies: its quick value goes straight into X. The
// quick path calls nothing and cannot fail, stop or change the frame, so
// the general path's checks after the evaluation have nothing to find.
bool FrameRunner::quickAssign(AssignTarget& t, const Expression& e) {
  int32_t slot = frame_.findSlot(t.site.symbol, t.site.localSlot);
  if (slot < 0 || frame_.variable(slot).isArray) return false;
  frame_.byteStringFlag = false;  // as evaluate() starts
  return quickEvaluate(e, frame_, context_.options.roundValue, frame_.variable(slot).value);
}

void FrameRunner::plainStatement(size_t pc) {
  PreparedStatement& p = prepared(pc);
  if (!p.target) {
    Value ignored;
    if (p.expression) (void)evaluate(*p.expression, ignored);
    return;
  }
  AssignTarget& t = *p.target;
  if (p.quickLocal && quickAssign(t, *p.expression)) return;
  if (p.threadStart) return startThread(trim(std::get<compiler::AssignmentParts>(program_.parts[pc]).value).substr(7), &t);
  if (p.tail && holdsText(t)) {
    {
      Value tail;
      if (!evaluate(*p.tail, tail)) return;
      if (tail.isText() && appendToText(frame_, run_.globals, t.site, t.name, tail.textPayload()) == Lookup::Found)
        return;
      Value sum;
      if (!readTarget(t, sum)) return;
      if (!applyArithmetic(BinaryOp::Add, sum, tail, operatorOptions())) {
        report(expressionMessage(ExpressionMessage::EvaluationFailed, japanese(), {}));
        return;
      }
      assignTo(t, sum);
      return;
    }
  }
  Value v;
  if (!evaluate(*p.expression, v)) return;
  assignTo(t, v);
}

void FrameRunner::print(size_t pc) {
  PreparedStatement& p = prepared(pc);
  Value v;
  if (p.expression && !evaluate(*p.expression, v)) return;
  Text line;
  if (v.isEmpty()) {
  } else if (v.isNull()) {
    line = u"NULL";
  } else if (v.is(Kind::Error)) {
    line = u"ERROR";
  } else if (v.isObject()) {
    line = v.isNothing() ? Text(u"NOTHING") : decimalText(reinterpret_cast<uintptr_t>(v.objectPayload()));
  } else if (!toText(v, line)) {
    report(conversionMessage(v, Kind::UStr));
    return;
  }
  run_.output.printLine(line);
}

void FrameRunner::exitExit(TextView statement) {
  if (!trim(statement).empty()) {
    Value v;
    Text written;
    if (evaluate(shared_.cache.get(statement), v) && toText(v, written)) {
      Text upper = asciiUpper(trim(written));
      double n = 0;
      int64_t whole = 0;
      if (upper == u"TRUE") shared_.outcome.exitCode = 1;
      else if (upper == u"FALSE") shared_.outcome.exitCode = 0;
      else if (toNumber(Value::text(written), n) && truncateToInt64(n, whole))
        shared_.outcome.exitCode = static_cast<int>(whole);
    }
  }
  exitScript();
  frame_.abortFlag = true;
}

void FrameRunner::exitScript() {
  if (shared_.optFinally) unwind();
  shared_.exitRequested = true;
  shared_.outcome.scriptExit = true;
}

void FrameRunner::declareDim(TextView statement) {
  TextView operand = trim(statement);
  // An array with initial values is taken whole: its commas separate values.
  size_t equals = findOutsideQuotes(operand, u"=", 1);
  bool whole = equals != compiler::kNone && operand.find(u'[', 1) != TextView::npos;
  std::vector<TextView> items = whole ? std::vector<TextView>{operand} : splitAtTopLevel(operand, u',');
  for (TextView raw : items) {
    TextView item = trim(raw);
    if (item.empty()) continue;
    size_t eq = findAtTopLevel(item, u'=', 1);
    TextView left = trim(item.substr(0, eq == compiler::kNone ? item.size() : eq));
    bool hasValues = eq != compiler::kNone;
    TextView values = hasValues ? trim(item.substr(eq + 1)) : TextView();
    ReferenceParts parts;
    if (!splitReference(left, parts) || trim(parts.base).empty()) {
      report(messageText(Message::BadBounds, japanese(), {}));
      return;
    }
    TextView name = trim(parts.base);
    bool hasBounds = left.find(u'[') != TextView::npos;
    std::vector<TextView> valueTexts;
    if (hasValues) valueTexts = splitAtTopLevel(values, u',');
    int32_t slot = -1;
    if (hasBounds) {
      std::vector<int64_t> bounds;
      bool firstOmitted = false;
      for (size_t i = 0; i < parts.indices.size(); ++i) {
        TextView boundText = trim(parts.indices[i]);
        if (boundText.empty() && i == 0) {
          firstOmitted = true;
          bounds.push_back(0);
          continue;
        }
        Value v;
        int64_t bound = 0;
        if (boundText.empty()) {
          report(messageText(Message::BadBounds, japanese(), {}));
          return;
        }
        if (!evaluate(shared_.cache.get(boundText), v)) return;
        if (!toIndex(v, bound)) {
          report(messageText(Message::BadBounds, japanese(), {}));
          return;
        }
        bounds.push_back(bound);
      }
      if (firstOmitted) {
        std::vector<int64_t> later(bounds.begin() + 1, bounds.end());
        if (!hasValues ||
            !omittedFirstBound(static_cast<int64_t>(valueTexts.size()), later, bounds[0])) {
          report(messageText(Message::BadBounds, japanese(), {}));
          return;
        }
      }
      Status status = declareVariable(frame_, intern(name), std::span<const int64_t>(bounds), &slot);
      if (status.hasMessage()) {
        report(status.message());
        return;
      }
      for (size_t i = 0; i < valueTexts.size(); ++i) {
        Value v;
        TextView valueText = trim(valueTexts[i]);
        if (!valueText.empty() && !evaluate(shared_.cache.get(valueText), v)) return;
        Status written = writeSequential(frame_.variable(slot), i, v);
        if (written.hasMessage()) {
          report(written.message());
          return;
        }
      }
      continue;
    }
    Status status = declareVariable(frame_, intern(name), std::span<const int64_t>(), &slot);
    if (status.hasMessage()) {
      report(status.message());
      return;
    }
    if (!hasValues) continue;
    Value v;
    if (!evaluate(shared_.cache.get(values), v)) return;
    Status written = writeElement(frame_.variable(slot), name, {}, v);
    if (written.hasMessage()) {
      report(written.message());
      return;
    }
  }
}

void FrameRunner::declareHashTables(TextView statement) {
  for (TextView raw : splitAtTopLevel(trim(statement), u',')) {
    TextView item = trim(raw);
    if (item.empty()) continue;
    size_t equals = findOutsideQuotes(item, u"=");
    TextView name = trim(item.substr(0, equals == compiler::kNone ? item.size() : equals));
    int64_t options = 0;
    TextView optionText;
    if (equals != compiler::kNone) {
      optionText = trim(item.substr(equals + 1));
      Value v;
      if (!evaluate(shared_.cache.get(optionText), v)) return;
      if (!toIndex(v, options)) {
        report(messageText(Message::SpecifiedWrong, japanese(), optionText));
        return;
      }
    }
    int32_t position = -1;
    Text error = declareHashTable(frame_, name, options, optionText, position);
    if (!error.empty()) {
      report(error);
      return;
    }
  }
}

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

void FrameRunner::notAvailable(size_t pc) {
  // Statements this executor cannot run yet stop the run rather than being
  // skipped into wrong results.
  TextView source = trim(program_.origins[pc].text);
  size_t space = source.find_first_of(u" \t(");
  Text word = asciiUpper(source.substr(0, space == TextView::npos ? source.size() : space));
  report(text(EngineMessage::NotAvailable, word));
}

// ---------------------------------------------------------------------------
// Conditions and bounds

OperatorOptions FrameRunner::operatorOptions() const {
  const EvalOptions& o = context_.options;
  return OperatorOptions{o.controlWord, o.roundValue, o.sameStr, o.specialChar, frame_.byteStringFlag};
}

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

namespace {

Value selectForm(Value v) {
  if (v.isNothing()) return Value::text(Text(u"\u0001__NOTHING__"));
  return v;
}

}  // namespace

void FrameRunner::runSelect(size_t p) {
  const auto& parts = std::get<compiler::SelectParts>(program_.parts[p]);
  size_t selend = target(p, parts.selend);
  Value selector;
  if (!evaluate(shared_.cache.get(parts.selector), selector)) return;
  selector = selectForm(std::move(selector));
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
        candidate = selectForm(std::move(candidate));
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

namespace {

// The statement's number: optional sign and decimal digits.
bool parseCount(TextView text, int64_t& out) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  if (i == text.size() || text.size() - i > 9) return false;
  int64_t n = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    n = n * 10 + (text[i] - u'0');
  }
  out = negative ? -n : n;
  return true;
}

}  // namespace

void FrameRunner::breakOrContinue(size_t pc, bool isBreak) {
  TextView written = trim(program_.statements[pc]);
  int64_t count = 1;
  if (!written.empty() && !parseCount(written, count)) {
    report(text(EngineMessage::Analysis, conversionMessage(Value::text(Text(written)), Kind::Integer)), false, false);
    return;
  }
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
    report(text(EngineMessage::LoopCountTooLarge, isBreak ? u"BREAK" : u"CONTINUE", written.empty() ? u"1" : written));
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
