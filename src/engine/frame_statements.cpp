// Plain statements, prepared at their first run: assignment (its target
// parsed once, `S = S + x` in place, a simple right side's quick value
// straight into a local), a call as a statement, PRINT and EXITEXIT.
#include "engine/com_members.h"
#include "engine/frame_runner.h"
#include "source/script_scanner.h"
#include "engine/function_lookup.h"
#include <algorithm>
#include "values/convert.h"
#include "values/number_text.h"
#include "values/expression_messages.h"
#include "values/quick_numbers.h"
#include "values/reference.h"
#include "values/variable_store.h"

namespace vorn::engine {

using compiler::StatementKind;

// Parses an assignment or loop-variable reference once. It records the base name, whether the
// reference is indexed, each index expression (parsed through the shared cache), and whether
// writing would need the COM layer. For example, "A[i+1]" gives base "A" and one index "i+1". A
// base such as "x y" is flagged unreadable, and assignTo then reports BadReference instead of
// writing.
std::unique_ptr<AssignTarget> FrameRunner::makeTarget(TextView reference) {
  reference = trim(reference);
  ReferenceParts parts;
  bool readable = splitReference(reference, parts);
  // When splitReference fails, the whole trimmed text serves as the base.
  TextView base = readable ? trim(parts.base) : reference;
  auto t = std::make_unique<AssignTarget>(base);
  t->name = Text(base);
  t->reference = Text(reference);
  t->indexed = readable && parts.indexed;
  // Any period in the base sets member, including module-qualified names; assignTo later separates
  // those out with memberIsModule.
  t->member = base.find(u'.') != TextView::npos;
  if (readable)
    for (TextView index : parts.indices) t->indices.push_back(&shared_.cache.get(index));
  // Characters no variable name holds: writing would make a junk variable.
  t->unreadable = !readable || base.empty() || base.find_first_of(u" ,+-*/=<>()!?[]\"") != TextView::npos;
  // obj.p(i) = v, obj.a[1].b = v: a COM property, which the COM layer reads.
  if (t->unreadable && findAtTopLevel(reference, u'.') != TextView::npos) {
    // The COM layer gets the whole reference text, so the parts the split could not read do not
    // matter here.
    t->member = true;
    t->unreadable = false;
  }
  return t;
}

// Builds the prepared form of statement pc and stores it in its slot, replacing whatever was
// there. If, While and Repeat keep their parsed condition, and the two For forms keep their loop
// variable's target. Other statements, when not blank, are parsed whole as one expression. A blank
// statement gets neither, so plainStatement does nothing for it.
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
      // A statement whose parts hold an AssignmentParts is prepared as an assignment.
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
  // A non-empty threadCall marks an assignment whose right side starts a thread, handled by
  // startThread instead of evaluation.
  p.threadStart = !a.threadCall.empty();
  // The quick path applies only to a simple expression stored into a plain scalar name: no
  // indices, no member and no unreadable target.
  p.quickLocal = !p.threadStart && p.expression->simple && !p.target->indexed && p.target->indices.empty() &&
                 !p.target->member && !p.target->unreadable;
  // `S = S + x`: S grows in place while it holds a text.
  const AssignTarget& t = *p.target;
  const Expression& e = *p.expression;
  // The in-place append needs the value to parse as exactly one Add step whose first operand is a
  // plain name equal to the target, ignoring ASCII case. So "s = S + x" qualifies, while "S = T +
  // x" and an indexed left operand do not.
  if (t.indexed || t.member || t.unreadable || !e.root || e.root->kind != NodeKind::Chain || e.leftover ||
      e.hasIndexSuffix || e.tooDeep)
    return;
  auto& chain = static_cast<const ChainNode&>(*e.root);
  if (chain.malformed || chain.steps.size() != 1 || chain.steps[0].op != BinaryOp::Add || !chain.first ||
      chain.first->kind != NodeKind::Name || chain.first->malformed)
    return;
  auto& left = static_cast<const NameNode&>(*chain.first);
  if (left.site.indexed || !equalsIgnoreAsciiCase(left.site.name, t.name)) return;
  // The tail is the value text after its first '+'. Since the first operand is a plain name, for
  // "S + x" that is " x".
  size_t plus = a.value.find(u'+');
  if (plus == Text::npos) return;
  p.tail = &shared_.cache.get(TextView(a.value).substr(plus + 1));
}

// The result points at the local's value only when the frame has a non-array slot for the site.
// Otherwise it is null, so callers take the store's general path.
const Value* FrameRunner::localScalar(AssignTarget& t) {
  int32_t slot = frame_.findSlot(t.site.symbol, t.site.localSlot);
  if (slot < 0 || frame_.variable(slot).isArray) return nullptr;
  return &frame_.variable(slot).value;
}

