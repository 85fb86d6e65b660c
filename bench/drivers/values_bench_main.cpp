// The values layer on its own, without the statement loop: what the four
// peer workloads cost in the evaluator, the variable store, text appends and
// hash tables, and what a million-element numeric array costs in memory.
//
//   values_bench [--quick] [NAME...]     NAME: loop, compare, strcat, hash, array
//
// Prints one line per workload: its size, the time at N and at 2N, and the
// growth (time at 2N / time at N; linear work gives about 2, `!` marks more
// than 2.5, `short` a run too short to say). `array` prints the resident
// memory the array added instead.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include "values/declare.h"
#include "values/evaluator.h"
#include "values/expression_parser.h"
#include "values/store_seams.h"
#include "values/variable_store.h"

using namespace vorn;

namespace {

class Reporter : public ErrorReporter {
 public:
  void report(TextView message) override {
    std::fprintf(stderr, "values_bench: unexpected error: %s\n", toUtf8(message).c_str());
    std::exit(1);
  }
};

// One frame, one global store and the store's seams, as the engine sets
// them up for a run.
struct World {
  Frame frame;
  GlobalStore globals;
  FrameEvalView view{frame};
  StoreVariables variables{frame, globals};
  StoreConstants constants{frame, globals};
  NoCalls calls;
  NoMembers members;
  Reporter reporter;
  EvalContext context{view, variables, constants, calls, members, reporter, {}};

  void set(const char16_t* name, const Value& value) {
    NameSite site(name);
    check(assignVariable(frame, globals, site, name, name, {}, value));
  }
  static void check(const Status& status) {
    if (status.failed()) {
      std::fprintf(stderr, "values_bench: %s\n", toUtf8(status.message()).c_str());
      std::exit(1);
    }
  }
};

// S = S + 1, N times: one evaluation and one assignment per pass.
double loop(int64_t n) {
  World w;
  w.set(u"S", Value::number(0));
  auto sum = parseExpression(u"S + 1");
  NameSite target(u"S");
  Value v;
  for (int64_t i = 0; i < n; ++i) {
    if (!evaluate(*sum, w.context, false, v)) std::exit(1);
    World::check(assignVariable(w.frame, w.globals, target, u"S", u"S", {}, v));
  }
  return v.realPayload();
}

// The condition and the step of a counting loop: I <= N, then I = I + 1.
double compare(int64_t n) {
  World w;
  w.set(u"I", Value::number(1));
  w.set(u"N", Value::number(static_cast<double>(n)));
  auto condition = parseExpression(u"I <= N");
  auto step = parseExpression(u"I + 1");
  NameSite target(u"I");
  Value more, next;
  for (;;) {
    if (!evaluate(*condition, w.context, true, more)) std::exit(1);
    if (more.integerPayload() == 0) break;
    if (!evaluate(*step, w.context, false, next)) std::exit(1);
    World::check(assignVariable(w.frame, w.globals, target, u"I", u"I", {}, next));
  }
  return next.realPayload();
}

// S = S + "x", N times, through the in-place append.
double strcat(int64_t n) {
  World w;
  w.set(u"S", Value::text(u""));
  NameSite target(u"S");
  for (int64_t i = 0; i < n; ++i)
    if (appendToText(w.frame, w.globals, target, u"S", u"x") != Lookup::Found) std::exit(1);
  Value s;
  Status status = Status::ok();
  (void)readVariable(w.frame, w.globals, target, u"S", u"S", {}, s, status);
  return static_cast<double>(s.textPayload().size());
}

// H[I] = I for I = 1..N, then S = S + H[I]: puts and gets keyed by numbers.
double hash(int64_t n) {
  World w;
  w.frame.addHashTable(u"H", false, false);
  NameSite table(u"H");
  for (int64_t i = 1; i <= n; ++i) {
    Value key = Value::number(static_cast<double>(i));
    World::check(assignVariable(w.frame, w.globals, table, u"H", u"H[I]", {&key, 1}, key));
  }
  double sum = 0;
  for (int64_t i = 1; i <= n; ++i) {
    Value key = Value::number(static_cast<double>(i)), out;
    Status status = Status::ok();
    (void)readVariable(w.frame, w.globals, table, u"H", u"H[I]", {&key, 1}, out, status);
    World::check(status);
    sum += out.realPayload();
  }
  return sum;
}

long residentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// DIM A[999999] and every element set to a number.
void array() {
  long before = residentKb();
  World w;
  const int64_t upper[] = {999999};
  int32_t slot = -1;
  World::check(declareVariable(w.frame, intern(u"A"), upper, &slot));
  Variable& a = w.frame.variable(slot);
  for (int64_t i = 0; i <= 999999; ++i) {
    Value index = Value::number(static_cast<double>(i));
    World::check(writeElement(a, u"A", {&index, 1}, index));
  }
  long after = residentKb();
  std::printf("%-8s %9d elements %8.1f MB resident (target at most 32)\n", "array", 1000000,
              (after - before) / 1024.0);
}

double seconds(const std::function<double(int64_t)>& work, int64_t n, double& checksum) {
  auto start = std::chrono::steady_clock::now();
  checksum = work(n);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) quick = true;
    else only.emplace_back(argv[i]);
  }
  auto wanted = [&](const char* name) {
    if (only.empty()) return true;
    for (auto& o : only)
      if (o == name) return true;
    return false;
  };
  struct Row {
    const char* name;
    double (*work)(int64_t);
    int64_t size, quickSize;
  };
  const Row rows[] = {
      {"loop", loop, 10000000, 100000},
      {"compare", compare, 5000000, 100000},
      {"strcat", strcat, 5000000, 50000},
      {"hash", hash, 400000, 10000},
  };
  // First, while the heap is fresh: memory freed by the other rows would
  // hide what the array takes.
  if (wanted("array")) array();
  std::printf("%-8s %9s %9s %9s %7s  %s\n", "workload", "N", "at N", "at 2N", "growth", "checksum");
  for (const Row& row : rows) {
    if (!wanted(row.name)) continue;
    int64_t n = quick ? row.quickSize : row.size;
    double sum1 = 0, sum2 = 0;
    double t1 = seconds(row.work, n, sum1);
    double t2 = seconds(row.work, 2 * n, sum2);
    // Under 50 ms the ratio says more about the machine than the work.
    char growth[16] = "short";
    if (t1 >= 0.05) std::snprintf(growth, sizeof growth, "%.2f%s", t2 / t1, t2 / t1 > 2.5 ? "!" : "");
    std::printf("%-8s %9lld %8.3fs %8.3fs %7s  %.0f\n", row.name, static_cast<long long>(n), t1, t2, growth, sum1);
  }
  return 0;
}
