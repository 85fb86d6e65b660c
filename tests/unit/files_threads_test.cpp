// The file table shared by several script threads: appends from four threads
// to one file all arrive, while other slots open and close around them.
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>
#include "builtins/dispatch.h"
#include "builtins/files/file_functions.h"
#include "values/convert.h"
#include "values/globals.h"

namespace vorn::testing {
namespace {

// A script thread's host: arguments are plain literals ("text" or a number).
class LiteralHost : public builtins::BuiltinHost {
 public:
  // A text starting with a double quote becomes a text value with its first and last characters
  // dropped, and no escapes are handled. Any other text must parse as a number, or the evaluation
  // fails.
  bool evaluate(TextView text, Value& out) override {
    if (!text.empty() && text.front() == u'"') {
      out = Value::text(text.substr(1, text.size() - 2));
      return true;
    }
    double n = 0;
    if (!parseNumberLiteral(text, n)) return false;
    out = Value::number(n);
    return true;
  }
  // Each host keeps its own list of messages, so the test can check every thread's host
  // separately.
  void report(TextView message) override { failures.push_back(toUtf8(message)); }
  bool stopping() const override { return false; }
  bool keepPlainSpecialChars() const override { return false; }
  GlobalStore& globals() override { return globals_; }

  // Runs the built-in with this host's own frame. The success flag is ignored, and only the result
  // value is returned.
  Value call(builtins::BuiltinId id, std::vector<Text> arguments) {
    Value result;
    (void)builtins::callBuiltin(id, std::span<const Text>(arguments), frame, *this, result);
    return result;
  }

  std::vector<std::string> failures;

 private:
  // Parses by wrapping the text in a text value and reusing toNumber's conversion.
  static bool parseNumberLiteral(TextView text, double& out) {
    Value v = Value::text(text);
    return toNumber(v, out);
  }
  GlobalStore globals_;
  Frame frame;
};

TEST(FileTableThreads, AppendsFromSeveralThreadsAllArrive) {
  using builtins::BuiltinId;
  // The file table belongs to the process, so slots left by earlier tests are released first; this
  // is what makes slot 1 the one expected.
  builtins::files::releaseAllFiles();
  LiteralHost main;
  double id = 0;
  ASSERT_TRUE(toNumber(main.call(BuiltinId::Fopen, {u"\"\"", u"6"}), id));
  ASSERT_EQ(id, 1);
  constexpr int kThreads = 4, kLines = 20000;
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  // One host per thread, so that frames and failure lists are never shared; only the file table
  // is.
  std::vector<LiteralHost> hosts(kThreads);
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // A spin barrier: no thread starts appending until all four have arrived, which maximises
      // overlap.
      ++ready;
      while (ready < kThreads) std::this_thread::yield();  // all start together
      for (int i = 0; i < kLines; ++i) {
        hosts[t].call(BuiltinId::Fput, {u"1", u"\"line\""});
        // Opening and closing another slot on every round churns the table while slot 1 takes
        // appends. A slot of 1 or less is left alone, and slot 1 is never closed.
        Value other = hosts[t].call(BuiltinId::Fopen, {u"\"\"", u"6"});
        double otherId = 0;
        if (toNumber(other, otherId) && otherId > 1)
          hosts[t].call(BuiltinId::Fclose, {fromUtf8(std::to_string(static_cast<int>(otherId)))});
      }
    });
  for (auto& thread : threads) thread.join();
  double lines = 0;
  // FGET with -1 gives the line count. It must be 4 × 20000 = 80000, so that no append is lost to
  // a race.
  ASSERT_TRUE(toNumber(main.call(BuiltinId::Fget, {u"1", u"-1"}), lines));
  EXPECT_EQ(lines, kThreads * kLines);
  for (const auto& host : hosts) EXPECT_TRUE(host.failures.empty()) << host.failures.front();
  builtins::files::releaseAllFiles();
}

}  // namespace
}  // namespace vorn::testing