// A missing variable reads as a default Value. A status message is reported and gives false;
// otherwise the result is whether the status is ok.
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
  return isModuleMember(run_.modules, t.name, frame_);
}

// The checks run in order. An unreadable target is reported, a non-module member goes to COM
// putMember, a scalar name tries the local slot first, and an indexed target evaluates its indices
// and then goes through assignVariable.
bool FrameRunner::assignTo(AssignTarget& t, const Value& v) {
  if (t.unreadable) {
    report(text(EngineMessage::BadReference, t.reference));
    return false;
  }
  if (t.member && !memberIsModule(t)) {
    EngineMemberHost host(context_, frame_, run_.globals);
    Text error;
    return memberDone(builtins::com::putMember(t.reference, v, host, error), error, context_);
  }
  if (t.indices.empty() && !t.indexed) {
    // The common case, a local scalar, without the store's general path.
    int32_t slot = frame_.findSlot(t.site.symbol, t.site.localSlot);
    // While the frame's abort flag is set, the write goes through assignIndexed instead of
    // straight into the slot.
    if (slot >= 0 && !frame_.variable(slot).isArray && !frame_.abortFlag) {
      frame_.variable(slot).value = v;
      return true;
    }
    return assignIndexed(t, v, {});
  }
  // Up to four index values stay in a stack array, and more go to a heap vector: A[1][2][3][4][5]
  // uses five heap values. Any index that fails to evaluate stops the assignment before anything
  // is written.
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

// Read errors give false here without a report, so the statement falls back to the general
// evaluate-and-assign path.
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

// With no target, the statement's expression is evaluated only for its effects and the value is
// dropped. With a target, the order is: quick local assignment, thread start, in-place append
// while the target holds a text, and otherwise full evaluation followed by assignTo.
void FrameRunner::plainStatement(size_t pc) {
  PreparedStatement& p = prepared(pc);
  if (!p.target) {
    Value ignored;
    if (p.expression) (void)evaluate(*p.expression, ignored);
    return;
  }
  AssignTarget& t = *p.target;
  if (p.quickLocal && quickAssign(t, *p.expression)) return;
  if (p.threadStart) return startThread(std::get<compiler::AssignmentParts>(program_.parts[pc]).threadCall, &t);
  // The tail is evaluated once. A text tail is appended where the variable is stored. Otherwise,
  // with S = "a" and a tail of 5, S is read, Add is applied to both, and the sum is assigned.
  if (p.tail && holdsText(t)) {
    Value tail;
    if (!evaluate(*p.tail, tail)) return;
    if (tail.isText() && appendToText(frame_, run_.globals, t.site, t.name, tail.textPayload()) == Lookup::Found)
      return;
    Value sum;
    if (!readTarget(t, sum)) return;
    // A failed addition is reported as EvaluationFailed, and the target keeps its old value.
    if (!applyArithmetic(BinaryOp::Add, sum, tail, operatorOptions())) {
      report(expressionMessage(ExpressionMessage::EvaluationFailed, japanese(), {}));
      return;
    }
    assignTo(t, sum);
    return;
  }
  Value v;
  if (!evaluate(*p.expression, v)) return;
  assignTo(t, v);
}

// A failed evaluation prints nothing. Empty prints an empty line, Null prints "NULL", an error
// prints "ERROR", and Nothing prints "NOTHING". Any other object prints its identity number, and
// every other value its text. A value with no text form is reported and not printed.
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
    // An object prints as its number, the one VARTYPE(n, VAR_DISPATCH) takes back.
    line = v.isNothing() ? Text(u"NOTHING") : formatInteger(static_cast<int64_t>(v.objectPayload()->identity()));
  } else if (!toText(v, line)) {
    report(conversionMessage(v, Kind::UStr));
    return;
  }
  run_.output.printLine(line);
}

// The optional argument sets the exit code. Trimmed and compared in upper case, TRUE gives 1 and
// FALSE gives 0, and a numeric text such as "2" gives 2. A value that fails to evaluate or convert
// leaves the code as it was. The script exits in every case.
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
  // The abort flag stops the current frame after exitScript has marked the whole run as exiting.
  frame_.abortFlag = true;
}

void FrameRunner::exitScript() {
  // When optFinally is set, unwind runs before the exit flags are set.
  if (shared_.optFinally) unwind();
  shared_.exitRequested = true;
  shared_.outcome.scriptExit = true;
}

OperatorOptions FrameRunner::operatorOptions() const {
  const EvalOptions& o = context_.options;
  // The frame's current byteStringFlag travels with the evaluation options, so arithmetic here
  // sees the same mode the last evaluation set.
  return OperatorOptions{o.controlWord, o.roundValue, o.sameStr, o.specialChar, frame_.byteStringFlag};
}

}  // namespace vorn::engine
