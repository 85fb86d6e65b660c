// GETID: a window by title and class, waiting for it as the wait argument
// says; a few special titles name the program's and the user's windows.
#include "builtins/input_clock.h"
#include "builtins/process/process_functions.h"
#include "builtins/windows/automation_context.h"
#include "builtins/windows/getid_wait.h"
#include "builtins/windows/later_windows.h"
#include "builtins/windows/point_window.h"
#include "builtins/windows/program_windows.h"
#include "builtins/windows/pump_step.h"
#include "builtins/windows/recent_action.h"
#include "builtins/windows/window_activation.h"
#include "builtins/windows/window_functions.h"
#include "builtins/windows/window_ids.h"
#include "builtins/windows/window_search.h"
#include "builtins/windows/window_system.h"
#include "platform/clock.h"
#include "platform/text_map.h"
#include "platform/window_handles.h"

namespace vorn::builtins::windows {

namespace {

// What a special title answers: the window's ID, -1 for none. Not a special
// title: false.
bool specialTitle(const Text& upper, BuiltinCall& call, int32_t& id) {
  // Every special title begins with __GET_, so an ordinary title leaves after one prefix test.
  if (!upper.starts_with(u"__GET_")) return false;
  const RunServices& services = call.host().services();
  uintptr_t window = 0;
  if (upper == u"__GET_ACTIVE_WIN__") {
    window = platform::foregroundWindowHandle();
  } else if (upper == u"__GET_FROMPOINT_WIN__") {
    int32_t x = 0, y = 0;
    if (cursorPosition(x, y)) window = topLevelWindowAt(x, y);
  } else if (upper == u"__GET_FROMPOINT_OBJ__") {
    window = windowAtCursor();
  } else if (upper == u"__GET_LOGPRINT_WIN__") {
    window = programWindow(services, ProgramWindow::Log);
  } else if (upper == u"__GET_STOPFORM_WIN__") {
    window = programWindow(services, ProgramWindow::Stop);
  } else if (upper == u"__GET_THISVORN_WIN__") {
    window = programWindow(services, ProgramWindow::Main);
  } else if (upper == u"__GET_FUKIDASI_WIN__") {
    // These windows are looked up per thread slot; the program windows above come from the run
    // services instead.
    window = laterProgramWindow(LaterWindow::Balloon, call.threadSlot());
  } else if (upper == u"__GET_FORM_WIN__") {
    window = laterProgramWindow(LaterWindow::Form, call.threadSlot());
  } else if (upper == u"__GET_FORM_WIN2__") {
    window = laterProgramWindow(LaterWindow::Form2, call.threadSlot());
  } else if (upper == u"__GET_SCHEDULE_WIN__") {
    window = laterProgramWindow(LaterWindow::Schedule, call.threadSlot());
  } else {
    return false;
  }
  id = idOfWindow(window);
  return true;
}

// Half the pause and 10 pump steps, twice: the pause between attempts.
void pauseBetweenAttempts(uint32_t ms = 20) {
  // Example: the default 20 ms gives two rounds of a 10 ms pumping wait and 10 pump steps.
  for (int i = 0; i < 2; ++i) {
    platform::waitPumping(ms / 2);
    pumpSteps(10);
  }
}

// Binds searchWithBudget to the real search and the thread's end check. It keeps references to
// getId's title and class, so it must not outlive the call that builds it.
class SearchHooks : public GetidLoopHooks {
 public:
  SearchHooks(BuiltinCall& call, const Text& title, const Text& cls, std::optional<Text> child)
      : call_(call), title_(title), cls_(cls), child_(std::move(child)) {}
  bool shouldEnd() override { return process::waitShouldEnd(call_); }
  uintptr_t attempt() override {
    // The same end check goes into searchWindow, so a stop can cut short a search in progress, not
    // only the gap between attempts.
    const std::function<bool()> stop = [this] { return process::waitShouldEnd(call_); };
    std::optional<TextView> child;
    if (child_) child = TextView(*child_);
    return searchWindow(title_, cls_, child, call_.host().services(), stop);
  }
  void pause(uint32_t ms) override { pauseBetweenAttempts(ms); }
  uint64_t nowMs() override { return platform::tickMs(); }

