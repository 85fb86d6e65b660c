// The walk of the check before a run: every registered function in order,
// its parameter list, then statement by statement by kind.
#include "compiler/static_check.h"
#include <exception>
#include "compiler/statement_text.h"
#include "compiler/static_checker.h"
#include "values/convert.h"
#include "values/evaluator.h"
#include "values/expression_parser.h"
#include "values/memory_errors.h"
#include "values/store_seams.h"

namespace vorn::compiler {

namespace {

// Seams the evaluator never reaches in check mode, where names, members and
// calls go to the checker instead.
class NoVariables : public VariableSeam {
 public:
  // Reports every name as not found.
  NameRead read(const NameReference&, std::span<const Value>, EvalContext&, Value&) override {
    return NameRead::NotFound;
  }
};
class NoConstants : public ConstantSeam {
 public:
  bool read(const NameReference&, EvalContext&, Value&) override { return false; }
};

// Past this many check-mode evaluations inside each other (an index holding
// an index ...) the check stops with an error instead of exhausting the stack.
constexpr int kMaxCheckNesting = 120;

// Out of memory reads as the run-time message.
Text exceptionText(const std::exception& e) { return escapedErrorText(e); }

}  // namespace

// The returned pointer points into the map and stays valid only until the map changes.
const CheckFrame::Local* CheckFrame::find(TextView name) const {
  auto it = locals_.find(Text(name));
  return it == locals_.end() ? nullptr : &it->second;
}

// Declaring a name again overwrites its earlier entry.
void CheckFrame::declare(TextView name, int dimensions, bool hashTable) {
  locals_[Text(name)] = Local{dimensions, hashTable};
}

// Only references are kept, so `checked` must outlive the checker.
StaticChecker::StaticChecker(const CheckedProgram& checked, Language language)
    : checked_(checked), program_(checked.program), language_(language) {}

std::optional<CompileError> StaticChecker::run() {
  // A compile that stopped early leaves no kinds to walk.
  if (program_.kinds.size() != program_.size() || program_.parts.size() != program_.size()) return std::nullopt;
  const FunctionTable& functions = checked_.tables.functions;
  // One flag per registered function, reset on every run.
  defaultsChecked_.assign(static_cast<size_t>(functions.size()), false);
  // Functions are walked in table order, and the walk stops at the first failure.
  for (int32_t f = 0; f < functions.size() && !stopped(); ++f) checkFunction(f);
  return error_;
}

void StaticChecker::report(TextView message) { failAt(current_, Text(message)); }

// Once an error is stored, later failures are ignored, which keeps the first problem.
void StaticChecker::failAt(size_t statement, Text message) {
  if (stopped()) return;
  error_ = CompileError{std::move(message), locationText(program_, statement, language_), statement};
}

void StaticChecker::fail(CheckMessage id, TextView detail) { failAt(current_, checkMessage(id, language_, detail)); }

// The checker itself serves as the name, call and member seams, so evaluation can re-enter this
// method; nesting_ counts that depth. It returns false when evaluation fails or when any check
// stopped the walk.
bool StaticChecker::evaluateChecked(TextView text, Value& out, bool condition) {
  if (stopped()) return false;
  if (nesting_ >= kMaxCheckNesting) {
    fail(CheckMessage::NestedTooDeeply);
    return false;
  }
  FrameEvalView view(frame_->frame);
  NoVariables variables;
  NoConstants constants;
  NoMembers members;
  EvalContext context{view, variables, constants, *this, members, *this, {}, this, nullptr};
  // The evaluation options are copied from the run options, so the check evaluates the same way
  // the run will.
  context.options.shortCircuit = checked_.options.shortCircuit;
  context.options.roundValue = checked_.options.roundValue;
  context.options.sameStr = checked_.options.sameStr;
  context.options.specialChar = checked_.options.specialChar;
  ++nesting_;
  bool ok = evaluate(*parseExpression(text), context, condition, out);
  --nesting_;
  return ok && !stopped();
}

void StaticChecker::checkExpression(TextView text) {
  Value ignored;
  (void)evaluateChecked(text, ignored);
}

// Fails only when the expression evaluated but its value does not convert to a number; evaluation
// failures are left as they were reported.
void StaticChecker::checkNumeric(TextView text, CheckMessage problem, bool condition) {
  Value value;
  if (!evaluateChecked(text, value, condition)) return;
  double number;
  if (!toNumber(value, number)) fail(problem);
}

Text StaticChecker::moduleOfFunction(TextView name) const {
  // E.g. `MOD.F` gives `MOD` when MOD is in the module table; a name without a dot, or with an
  // unknown prefix, gives empty text.
  size_t dot = name.find(u'.');
  if (dot != TextView::npos && checked_.tables.modules.find(name.substr(0, dot)) >= 0)
    return Text(name.substr(0, dot));
  return Text();
}

void StaticChecker::checkFunction(int32_t function) {
  try {
    walkFunction(function);
  } catch (const std::exception& e) {
    // An exception from the walk is reported as WalkFailed at the statement being checked.
    fail(CheckMessage::WalkFailed, exceptionText(e));
  }
}

void StaticChecker::walkFunction(int32_t function) {
  const FunctionTable& functions = checked_.tables.functions;
  const Text& name = functions.nameAt(function);
  const size_t declaration = functions.record(function).statement;
  // Each function gets a fresh frame, so locals, loop depth and WITH targets never carry over from
  // the previous function.
  frame_ = std::make_unique<CheckFrame>();
  frame_->frame.moduleName = moduleOfFunction(name);
  frame_->declare(u"PARAM_STR", 1);
  frame_->declare(u"RESULT");
  // Set to the declaration so that errors in the parameter list point at the declaration line.
  current_ = declaration;

  // The function ends at the first statement of kind Fend after its declaration.
  size_t end = declaration + 1;
  while (end < program_.size() && program_.kinds[end] != StatementKind::Fend) ++end;
  for (size_t i = declaration; i < end && i < program_.size(); ++i) {
    // A marker inside the function is reported before anything else, with its prefix removed.
    if (isMarker(program_.statements[i])) {
      failAt(i, program_.statements[i].substr(kMarkerPrefix.size()));
      return;
    }
  }
  if (end >= program_.size()) {
    fail(CheckMessage::FendMissing, name);
    return;
  }
  if (!declareParameters(declaration)) return;
  for (size_t i = declaration + 1; i < end && !stopped(); ++i) checkStatement(i);
}

// Declares each parameter as a local, with its dimension count. E.g. `FUNCTION F(A, VAR B[][], C =
// 1)` declares A (0), B (2) and C (0).
bool StaticChecker::declareParameters(size_t declaration) {
  TextView text = program_.statements[declaration];
  size_t open = text.find(u'(');
  // A declaration without `(` has no parameters and always passes.
  if (open == TextView::npos) return true;
  TextView list = trim(text.substr(open + 1));
  if (list.empty() || list.back() != u')') {
    fail(CheckMessage::ParametersNotClosed);
    return false;
  }
  list.remove_suffix(1);
  if (trim(list).empty()) return true;  // FUNCTION F(): no parameters
  // Split at `(`, `,` and `)` outside quotes, as the declaration is read.
  std::vector<TextView> items{list};
  for (char16_t separator : {u'(', u',', u')'}) {
    std::vector<TextView> finer;
    for (TextView item : items)
      for (TextView piece : splitOutsideQuotes(item, separator)) finer.push_back(piece);
    items = std::move(finer);
  }
  for (TextView item : items) {
    TextView parameter = trim(item);
    if (parameter.empty()) {
      fail(CheckMessage::EmptyParameter);
      return false;
    }
    // The check is case-sensitive; it relies on the statement text being upper-cased.
    if (parameter.substr(0, 4) == u"VAR ") parameter = trim(parameter.substr(4));
    size_t equals = findOutsideQuotes(parameter, u"=");
    if (equals != kNone) parameter = trim(parameter.substr(0, equals));
    int dimensions = 0;
    // The dimension count is the number of `[` from the first bracket on, so `B[][]` gives 2.
    size_t bracket = parameter.find(u'[');
    if (bracket != TextView::npos) {
      for (char16_t c : parameter.substr(bracket))
        if (c == u'[') ++dimensions;
      parameter = trim(parameter.substr(0, bracket));
    }
    if (!declareChecked(parameter, dimensions, false, false)) return false;
  }
  return true;
}

void StaticChecker::checkStatement(size_t statement) {
  // Set first so that failures and the evaluator both point at this statement.
  current_ = statement;
  frame_->frame.currentStatement = static_cast<int32_t>(statement);
  const Text& text = program_.statements[statement];
  const StatementParts& parts = program_.parts[statement];
  switch (program_.kinds[statement]) {
    // Loop depth rises at WHILE, FOR and REPEAT and falls at WEND, NEXT and UNTIL; BREAK and
    // CONTINUE are checked against it.
    case StatementKind::If:
      if (auto* p = std::get_if<IfParts>(&parts)) checkNumeric(p->condition, CheckMessage::ConditionNotNumeric, true);
      break;
    case StatementKind::While:
      ++frame_->loopDepth;
      if (auto* p = std::get_if<WhileParts>(&parts)) checkNumeric(p->condition, CheckMessage::ConditionNotNumeric, true);
      break;
    case StatementKind::Until:
      --frame_->loopDepth;
      // UNTIL stores no parts, so its condition is checked from the statement text.
      checkNumeric(text, CheckMessage::ConditionNotNumeric, true);
      break;
    case StatementKind::Select:
      if (auto* p = std::get_if<SelectParts>(&parts)) checkExpression(p->selector);
      break;
    case StatementKind::Case:
      for (const Text& item : splitArguments(text)) {
        if (stopped()) break;
        checkExpression(item);
      }
      break;
    case StatementKind::ForCount:
      ++frame_->loopDepth;
      if (auto* p = std::get_if<ForCountParts>(&parts)) {
        checkNumeric(p->start, CheckMessage::ForStartNotNumeric);
        checkNumeric(p->end, CheckMessage::ForEndNotNumeric);
        checkNumeric(p->step, CheckMessage::ForStepNotNumeric);
        // The target is checked only if start, end and step raised no problem.
        if (!stopped()) checkAssignmentTarget(p->variable, p->start);
      }
      break;
    case StatementKind::ForIn:
      ++frame_->loopDepth;
      if (auto* p = std::get_if<ForInParts>(&parts)) {
        checkAssignmentTarget(p->variable, p->collection);
        checkExpression(p->collection);
      }
      break;
    case StatementKind::Repeat:
      ++frame_->loopDepth;
      break;
    case StatementKind::Next:
    case StatementKind::Wend:
      --frame_->loopDepth;
      break;
    case StatementKind::Print:
    case StatementKind::ExitExit:
      checkExpression(text);
      break;
    case StatementKind::Thread:
      checkCallText(text, true, false);
      break;
    case StatementKind::Call:
      checkCallText(text, false, true);
      break;
    case StatementKind::Dim:
      checkDim(text);
      break;
    case StatementKind::HashTbl:
      checkHashTable(text);
      break;
    case StatementKind::Break:
      checkLoopLeave(text, CheckMessage::BreakOutsideLoop, CheckMessage::BreakCountWrong);
      break;
    case StatementKind::Continue:
      checkLoopLeave(text, CheckMessage::ContinueOutsideLoop, CheckMessage::ContinueCountWrong);
      break;
    case StatementKind::Exit:
      if (!trim(text).empty()) fail(CheckMessage::ExitWithText);
      break;
    case StatementKind::With:
      checkWith(trim(text));
      break;
    case StatementKind::EndWith:
      if (frame_->withStack.empty()) {
        fail(CheckMessage::WithUnpaired);
      } else {
        frame_->withStack.pop_back();
        // After a pop, the enclosing WITH target is restored, or an empty Value when none is left.
        frame_->frame.withTarget = frame_->withStack.empty() ? Value() : frame_->withStack.back();
      }
      break;
    case StatementKind::Unclassified:
      if (!trim(text).empty()) checkPlainStatement(trim(text));
      break;
    default:
      break;
  }
}

void StaticChecker::checkLoopLeave(TextView count, CheckMessage outside, CheckMessage wrong) {
  const int depth = frame_->loopDepth;
  if (depth <= 0) {
    fail(outside);
    return;
  }
  count = trim(count);
  if (count.empty()) return;
  // Exactly a decimal number from 1 to the depth: no sign, no leading zero.
  bool written = count.size() <= 9 && count[0] >= u'1' && count[0] <= u'9';
  int value = 0;
  for (char16_t c : count) {
    if (c < u'0' || c > u'9') written = false;
    if (written) value = value * 10 + (c - u'0');
  }
  if (!written || value > depth) fail(wrong);
}

void StaticChecker::checkWith(TextView object) {
  Value target;
  // THIS becomes the current module's name; outside a module that name is empty, so it fails as
  // WithEmpty.
  if (object == u"GLOBAL") {
    fail(CheckMessage::WithGlobal);
    return;
  }
  if (object == u"THIS") object = frame_->frame.moduleName;
  if (object.empty()) {
    fail(CheckMessage::WithEmpty);
    return;
  }
  // A module name is taken as the target without evaluation; any other object must evaluate in
  // check mode first.
  if (isModuleName(object)) {
    target = Value::text(Text(object));
  } else {
    Value ignored;
    if (!evaluateChecked(object, ignored)) return;
    // The object as written stands for the COM object, so `.Member` under
    // this WITH reads as `object.Member`.
    target = Value::text(Text(object));
  }
  frame_->withStack.push_back(target);
  frame_->frame.withTarget = target;
}

std::optional<CompileError> checkProgram(const CheckedProgram& checked, Language language) {
  // A fresh checker per call, so no error or frame carries over between checks.
  StaticChecker checker(checked, language);
  return checker.run();
}

std::optional<CompileError> checkBeforeRun(const CheckedProgram& checked, bool changed, Language language) {
  // Markers are always reported first; the full walk runs only when `changed` is true.
  if (auto marker = firstMarker(checked.program, language)) return marker;
  if (!changed) return std::nullopt;
  return checkProgram(checked, language);
}

}  // namespace vorn::compiler
