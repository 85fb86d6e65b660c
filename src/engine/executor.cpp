// The statement loop of the main body. Block statements jump by the offsets
// the compiler paired; a stack of open blocks tells BREAK and CONTINUE which
// loop they leave, and ELSE/ELSEIF/CASE reached after a taken branch where
// their block ends.
#include "engine/executor.h"
#include <algorithm>
#include <vector>
#include "builtins/builtin_table.h"
#include "builtins/dispatch.h"
#include "builtins/evaluator_host.h"
#include "compiler/compile_error.h"
#include "engine/case_list.h"
#include "engine/run_control.h"
#include "platform/clock.h"
#include "values/convert.h"
#include "values/declare.h"
#include "values/evaluator.h"
#include "values/expression_cache.h"
#include "values/operators.h"
#include "values/predefined_seam.h"
#include "values/reference.h"
#include "values/store_seams.h"
#include "values/variable_store.h"

namespace vorn::engine {

namespace {

using compiler::StatementKind;

constexpr uint64_t kPumpIntervalMs = 10;

class FirstReport : public ErrorReporter {
 public:
  void report(TextView message) override {
    if (first.empty()) first = Text(message);
  }
  Text first;
};

// What every frame of one run shares.
struct RunShared {
  explicit RunShared(const RunContext& context) : run(context) {}
  const RunContext& run;
  ExpressionCache cache;
  std::atomic<bool> abort{false};
  RunOutcome outcome;
  bool stopAll = false;  // EXITEXIT, a stop or a reported error
  int depth = 0;
};

bool callUser(RunShared& shared, int32_t function, const CallSite& site, EvalContext& context, Value& result);

// User functions first, then built-ins.
class FrameCalls : public CallSeam {
 public:
  FrameCalls(RunShared& shared, Frame& frame) : shared_(shared), frame_(frame) {}
  bool call(const CallSite& site, EvalContext& context, Value& result) override {
    if (shared_.run.functions) {
      int32_t function = shared_.run.functions->find(site.name);
      if (function >= 0) return callUser(shared_, function, site, context, result);
    }
    int32_t id = builtins::findBuiltinForCall(site.name);
    if (id < 0) return NoCalls().call(site, context, result);
    builtins::EvaluatorHost host(context, frame_, shared_.run.globals, shared_.abort);
    return builtins::callBuiltin(static_cast<builtins::BuiltinId>(id), std::span<const Text>(site.argumentTexts),
                                 frame_, host, result);
  }
  bool isModuleName(TextView) const override { return false; }

 private:
  RunShared& shared_;
  Frame& frame_;
};

enum class BlockType { Loop, Branches };

struct OpenBlock {
  BlockType type;
  size_t opener;
  size_t closer;               // NEXT, WEND, UNTIL, ENDIF or SELEND
  std::vector<size_t> others;  // ELSEIF/ELSE or CASE/DEFAULT statements ending a taken branch
  double end = 0, step = 0;    // FOR
};

size_t target(size_t from, int offset) { return from + static_cast<size_t>(offset); }

// One frame: the main body or one call of a user function, run from the
// statement after its header up to its FEND.
class FrameRunner {
 public:
  FrameRunner(RunShared& shared, size_t header)
      : shared_(shared),
        run_(shared.run),
        program_(shared.run.program),
        header_(header),
        frame_(header == 0 ? NameCase::Folded : NameCase::Exact),
        view_(frame_),
        variables_(frame_, run_.globals),
        predefined_(frame_, run_.runState),
        constants_(frame_, run_.globals, &predefined_),
        calls_(shared, frame_),
        context_{view_, variables_, constants_, calls_, members_, reports_, {}, nullptr, &shared.cache},
        outcome_(shared.outcome),
        cache_(shared.cache) {
    if (const compiler::RunOptions* options = run_.options) {
      context_.options.shortCircuit = options->shortCircuit;
      context_.options.roundValue = options->roundValue;
      context_.options.sameStr = options->sameStr;
      context_.options.specialChar = options->specialChar;
    }
  }

  Frame& frame() { return frame_; }
  EvalContext& context() { return context_; }
  bool setLocal(TextView name, const Value& v) { return assign(name, v); }
  const Text& firstReport() const { return reports_.first; }

