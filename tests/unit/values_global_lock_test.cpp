// Script threads share only the global frame: concurrent reads and writes
// through the store must neither corrupt it nor lose a write.
#include <gtest/gtest.h>
#include <thread>
#include "values/declare.h"
#include "values/variable_store.h"

namespace vorn {
namespace {

TEST(GlobalLock, ThreadsWritingTheirOwnElementsLoseNothing) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  GlobalStore globals;
  {
    auto locked = globals.lock();
    ASSERT_TRUE(declareVariable(locked.frame(), intern(u"SHARED"), std::vector<int64_t>{kThreads - 1}).isOk());
    ASSERT_TRUE(declareVariable(locked.frame(), intern(u"LOG"), std::span<const int64_t>()).isOk());
    locked.frame().variable(1).value = Value::text(u"");
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&globals, t] {
      Frame own;  // each script thread runs in its own frames
      NameSite shared(u"SHARED"), log(u"LOG");
      std::vector<Value> at = {Value::number(t)};
      for (int i = 1; i <= kRounds; ++i) {
        Value current;
        Status status = Status::ok();
        readVariable(own, globals, shared, u"SHARED", u"SHARED", at, current, status);
        double n = current.isEmpty() ? 0 : current.realPayload();
        if (assignVariable(own, globals, shared, u"SHARED", u"SHARED", at, Value::number(n + 1)).failed()) return;
        appendToText(own, globals, log, u"LOG", u"x");
      }
    });
  }
  for (auto& thread : threads) thread.join();
  auto locked = globals.lock();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(locked.frame().variable(0).array().at(t).realPayload(), kRounds);
  EXPECT_EQ(locked.frame().variable(1).value.textPayload().size(), size_t(kThreads * kRounds));
}

}  // namespace
}  // namespace vorn
