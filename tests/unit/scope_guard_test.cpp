/*
 * Checks that a ScopeGuard runs its function when its scope ends normally or through an exception,
 * and does not run it once dismissed.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include "platform/scope_guard.h"

namespace vorn::platform {
namespace {

TEST(ScopeGuard, RunsOnEveryWayOutUnlessDismissed) {
  int runs = 0;
  { ScopeGuard guard([&] { ++runs; }); }
  EXPECT_EQ(runs, 1);
  try {
    ScopeGuard guard([&] { ++runs; });
    throw std::runtime_error("leaving");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(runs, 2);
  {
    ScopeGuard guard([&] { ++runs; });
    guard.dismiss();
  }
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace vorn::platform