  void run() {
    uint64_t lastPump = platform::tickMs();
    size_t pc = header_ + 1;
    while (pc < program_.size() && !ended_ && !shared_.stopAll) {
      if (runControl().stopRequested()) {
        shared_.stopAll = true;
        break;
      }
      uint64_t now = platform::tickMs();
      if (now - lastPump >= kPumpIntervalMs) {
        platform::pumpMessages();
        lastPump = now;
      }
      frame_.currentStatement = static_cast<int32_t>(pc);
      size_t next = step(pc);
      if (shared_.stopAll) break;  // reported where it happened, or EXITEXIT
      if (!reports_.first.empty() || failed_) {
        run_.errors.scriptError(reports_.first, compiler::locationText(program_, pc, run_.language));
        outcome_.failed = true;
        shared_.stopAll = true;
        break;
      }
      pc = next;
    }
  }

 private:
  bool value(TextView text, Value& out, bool condition = false) {
    return evaluate(cache_.get(text), context_, condition, out) && reports_.first.empty();
  }
  bool truth(TextView text, bool& out) {
    Value v, unequal;
    if (!value(text, v, true)) return false;
    if (!compareValues(BinaryOp::NotEqual, v, Value::integer(0), false, false, operatorOptions(), unequal) ||
        !toTruth(unequal, out))
      return fail(conversionMessage(v, Kind::Boolean));
    return true;
  }
  bool number(TextView text, double& out) {
    Value v;
    if (!value(text, v)) return false;
    if (!toNumber(v, out)) return fail(conversionMessage(v, Kind::Double));
    return true;
  }
  bool bound(TextView text, double& out) {
    Value v;
    if (!value(text, v)) return false;
    if (!toNumber(v, out))
      return fail(japanese() ? Text(u"数値以外の値が指定された") : Text(u"Non-numeric value is specified"));
    return true;
  }
  // SELECT and condition comparisons follow the same OPTIONs as expressions.
  OperatorOptions operatorOptions() const {
    const EvalOptions& o = context_.options;
    return OperatorOptions{o.controlWord, o.roundValue, o.sameStr, o.specialChar, frame_.byteStringFlag};
  }
  bool japanese() const { return run_.language == Language::Japanese; }
  bool fail(Text message) {
    reports_.report(message);
    failed_ = true;
    return false;
  }
  bool assign(TextView reference, const Value& v) {
    ReferenceParts parts;
    if (!splitReference(trim(reference), parts)) return fail(Text(u"Bad reference: ") + Text(reference));
    std::vector<Value> indices(parts.indices.size());
    for (size_t i = 0; i < parts.indices.size(); ++i)
      if (!value(parts.indices[i], indices[i])) return false;
    NameSite site(parts.base);
    Status status = assignVariable(frame_, run_.globals, site, parts.base, trim(reference), indices, v,
                                   AssignOptions{parts.indexed, false});
    if (status.hasMessage()) return fail(status.message());
    return true;
  }

  // `S = S + x` with a text x grows S in place.
  bool tryAppend(const compiler::AssignmentParts& parts) {
    TextView name = trim(parts.target);
    const Expression& e = cache_.get(parts.value);
    if (!e.root || e.root->kind != NodeKind::Chain) return false;
    auto& chain = static_cast<const ChainNode&>(*e.root);
    if (chain.steps.size() != 1 || chain.steps[0].op != BinaryOp::Add || !chain.first ||
        chain.first->kind != NodeKind::Name)
      return false;
    auto& left = static_cast<const NameNode&>(*chain.first);
    if (left.site.indexed || asciiUpper(left.site.name) != asciiUpper(name)) return false;
    size_t plus = parts.value.find(u'+');
    if (plus == Text::npos) return false;
    Value tail;
    if (!value(TextView(parts.value).substr(plus + 1), tail)) return true;
    NameSite site(name);
    if (tail.isText() && appendToText(frame_, run_.globals, site, name, tail.textPayload()) == Lookup::Found) return true;
    Value sum;
    if (!value(name, sum)) return true;
    if (!applyArithmetic(BinaryOp::Add, sum, tail, operatorOptions())) {
      fail(conversionMessage(tail, Kind::Double));
      return true;
    }
    assign(name, sum);
    return true;
  }

