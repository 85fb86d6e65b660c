// Random expression texts through the parser and the evaluator, with small
// stand-ins for variables, constants, calls and COM members. The first byte
// picks the options; the rest is the text in UTF-8.
#include <cstddef>
#include <cstdint>
#include "values/array_data.h"
#include "values/convert.h"
#include "values/evaluator.h"
#include "values/expression_cache.h"
#include "values/expression_parser.h"

using namespace vorn;

namespace {

// Every field is fixed for the run except position, which Stubs::report moves on, and the byte
// string flag, which the evaluator may set; module and with are filled from flag bits 0x40 and
// 0x80 before evaluation.
class FuzzFrame : public EvalFrame {
 public:
  int32_t statementPosition() const override { return position; }
  void markReadFailed() override {}
  bool byteStringFlag() const override { return byteStrings; }
  void setByteStringFlag(bool on) override { byteStrings = on; }
  TextView moduleName() const override { return module; }
  const Value& withTarget() const override { return with; }
  int32_t position = 1;
  bool byteStrings = false;
  Text module;
  Value with;
};

// One object serves all five seams, so EvalContext is given the same stubs five times and the call
// depth and report count are shared across them.
class Stubs : public VariableSeam, public ConstantSeam, public CallSeam, public MemberSeam, public ErrorReporter {
 public:
  explicit Stubs(FuzzFrame& frame) : frame_(frame) {}

  // Only X, S, B, M.V and ARR exist; other names answer NotFound rather than Failed. ARR with one
  // index goes through toIndex and flatIndex, and a bad or extra index fails the read.
  NameRead read(const NameReference& site, std::span<const Value> indices, EvalContext&, Value& out) override {
    if (site.name == u"X") out = Value::number(5);
    else if (site.name == u"S") out = Value::text(u"<#CR>12");
    else if (site.name == u"B") out = Value::bytes("34");
    else if (site.name == u"M.V") out = Value::number(0.1);
    else if (site.name == u"ARR") {
      Value list = makeList({Value::number(1), Value::text(u"a"), makeList({Value::number(2)})});
      if (indices.empty()) {
        out = list;
      } else {
        int64_t i;
        size_t flat;
        if (indices.size() != 1 || !toIndex(indices[0], i) ||
            !list.arrayPayload().flatIndex(std::span<const int64_t>(&i, 1), flat))
          return NameRead::Failed;
        out = list.arrayPayload().at(flat);
      }
    } else {
      return NameRead::NotFound;
    }
    return NameRead::Found;
  }
  // Constants are only the five fixed words; returning false leaves out untouched.
  bool read(const NameReference& site, EvalContext&, Value& out) override {
    if (site.name == u"TRUE") out = Value::boolean(true);
    else if (site.name == u"FALSE") out = Value::boolean(false);
    else if (site.name == u"NULL") out = Value::null();
    else if (site.name == u"EMPTY") out = Value();
    else if (site.name == u"NOTHING") out = Value::nothing();
    else return false;
    return true;
  }
  bool call(const CallSite& site, EvalContext& context, Value& result) override {
    // EVAL can reach call again through a parsed text, so past 20 nested calls the call fails
    // instead of recursing further.
    if (++depth_ > 20) {  // a recursive script function would stop on its own limit
      --depth_;
      return false;
    }
    bool ok = true;
    std::vector<Value> args;
    for (const auto& argument : site.arguments) {
      Value v;
      // Arguments are still evaluated after one fails, and a failed one is kept as the default
      // Value, so args always has one entry per argument.
      if (!evaluate(*argument, context, false, v)) ok = false;
      args.push_back(v);
    }
    // Names other than SPLIT, FAILS and EVAL answer with their last argument; with no arguments
    // result is left as it was and the call succeeds.
    if (site.name == u"SPLIT") result = makeList(args);
    else if (site.name == u"FAILS") ok = false, report(u"KansuCall:failed");
    else if (site.name == u"EVAL" && !args.empty() && args[0].isText())
      ok = evaluate(*parseExpression(args[0].textPayload()), context, false, result);
    else if (!args.empty()) result = args.back();
    --depth_;
    return ok;
  }
  bool isModuleName(TextView name) const override { return name == u"M"; }
  // Member reads succeed only for OBJ.P; everything else fails with a message.
  bool read(TextView reference, EvalContext&, Value& out, Text& error) override {
    if (reference == u"OBJ.P") {
      out = Value::number(3);
      return true;
    }
    error = u"no such member";
    return false;
  }
  void noteError() override {}
  bool errorsIgnored() const override { return false; }
  // Only the count matters: reports 3, 6, 9 and so on each advance the frame position by one.
  void report(TextView message) override {
    // Every third report behaves like a TRY handler that moves on.
    if (++reports_ % 3 == 0) ++frame_.position;
  }

 private:
  FuzzFrame& frame_;
  int depth_ = 0;
  unsigned reports_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty input has no flag byte, so nothing is evaluated.
  if (size == 0) return 0;
  uint8_t flags = data[0];
  Text text = fromUtf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  FuzzFrame frame;
  if (flags & 0x40) frame.module = u"M";
  if (flags & 0x80) frame.with = Value::text(u"M");
  Stubs stubs(frame);
  EvalOptions options;
  options.shortCircuit = flags & 1;
  options.roundValue = flags & 2;
  options.sameStr = flags & 4;
  options.specialChar = flags & 8;
  // Bit 0x10 sets a control word and bit 0x20 picks the part OR'd in: flags 0x30 give 0x133F |
  // 0x0C00 = 0x1F3F, flags 0x10 give 0x173F.
  if (flags & 0x10) options.controlWord = 0x133F | ((flags & 0x20) ? 0x0C00 : 0x0400);
  EvalContext context{frame, stubs, stubs, stubs, stubs, stubs, options};
  ExpressionCache cache;
  // The second get with the same text is served from the cache, so the same tree is evaluated
  // twice, the second time with true as the third argument.
  const Expression& parsed = cache.get(text);
  Value out;
  (void)evaluate(parsed, context, flags & 1, out);
  (void)evaluate(cache.get(text), context, true, out);  // the cached tree again
  return 0;
}
