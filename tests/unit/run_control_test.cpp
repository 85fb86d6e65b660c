// Stop requests from the STOP button and the stop hot key.
#include <gtest/gtest.h>
#include <vector>
#include "values/run_control.h"

namespace vorn {
namespace {

// The button takes effect only at level 0, raising it to 1, and answers whether it did. A press at
// level 1 or level 10 answers false and leaves the level alone.
TEST(RunControl, ButtonStopsOnceOnly) {
  RunControl control;
  EXPECT_TRUE(control.pressStopButton());
  EXPECT_EQ(control.stopLevel(), 1);
  EXPECT_FALSE(control.pressStopButton());
  EXPECT_EQ(control.stopLevel(), 1);
  control.setStopLevel(10);
  EXPECT_FALSE(control.pressStopButton());
  EXPECT_EQ(control.stopLevel(), 10);
}

// A starting level, then for each hot-key press the level after it and what the press answered.
struct HotKeyCase {
  int startLevel;
  std::vector<int> levels;    // after each press
  std::vector<bool> toFront;  // what each press answered
};

class StopHotKeyTest : public ::testing::TestWithParam<HotKeyCase> {};

// Each press adds 10 only while the sum stays at or below 100, so 90 goes to 100 but 95 stays 95.
// The press answers true once the new level is above 20: from 0 the answers for 10 and 20 are
// false and for 30 true, and from 1 the answer for 21 is already true.
TEST_P(StopHotKeyTest, ClimbsByTenUpToAHundred) {
  RunControl control;
  control.setStopLevel(GetParam().startLevel);
  for (size_t i = 0; i < GetParam().levels.size(); ++i) {
    EXPECT_EQ(control.pressStopHotKey(), GetParam().toFront[i]) << "press " << i;
    EXPECT_EQ(control.stopLevel(), GetParam().levels[i]) << "press " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, StopHotKeyTest,
    ::testing::Values(HotKeyCase{0, {10, 20, 30}, {false, false, true}},
                      HotKeyCase{1, {11, 21}, {false, true}},
                      HotKeyCase{85, {95, 95}, {true, true}},
                      HotKeyCase{90, {100, 100}, {true, true}}));

// Recording does not count as an active run, but Paused does.
TEST(RunControl, States) {
  RunControl control;
  EXPECT_EQ(control.state(), StopWindowState::Idle);
  EXPECT_FALSE(control.runActive());
  control.setState(StopWindowState::Recording);
  EXPECT_FALSE(control.runActive());
  control.setState(StopWindowState::Paused);
  EXPECT_TRUE(control.runActive());
}

}  // namespace
}  // namespace vorn
