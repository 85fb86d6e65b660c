#include <gtest/gtest.h>
#include "builtins/controls/item_search.h"

namespace vorn::builtins::controls {
namespace {

TEST(ButtonCheckArgument, OutsideTheThreeStatesMeansChecked) {
  const struct {
    int64_t given;
    int32_t target;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {-1, 1}, {1000000000, 1}, {-1000000000, 1}};
  for (const auto& c : cases) EXPECT_EQ(buttonCheckTarget(c.given), c.target) << c.given;
}

// A box is clicked once; a second click only where the third state is in
// play and the first click did not land on the wanted state. An automatic
// three-state box cycles 0 -> 1 -> 2 -> 0.
TEST(CheckBoxSecondClick, OnlyWhenTheThirdStateIsInvolved) {
  const struct {
    int32_t before, now, target;
    bool again;
  } cases[] = {
      {0, 1, 1, false},  // a plain box reached its state
      {1, 0, 0, false},
      {0, 1, 2, true},   // three-state: 0 -> 1, one more to 2
      {2, 0, 1, true},   // 2 -> 0, one more to 1
      {1, 2, 0, true},   // 1 -> 2, one more to 0
      {0, 1, 1, false},
      {1, 2, 2, false},  // landed on the third state as wanted
      {0, 0, 1, false},  // a box that did not move and no third state: no second try
      {2, 2, 1, true},   // a three-state box that did not move: one more try
  };
  for (const auto& c : cases)
    EXPECT_EQ(clickCheckBoxAgain(c.before, c.now, c.target), c.again) << c.before << "->" << c.now << " want " << c.target;
}

TEST(StateImage, CheckBoxStateOfTreeItemsAndRows) {
  const struct {
    uint32_t state;
    int32_t check;
  } cases[] = {
      {0x0000, -1},           // no state image: no check box
      {0x1000, 0},            // image 1: clear
      {0x2000, 1},            // image 2: checked
      {0x2003, 1},            // selection bits do not count
      {0x3000, 2},            // a third image
      {0x5000, 0},            // only two bits of the image index are read
      {0x0FFF, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(stateImageCheck(c.state), c.check) << std::hex << c.state;
}

}  // namespace
}  // namespace vorn::builtins::controls
