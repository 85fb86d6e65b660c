// Climbing from the window under a point to the top-level window a user
// sees, over a made-up window tree.
#include <gtest/gtest.h>
#include <map>
#include <set>
#include "builtins/windows/point_window.h"

namespace vorn::builtins::windows {
namespace {

struct Tree {
  std::map<uintptr_t, uintptr_t> parent;
  std::set<uintptr_t> topLevel;
  std::set<uintptr_t> emptyFrame;

  WindowClimb climb() const {
    return {
        [this](uintptr_t w) { auto it = parent.find(w); return it == parent.end() ? uintptr_t{0} : it->second; },
        [this](uintptr_t w) { return topLevel.count(w) > 0; },
        [this](uintptr_t w) { return emptyFrame.count(w) > 0; },
    };
  }
};

TEST(PointWindow, ClimbStops) {
  struct Case { const char* what; Tree tree; uintptr_t start; uintptr_t expected; };
  const Case cases[] = {
      {"no window", {}, 0, 0},
      {"top-level itself", {{{1, 9}}, {1}, {}}, 1, 1},
      {"control to its frame", {{{3, 2}, {2, 1}}, {1}, {}}, 3, 1},
      // A frame missing from the cache (it appeared within the second)
      // still ends the climb at its own top.
      {"parentless end", {{{3, 2}, {2, 1}}, {}, {}}, 3, 1},
      {"stops before an empty parent", {{{3, 2}, {2, 1}}, {1}, {2}}, 3, 3},
      {"empty top-level parent", {{{3, 2}, {2, 1}}, {1}, {1}}, 3, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(climbToTopLevel(c.start, c.tree.climb()), c.expected) << c.what;
}

// A parent loop (a window tree changing under the climb) ends after 100
// steps instead of spinning.
TEST(PointWindow, ClimbIsBounded) {
  Tree tree{{{1, 2}, {2, 1}}, {}, {}};
  int asked = 0;
  WindowClimb climb = tree.climb();
  auto parentOf = climb.parentOf;
  climb.parentOf = [&](uintptr_t w) { ++asked; return parentOf(w); };
  const uintptr_t found = climbToTopLevel(1, climb);
  EXPECT_EQ(asked, 100);
  EXPECT_EQ(found, 1u);
}

}  // namespace
}  // namespace vorn::builtins::windows
