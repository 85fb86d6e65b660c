// The statement loop of a frame. Block statements jump by the offsets the
// compiler paired; a stack of open blocks tells BREAK and CONTINUE which loop
// they leave, and ELSE/ELSEIF/CASE reached after a taken branch where their
// block ends.
#include "engine/frame_runner.h"
#include <algorithm>
#include "compiler/compile_error.h"
#include "engine/case_list.h"
#include "engine/run_control.h"
#include "platform/clock.h"
#include "values/convert.h"
#include "values/declare.h"
#include "values/reference.h"
#include "values/variable_store.h"

namespace vorn::engine {

using compiler::StatementKind;

namespace {

constexpr uint64_t kPumpIntervalMs = 10;

size_t target(size_t from, int offset) { return from + static_cast<size_t>(offset); }

}  // namespace

void FrameRunner::run() {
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
      // The pump may have handled the STOP click or hot key (or ended a
      // pause by a stop): no statement runs after it.
      if (runControl().stopRequested()) {
        shared_.stopAll = true;
        break;
      }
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

bool FrameRunner::value(TextView text, Value& out, bool condition) {
  return evaluate(cache_.get(text), context_, condition, out) && reports_.first.empty();
}

bool FrameRunner::truth(TextView text, bool& out) {
  Value v, unequal;
  if (!value(text, v, true)) return false;
  if (!compareValues(BinaryOp::NotEqual, v, Value::integer(0), false, false, operatorOptions(), unequal) ||
      !toTruth(unequal, out))
    return fail(conversionMessage(v, Kind::Boolean));
  return true;
}

bool FrameRunner::number(TextView text, double& out) {
  Value v;
  if (!value(text, v)) return false;
  if (!toNumber(v, out)) return fail(conversionMessage(v, Kind::Double));
  return true;
}

bool FrameRunner::bound(TextView text, double& out) {
  Value v;
  if (!value(text, v)) return false;
  if (!toNumber(v, out))
    return fail(japanese() ? Text(u"数値以外の値が指定された") : Text(u"Non-numeric value is specified"));
  return true;
}

OperatorOptions FrameRunner::operatorOptions() const {
  const EvalOptions& o = context_.options;
  return OperatorOptions{o.controlWord, o.roundValue, o.sameStr, o.specialChar, frame_.byteStringFlag};
}

bool FrameRunner::fail(Text message) {
  reports_.report(message);
  failed_ = true;
  return false;
}

bool FrameRunner::assign(TextView reference, const Value& v) {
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

bool FrameRunner::tryAppend(const compiler::AssignmentParts& parts) {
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

bool FrameRunner::closesBranch(size_t pc) {
  if (blocks_.empty() || blocks_.back().type != BlockType::Branches) return false;
  auto& others = blocks_.back().others;
  return std::find(others.begin(), others.end(), pc) != others.end();
}

size_t FrameRunner::leaveBranches() {
  size_t end = blocks_.back().closer;
  blocks_.pop_back();
  return end + 1;
}

bool FrameRunner::unwindToLoop(int64_t count) {
  int64_t loops = std::count_if(blocks_.begin(), blocks_.end(),
                                [](const OpenBlock& b) { return b.type == BlockType::Loop; });
  if (count > loops) return false;
  for (;;) {
    if (blocks_.back().type == BlockType::Loop && --count == 0) return true;
    blocks_.pop_back();
  }
}

int64_t FrameRunner::countOf(TextView text) {
  if (trim(text).empty()) return 1;
  double n = 0;
  if (!number(text, n)) return 0;
  return static_cast<int64_t>(n);
}

void FrameRunner::exitCode(TextView text) {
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

bool FrameRunner::forContinues(const OpenBlock& loop, double current) {
  return loop.step >= 0 ? current <= loop.end : current >= loop.end;
}

size_t FrameRunner::step(size_t pc) {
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

}  // namespace vorn::engine