  bool closesBranch(size_t pc) {
    if (blocks_.empty() || blocks_.back().type != BlockType::Branches) return false;
    auto& others = blocks_.back().others;
    return std::find(others.begin(), others.end(), pc) != others.end();
  }

  size_t leaveBranches() {
    size_t end = blocks_.back().closer;
    blocks_.pop_back();
    return end + 1;
  }

  // Drops open blocks down to the n-th enclosing loop, which stays on top.
  // False when fewer loops are open: the count left over stays pending and
  // skips the rest of the body.
  bool unwindToLoop(int64_t count) {
    int64_t loops = std::count_if(blocks_.begin(), blocks_.end(),
                                  [](const OpenBlock& b) { return b.type == BlockType::Loop; });
    if (count > loops) return false;
    for (;;) {
      if (blocks_.back().type == BlockType::Loop && --count == 0) return true;
      blocks_.pop_back();
    }
  }

  int64_t countOf(TextView text) {
    if (trim(text).empty()) return 1;
    double n = 0;
    if (!number(text, n)) return 0;
    return static_cast<int64_t>(n);
  }

  // The value's text decides: a number, truncated, or TRUE/FALSE in any
  // case; anything else leaves the code as it was.
  void exitCode(TextView text) {
    if (trim(text).empty()) return;
    Value v;
    Text written;
    if (!value(text, v) || !toText(v, written)) return;
    Text upper = asciiUpper(trim(written));
    if (upper == u"TRUE") outcome_.exitCode = 1;
    else if (upper == u"FALSE") outcome_.exitCode = 0;
    double n = 0;
    int64_t whole = 0;
    if (toNumber(Value::text(written), n) && truncateToInt64(n, whole))
      outcome_.exitCode = static_cast<int>(whole);
  }

  bool forContinues(const OpenBlock& loop, double current) {
    return loop.step >= 0 ? current <= loop.end : current >= loop.end;
  }

