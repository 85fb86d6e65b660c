// A small engine around the built-in call machinery for tests: the real
// evaluator over a real frame and global store, the predefined constants,
// built-in calls inside arguments dispatched through the test's own table,
// and a log of reports.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "builtins/dispatch.h"
#include "builtins/families.h"
#include "builtins/input_clock.h"
#include "source/script_scanner.h"
#include "values/run_control.h"
#include "values/constants_table.h"
#include "values/evaluator.h"
#include "values/store_seams.h"

namespace vorn::testing {

// What the capturing body saw of its last call.
struct Captured {
  bool ran = false;
  builtins::BuiltinId id{};
  size_t count = 0;
  std::vector<std::string> texts;
  std::vector<double> numbers;
  std::vector<int64_t> integers;
  std::vector<bool> numeric;
  Value values[2];
  int32_t threadSlot = -1;
};

inline Captured& captured() {
  static Captured last;
  return last;
}

// Records the prepared arguments; returns the text "done".
inline Status captureBody(builtins::BuiltinCall& call, Value& result) {
  Captured& c = captured();
  c = Captured{};
  c.ran = true;
  c.id = call.id();
  c.count = call.count();
  for (size_t i = 0; i < call.count(); ++i) {
    c.texts.push_back(toUtf8(call.text(i)));
    c.numbers.push_back(call.number(i));
    c.integers.push_back(call.integer(i));
    c.numeric.push_back(call.isNumeric(i));
  }
  c.values[0] = call.value(0);
  c.values[1] = call.value(1);
  c.threadSlot = call.threadSlot();
  result = Value::text(u"done");
  return Status::ok();
}

// Its first argument with "!" appended: for built-in calls nested in arguments.
inline Status echoBody(builtins::BuiltinCall& call, Value& result) {
  result = Value::text(call.text(0) + u"!");
  return Status::ok();
}

class BuiltinsTest : public ::testing::Test,
                     public builtins::BuiltinHost,
                     public CallSeam,
                     public ConstantSeam,
                     public ErrorReporter {
 public:
  BuiltinsTest() { captured() = Captured{}; }

  // --- BuiltinHost ---
  bool evaluate(TextView text, Value& out) override {
    EvalContext c = context();
    return evaluateText(text, c, false, out);
  }
  void report(TextView message) override { reports.push_back(toUtf8(message)); }
  // As in the engine, an error no TRY handles stops the run.
  bool stopping() const override { return stop || (stopOnReport && !reports.empty()); }
  bool stopRequested() const override { return runControl().stopRequested(); }
  bool paused() const override { return runControl().state() == StopWindowState::Paused; }
  void requestStop() override {
    if (runControl().stopLevel() < 1) runControl().setStopLevel(1);
  }
  bool keepPlainSpecialChars() const override { return keepPlain; }
  GlobalStore& globals() override { return globals_; }
  builtins::InputClock* inputClock() override { return clock; }
  const builtins::RunServices& services() const override { return runServices; }

  // --- evaluator seams ---
  bool call(const CallSite& site, EvalContext&, Value& result) override {
    int32_t id = builtins::findBuiltinForCall(site.name);
    if (id < 0) {
      report(u"SyntaxError-25");
      return false;
    }
    return builtins::callBuiltin(builtins::BuiltinId(id), std::span<const Text>(site.argumentTexts), frame, *this,
                                 result, table);
  }
  bool isModuleName(TextView) const override { return false; }
  bool read(const NameReference& site, EvalContext&, Value& out) override {
    auto id = findConstant(site.name);
    if (!id) return false;
    out = constantValue(*id);
    return true;
  }

  EvalContext context() { return EvalContext{view, variables, constants, *this, members, *this, {}}; }

  // Registers `body` for the named built-ins in the test's table.
  void registerBody(std::initializer_list<builtins::BuiltinId> ids, builtins::BuiltinFunction body) {
    for (builtins::BuiltinId id : ids) rows.push_back({id, body});
    const builtins::FamilyDescriptor family{rows};
    Text problem;
    ASSERT_TRUE(builtins::DispatchTable::build(std::span(&family, 1), table, problem)) << toUtf8(problem);
  }

  // Calls "NAME(arguments)" as the dispatcher would; `ok` tells the outcome.
  Value run(const std::string& callText) {
    Text text = fromUtf8(callText);
    vorn::CallText parts = vorn::splitCallText(text);
    int32_t id = builtins::findBuiltinForCall(parts.name);
    EXPECT_GE(id, 0) << callText;
    Value result = Value::number(0);
    ok = builtins::callBuiltin(builtins::BuiltinId(id), parts.arguments, frame, *this, result, table);
    return result;
  }

  std::string lastReport() const { return reports.empty() ? std::string() : reports.back(); }

  Frame frame;
  GlobalStore globals_;
  FrameEvalView view{frame};
  StoreVariables variables{frame, globals_};
  StoreConstants constants{frame, globals_, this};
  NoMembers members;
  std::vector<builtins::FamilyEntry> rows;
  builtins::DispatchTable table = builtins::programDispatch();
  std::vector<std::string> reports;
  builtins::InputClock* clock = nullptr;  // main script thread only
  builtins::RunServices runServices;
  bool stop = false;
  bool stopOnReport = true;
  bool keepPlain = false;
  bool ok = false;
};

}  // namespace vorn::testing