 private:
  BuiltinCall& call_;
  const Text& title_;
  const Text& cls_;
  std::optional<Text> child_;
};

// What follows a hit: give a window that was just found time to show and
// to answer before the script acts on it.
void settle(BuiltinCall& call, uintptr_t window, const GetidBudget& budget, int64_t waitMs, int32_t attempts) {
  // More than one attempt means the window appeared during the wait, so it may still be opening.
  const bool later = attempts > 1;
  if (budget.endless) {
    platform::waitPumping(20);
    pumpSteps(1);
  }
  if (later && !windowVisible(window)) {
    // At most 41 polls of 20 ms, about 820 ms; a window still hidden afterwards is returned
    // anyway.
    for (int i = 0; i < 41 && !windowVisible(window) && !process::waitShouldEnd(call); ++i) platform::waitPumping(20);
  }
  if (later || recentAction()) {
    platform::waitPumping(20);
    waitResponsive(window);
  }
  // Example: a wait of 0.005 s gives waitMs 5 and only 2 pump steps; 0.5 s or an endless wait
  // pauses 2 ms and pumps 4 times.
  if (budget.endless || waitMs > 10) {
    platform::waitPumping(2);
    pumpSteps(4);
  } else {
    pumpSteps(2);
  }
}

}  // namespace

Status getId(BuiltinCall& call, Value& result) {
  AutomationContext& context = automationContext(call.threadSlot());
  const Text& given = call.text(0);
  // A title of one NUL character becomes kNoTitle; any other is upper-cased at the same length, as
  // the class is next, so matching ignores case.
  Text title = given.size() == 1 && given[0] == u'\0' ? Text(kNoTitle) : platform::upperCaseSameLength(given);
  const Text cls = platform::upperCaseSameLength(call.text(1));
  int32_t id = -1;
  // Special titles answer at once, whatever the wait argument; only a found window (id above 0)
  // becomes lastFoundId.
  if (specialTitle(title, call, id)) {
    if (id > 0) context.lastFoundId = id;
    result = Value::integer(id);
    return Status::ok();
  }
  const int64_t waitMs = waitMilliseconds(call.number(2));
  const bool mainThread = call.threadSlot() == 0;
  bool sameTitle = true;
  // Only a zero wait tracks the title; a nonzero wait leaves lastTitle alone, and chooseBudget
  // ignores sameTitle then.
  if (waitMs == 0 && title != context.lastTitle) {
    context.lastTitle = title;
    sameTitle = false;
  }
  const bool recent = recentAction();
  // Example: wait 0 for a new title just after a click gives 8000 ms and 40 attempts; without the
  // click, 800 ms and 20.
  const GetidBudget budget = chooseBudget(waitMs, sameTitle, recent);
  // Cleared after the budget is chosen and only by slot 0 on a new title; other threads and
  // repeated titles leave the flag set.
  if (waitMs == 0 && !sameTitle && recent && mainThread) clearRecentAction();
  if (title.empty()) pauseBetweenAttempts();

  std::optional<Text> child;
  if (call.given(3)) child = call.text(3);
  SearchHooks hooks(call, title, cls, std::move(child));
  const GetidOutcome outcome = searchWithBudget(budget, hooks);
  result = Value::integer(-1);
  if (!outcome.window || outcome.ended) return Status::ok();
  settle(call, outcome.window, budget, waitMs, outcome.attempts);
  id = idOfWindow(outcome.window);
  if (id > 0) context.lastFoundId = id;
  result = Value::integer(id);
  return Status::ok();
}

}  // namespace vorn::builtins::windows