  size_t step(size_t pc) {
    const Text& text = program_.statements[pc];
    const auto& parts = program_.parts[pc];
    switch (program_.kinds[pc]) {
      case StatementKind::Print: {
        Value v;
        Text line;
        if (!value(text, v)) return pc + 1;
        if (v.is(Kind::Null)) line = u"NULL";
        else if (v.is(Kind::Error)) line = u"ERROR";
        else if (!toText(v, line)) {
          fail(conversionMessage(v, Kind::UStr));
          return pc + 1;
        }
        run_.output.printLine(line);
        return pc + 1;
      }
      case StatementKind::Unclassified:
      case StatementKind::Assignment:
      case StatementKind::FunctionCall: {
        if (auto* a = std::get_if<compiler::AssignmentParts>(&parts)) {
          if (tryAppend(*a)) return pc + 1;
          Value v;
          if (value(a->value, v)) assign(a->target, v);
          return pc + 1;
        }
        if (!trim(text).empty()) {
          Value ignored;
          (void)value(text, ignored);
        }
        return pc + 1;
      }
      case StatementKind::If: {
        if (closesBranch(pc)) return leaveBranches();
        auto& p = std::get<compiler::IfParts>(parts);
        bool yes = false;
        if (!truth(p.condition, yes)) return pc + 1;
        bool chained = !blocks_.empty() && blocks_.back().type == BlockType::Branches &&
                       blocks_.back().opener == pc;
        if (!chained) blocks_.push_back({BlockType::Branches, pc, target(pc, p.endIf), {}});
        OpenBlock& block = blocks_.back();
        if (p.nextElseIf >= 0) block.others.push_back(target(pc, p.nextElseIf));
        else if (p.elsePart >= 0) block.others.push_back(target(pc, p.elsePart));
        if (yes) return pc + 1;
        if (p.nextElseIf >= 0) {
          block.opener = target(pc, p.nextElseIf);
          block.others.pop_back();
          return block.opener;
        }
        if (p.elsePart >= 0) {
          block.others.pop_back();
          return target(pc, p.elsePart) + 1;
        }
        blocks_.pop_back();
        return target(pc, p.endIf) + 1;
      }
      case StatementKind::Else:
      case StatementKind::Case:
      case StatementKind::Default:
        if (closesBranch(pc)) return leaveBranches();
        return pc + 1;
      case StatementKind::EndIf:
      case StatementKind::Selend:
        if (!blocks_.empty() && blocks_.back().type == BlockType::Branches && blocks_.back().closer == pc)
          blocks_.pop_back();
        return pc + 1;
      case StatementKind::Select: {
        auto& p = std::get<compiler::SelectParts>(parts);
        Value selector;
        if (!value(p.selector, selector)) return pc + 1;
        OpenBlock block{BlockType::Branches, pc, target(pc, p.selend), {}};
        for (auto& c : p.cases) block.others.push_back(target(pc, c.offset));
        if (p.defaultPart >= 0) block.others.push_back(target(pc, p.defaultPart));
        const OperatorOptions options = operatorOptions();
        for (auto& c : p.cases) {
          for (TextView item : splitCaseList(c.list)) {
            Value candidate, same;
            if (!value(item, candidate)) return pc + 1;
            bool equal = false;
            if (!compareValues(BinaryOp::Equal, selector, candidate, false, false, options, same) ||
                !toTruth(same, equal)) {
              fail(conversionMessage(candidate, Kind::Double));
              return pc + 1;
            }
            if (equal) {
              blocks_.push_back(std::move(block));
              return target(pc, c.offset) + 1;
            }
          }
        }
        if (p.defaultPart >= 0) {
          blocks_.push_back(std::move(block));
          return target(pc, p.defaultPart) + 1;
        }
        return target(pc, p.selend) + 1;
      }
      case StatementKind::ForCount: {
        auto& p = std::get<compiler::ForCountParts>(parts);
        double start = 0, end = 0, by = 1;
        if (!bound(p.start, start) || !bound(p.end, end)) return pc + 1;
        if (!trim(p.step).empty() && !bound(p.step, by)) return pc + 1;
        if (by == 0) {
          fail(japanese() ? Text(u"STEP値がゼロである") : Text(u"STEP value is a zero"));
          return pc + 1;
        }
        OpenBlock loop{BlockType::Loop, pc, target(pc, p.next), {}, end, by};
        if (!assign(p.variable, Value::number(start))) return pc + 1;
        if (!forContinues(loop, start)) return loop.closer + 1;
        blocks_.push_back(std::move(loop));
        return pc + 1;
      }
      case StatementKind::Next: {
        if (blocks_.empty() || blocks_.back().closer != pc) return pc + 1;
        OpenBlock& loop = blocks_.back();
        auto& p = std::get<compiler::ForCountParts>(program_.parts[loop.opener]);
        double current = 0;
        if (!number(p.variable, current)) return pc + 1;
        current += loop.step;
        if (!assign(p.variable, Value::number(current))) return pc + 1;
        if (forContinues(loop, current)) return loop.opener + 1;
        blocks_.pop_back();
        return pc + 1;
      }
      case StatementKind::While: {
        auto& p = std::get<compiler::WhileParts>(parts);
        bool yes = false;
        if (!truth(p.condition, yes)) return pc + 1;
        bool open = !blocks_.empty() && blocks_.back().opener == pc && blocks_.back().type == BlockType::Loop;
        if (yes) {
          if (!open) blocks_.push_back({BlockType::Loop, pc, target(pc, p.wend), {}});
          return pc + 1;
        }
        if (open) blocks_.pop_back();
        return target(pc, p.wend) + 1;
      }
      case StatementKind::Wend:
        if (!blocks_.empty() && blocks_.back().closer == pc) return blocks_.back().opener;
        return pc + 1;
      case StatementKind::Repeat: {
        auto& p = std::get<compiler::RepeatParts>(parts);
        blocks_.push_back({BlockType::Loop, pc, target(pc, p.until), {}});
        return pc + 1;
      }
      case StatementKind::Until: {
        if (blocks_.empty() || blocks_.back().closer != pc) return pc + 1;
        auto& p = std::get<compiler::RepeatParts>(program_.parts[blocks_.back().opener]);
        bool done = false;
        if (!truth(p.condition, done)) return pc + 1;
        if (!done) return blocks_.back().opener + 1;
        blocks_.pop_back();
        return pc + 1;
      }
      case StatementKind::Break:
      case StatementKind::Continue: {
        int64_t count = countOf(text);
        if (failed_ || !reports_.first.empty()) return pc + 1;
        if (count <= 0) return pc + 1;
        if (!unwindToLoop(count)) {
          blocks_.clear();
          ended_ = true;
          return pc + 1;
        }
        size_t closer = blocks_.back().closer;
        if (program_.kinds[pc] == StatementKind::Continue) return closer;
        blocks_.pop_back();
        return closer + 1;
      }
      case StatementKind::Exit:
        ended_ = true;
        return pc + 1;
      case StatementKind::ExitExit:
        exitCode(text);
        shared_.stopAll = true;
        return pc + 1;
      case StatementKind::Fend:  // the end of the main body
        ended_ = true;
        return pc + 1;
      case StatementKind::NoOperation:
      case StatementKind::ParsedDeclaration:
        return pc + 1;
      default: {
        // Statements this executor cannot run yet stop the run rather than
        // being skipped into wrong results.
        TextView source = trim(program_.origins[pc].text);
        size_t space = source.find_first_of(u" \t(");
        Text word = asciiUpper(source.substr(0, space == TextView::npos ? source.size() : space));
        fail((japanese() ? Text(u"未実装の文です: ") : Text(u"Not available yet: ")) + word);
        return pc + 1;
      }
    }
  }

