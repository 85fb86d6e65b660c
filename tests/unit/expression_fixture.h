// A small engine around the evaluator for tests: variables in a map, the
// constants TRUE, FALSE, NULL, EMPTY and NOTHING, functions as lambdas, and
// a log of every read, call and report in the order they happened.
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "platform/text.h"
#include "values/array_data.h"
#include "values/convert.h"
#include "values/evaluator.h"
#include "values/expression_parser.h"
#include "values/messages.h"

namespace vorn::testing {

// Test tweaks set these fields directly. position starts at 7 and is advanced by report when
// tryHandlerMovesStatement is set.
class TestFrame : public EvalFrame {
 public:
  int32_t statementPosition() const override { return position; }
  void markReadFailed() override { readFailed = true; }
  bool byteStringFlag() const override { return byteStrings; }
  void setByteStringFlag(bool on) override { byteStrings = on; }
  TextView moduleName() const override { return module; }
  const Value& withTarget() const override { return with; }

  int32_t position = 7;
  bool readFailed = false;
  bool byteStrings = false;
  Text module;
  Value with;
};

// The fixture is itself every seam, so context() passes *this for all five.
class ExpressionTest : public ::testing::Test,
                       public VariableSeam,
                       public ConstantSeam,
                       public CallSeam,
                       public MemberSeam,
                       public ErrorReporter {
 public:
  using Function = std::function<bool(std::vector<Value>& args, Value& result)>;

  // --- seams ---
  NameRead read(const NameReference& site, std::span<const Value> indices, EvalContext&, Value& out) override {
    // Logging comes first, so unknown names appear in the log too. NotFound is returned without a
    // report, leaving that to the evaluator.
    log.push_back("read " + toUtf8(site.reference));
    auto found = variables.find(site.name);
    if (found == variables.end()) return NameRead::NotFound;
    if (indices.empty()) {
      out = found->second;
      return NameRead::Found;
    }
    // Indices on a non-array report DimensionMismatch, mark the frame and fail.
    if (!found->second.isArray()) {
      report(messageText(Message::DimensionMismatch, site.name));
      frame.markReadFailed();
      return NameRead::Failed;
    }
    std::vector<int64_t> at;
    for (const Value& v : indices) {
      int64_t i;
      // An index that toIndex cannot convert fails the read without a report or frame mark.
      if (!toIndex(v, i)) return NameRead::Failed;
      at.push_back(i);
    }
    size_t flat;
    // An out-of-range position reports ExceededArray, marks the frame and leaves a byte 0 in out.
    if (!found->second.arrayPayload().flatIndex(at, flat)) {
      report(messageText(Message::ExceededArray, site.name));
      frame.markReadFailed();
      out = Value::byte(0);
      return NameRead::Failed;
    }
    out = found->second.arrayPayload().at(flat);
    return NameRead::Found;
  }
  // Only these five exact spellings are constants, and nothing is logged here, so constant reads
  // never appear in the test logs.
  bool read(const NameReference& site, EvalContext&, Value& out) override {
    const Text& n = site.name;
    if (n == u"TRUE") out = Value::boolean(true);
    else if (n == u"FALSE") out = Value::boolean(false);
    else if (n == u"NULL") out = Value::null();
    else if (n == u"EMPTY") out = Value();
    else if (n == u"NOTHING") out = Value::nothing();
    else return false;
    return true;
  }
  bool call(const CallSite& site, EvalContext& context, Value& result) override {
    // Logging comes before the lookup, so unknown functions are logged as calls too. Arguments are
    // evaluated here, after the outer call is logged, which gives "call F", "call G", "call H" for
    // "F(G(), H())".
    log.push_back("call " + toUtf8(site.name));
    auto found = functions.find(site.name);
    if (found == functions.end()) {
      // An unknown function is reported here, and returning false tells the evaluator the call
      // failed.
      report(u"SyntaxError-25");
      return false;
    }
    std::vector<Value> args;
    for (auto& argument : site.arguments) {
      Value v;
      if (!evaluate(*argument, context, false, v)) return true;  // abandoned: result stays 0
      args.push_back(v);
    }
    return found->second(args, result);
  }
  bool isModuleName(TextView name) const override { return modules.count(Text(name)) != 0; }
  bool read(TextView reference, EvalContext&, Value& out, Text& error) override {
    // Every member read is logged; an unknown member hands back "Unknown name" in error.
    log.push_back("member " + toUtf8(reference));
    auto found = members.find(Text(reference));
    if (found == members.end()) {
      error = u"Unknown name";
      return false;
    }
    out = found->second;
    return true;
  }
  void noteError() override { comErrorFlag = true; }
  bool errorsIgnored() const override { return comErrorsIgnored; }
  // Each message goes to log with the "report " prefix and to reports bare.
  void report(TextView message) override {
    log.push_back("report " + toUtf8(message));
    reports.push_back(toUtf8(message));
    if (tryHandlerMovesStatement) ++frame.position;
  }

  // --- helpers ---
  EvalContext context() { return EvalContext{frame, *this, *this, *this, *this, *this, options}; }

  // Evaluates `text`; `ok` tells whether it succeeded.
  Value eval(const std::string& text, bool shortCircuit = false) {
    // A fresh context is built per call. out is returned even when evaluate fails, so tests can
    // inspect the failed value.
    auto parsed = parseExpression(fromUtf8(text));
    EvalContext c = context();
    Value out;
    ok = evaluate(*parsed, c, shortCircuit, out);
    return out;
  }

  // The value as the tests spell it: kind code and text.
  static std::string show(const Value& v) {
    Text t;
    // Null and arrays are spelled before toText is tried. A value toText cannot render shows only
    // its kind code.
    if (v.isNull()) return "null";
    if (v.isArray()) return "array";
    if (!toText(v, t)) return "kind " + std::to_string(v.code());
    // Booleans and texts get a prefix and doubles none. Any other kind shows its code, as in "kind
    // 3:-999999".
    std::string prefix = v.is(Kind::Boolean) ? "bool:" : v.isText() ? "text:" : v.isDouble() ? "" : "kind " + std::to_string(v.code()) + ":";
    return prefix + toUtf8(t);
  }

  void function(const char* name, Function f) { functions[fromUtf8(name)] = std::move(f); }
  void variable(const char* name, Value v) { variables[fromUtf8(name)] = std::move(v); }

  // A function that records its call and returns `value`.
  Function returns(Value value) {
    // The value is captured by copy and the arguments are ignored; the call itself is logged by
    // call, not here.
    return [value](std::vector<Value>&, Value& result) {
      result = value;
      return true;
    };
  }

  TestFrame frame;
  EvalOptions options;
  std::map<Text, Value> variables;
  std::map<Text, Function> functions;
  std::map<Text, Value> members;
  std::map<Text, int> modules;
  // Neither eval nor context clears log or reports; tests clear them when they compare per case.
  std::vector<std::string> log;
  std::vector<std::string> reports;
  bool ok = false;
  bool comErrorFlag = false;
  bool comErrorsIgnored = false;
  bool tryHandlerMovesStatement = false;
};

}  // namespace vorn::testing