  RunShared& shared_;
  const RunContext& run_;
  const compiler::CompiledProgram& program_;
  size_t header_;
  Frame frame_;
  FrameEvalView view_;
  StoreVariables variables_;
  PredefinedNames predefined_;
  StoreConstants constants_;
  FrameCalls calls_;
  NoMembers members_;
  FirstReport reports_;
  EvalContext context_;
  RunOutcome& outcome_;
  ExpressionCache& cache_;
  std::vector<OpenBlock> blocks_;
  bool failed_ = false;
  bool ended_ = false;
};

// Value parameters: arguments evaluated in the caller, defaults in the callee.
bool callUser(RunShared& shared, int32_t function, const CallSite& site, EvalContext& context, Value& result) {
  const compiler::FunctionRecord& record = shared.run.functions->record(function);
  const bool japanese = shared.run.language == Language::Japanese;
  if (shared.depth >= kMaxCallDepth) {
    context.reporter.report(japanese ? Text(u"Error: 最大呼び出し深さを超えました")
                                     : Text(u"Error: It exceeded maximum call depth"));
    return false;
  }
  size_t given = site.argumentTexts.size();
  size_t required = 0;
  while (required < record.parameters.size() && !record.parameters[required].hasDefault) ++required;
  if (given < required || given > record.parameters.size()) {
    context.reporter.report((japanese ? Text(u"関数: ") : Text(u"The number of the argument isn't suitable: ")) +
                            site.name + (japanese ? Text(u" 引数の数が合いません") : Text()));
    return false;
  }
  std::vector<Value> arguments(given);
  for (size_t i = 0; i < given; ++i)
    if (!evaluateText(site.argumentTexts[i], context, false, arguments[i])) return false;
  auto callee = std::make_unique<FrameRunner>(shared, record.statement);
  for (size_t i = 0; i < record.parameters.size(); ++i) {
    const compiler::Parameter& parameter = record.parameters[i];
    Value v;
    bool ok = i < given ? (v = arguments[i], true)
                        : evaluateText(parameter.defaultText, callee->context(), false, v);
    if (!ok || !callee->setLocal(parameter.name, v)) {
      context.reporter.report(callee->firstReport());
      return false;
    }
  }
  ++shared.depth;
  callee->run();
  --shared.depth;
  if (shared.stopAll) return false;
  result = Value();
  if (record.kind == compiler::FunctionKind::Function) {
    int32_t slot = callee->frame().findVariable(u"RESULT");
    if (slot >= 0) result = callee->frame().variable(slot).value;
  }
  return true;
}

}  // namespace

RunOutcome runMain(const RunContext& run) {
  RunShared shared(run);
  auto main = std::make_unique<FrameRunner>(shared, 0);
  Symbol paramStr = intern(u"PARAM_STR");
  resetResultArray(main->frame(), paramStr);
  for (const Text& parameter : run.parameters) {
    if (appendResultArray(main->frame(), paramStr, Value::text(parameter)) < 0) {
      run.errors.scriptError(u"PARAM_STR", Text());
      shared.outcome.failed = true;
      return shared.outcome;
    }
  }
  main->run();
  return shared.outcome;
}

}  // namespace vorn::engine
