// Touch contacts over a recording injector: contacts go down, move and are
// lifted as frames of pointers; a third contact is refused.
#include <gtest/gtest.h>
#include "builtins/input/touch_contacts.h"

namespace vorn::testing {
namespace {

using namespace builtins::input;

// Flags a contact carries in the frame that puts it down, and in any later frame where it stays in
// contact, moved or not.
constexpr uint32_t kDown = kTouchDown | kTouchInRange | kTouchInContact;
constexpr uint32_t kMove = kTouchUpdate | kTouchInRange | kTouchInContact;

// Keeps each injected frame and each requested sleep. With stopAfterSleeps set to n, stopRequested
// turns true from the nth sleep on; -1 never stops.
class RecordingInjector : public TouchInjector {
 public:
  bool initialise() override {
    ++initialisations;
    return available;
  }
  void inject(std::span<const TouchPoint> frame) override { frames.emplace_back(frame.begin(), frame.end()); }
  void sleep(uint32_t ms) override {
    sleeps.push_back(ms);
    if (stopAfterSleeps >= 0 && static_cast<int>(sleeps.size()) >= stopAfterSleeps) stop = true;
  }
  bool stopRequested() override { return stop; }

  bool available = true;
  bool stop = false;
  int stopAfterSleeps = -1;
  int initialisations = 0;
  std::vector<std::vector<TouchPoint>> frames;
  std::vector<uint32_t> sleeps;
};

// Initialisation fails once and is not retried: every later Down or Click reports Unavailable
// without another initialise call, and no contact is counted.
TEST(TouchContactsTest, WithoutTouchInjectionNothingHappens) {
  RecordingInjector injector;
  injector.available = false;
  TouchContacts touch;
  EXPECT_EQ(touch.act(ButtonAction::Down, 1, 2, 0, injector), TouchContacts::Outcome::Unavailable);
  EXPECT_EQ(touch.act(ButtonAction::Down, 1, 2, 0, injector), TouchContacts::Outcome::Unavailable);
  EXPECT_EQ(touch.act(ButtonAction::Down, 1, 2, 0, injector), TouchContacts::Outcome::Unavailable);
  EXPECT_EQ(touch.act(ButtonAction::Click, 1, 2, 0, injector), TouchContacts::Outcome::Unavailable);
  EXPECT_EQ(injector.initialisations, 1);  // asked once per process
  EXPECT_TRUE(injector.frames.empty());
  EXPECT_EQ(touch.count(), 0u);
}

// Two contacts fit; a third Down or Click is refused without a frame and leaves both contacts
// down. Each frame lists all contacts, so the second Down also repeats contact 0 in place.
// releaseAll lifts both in one frame and frees the slots for a new Down.
TEST(TouchContactsTest, AThirdContactIsRefusedAndTheFirstTwoStayDown) {
  RecordingInjector injector;
  TouchContacts touch;
  EXPECT_EQ(touch.act(ButtonAction::Down, 10, 20, 0, injector), TouchContacts::Outcome::Done);
  EXPECT_EQ(touch.act(ButtonAction::Down, 30, 40, 0, injector), TouchContacts::Outcome::Done);
  const size_t framesBefore = injector.frames.size();
  EXPECT_EQ(touch.act(ButtonAction::Down, 50, 60, 0, injector), TouchContacts::Outcome::TooManyContacts);
  EXPECT_EQ(touch.act(ButtonAction::Click, 50, 60, 0, injector), TouchContacts::Outcome::TooManyContacts);
  EXPECT_EQ(injector.frames.size(), framesBefore);
  EXPECT_EQ(touch.count(), 2u);
  // The second contact went down while the first moved on.
  ASSERT_EQ(injector.frames.size(), 2u);
  EXPECT_EQ(injector.frames[0], (std::vector<TouchPoint>{{0, 10, 20, kDown}}));
  EXPECT_EQ(injector.frames[1], (std::vector<TouchPoint>{{0, 10, 20, kMove}, {1, 30, 40, kDown}}));
  touch.releaseAll(injector);
  EXPECT_EQ(injector.frames.back(), (std::vector<TouchPoint>{{0, 10, 20, kTouchUp}, {1, 30, 40, kTouchUp}}));
  EXPECT_EQ(touch.count(), 0u);
  EXPECT_EQ(touch.act(ButtonAction::Down, 1, 1, 0, injector), TouchContacts::Outcome::Done);
}

// The true argument holds a Down back, so no frame is sent until the next Down injects both
// contacts, each with the down flags.
TEST(TouchContactsTest, AHeldBackDownGoesDownWithTheNext) {
  RecordingInjector injector;
  TouchContacts touch;
  touch.act(ButtonAction::Down, 10, 20, 0, injector, true);
  EXPECT_TRUE(injector.frames.empty());
  touch.act(ButtonAction::Down, 30, 40, 0, injector);
  ASSERT_EQ(injector.frames.size(), 1u);
  EXPECT_EQ(injector.frames[0], (std::vector<TouchPoint>{{0, 10, 20, kDown}, {1, 30, 40, kDown}}));
}

// From (100, 100) to (104, 102), x is the longer distance, so there are 4 steps. At step k the y
// offset is 2 * k / 4 rounded down, giving 100, 101, 101, 102. Each move is followed by the 7 ms
// wait, then a last frame lifts the contact at the end point.
TEST(TouchContactsTest, ASwipeMovesOnePixelAStepAlongTheLongerDistance) {
  RecordingInjector injector;
  TouchContacts touch;
  touch.act(ButtonAction::Down, 100, 100, 0, injector);
  injector.frames.clear();
  injector.sleeps.clear();
  EXPECT_EQ(touch.act(ButtonAction::Up, 104, 102, 7, injector), TouchContacts::Outcome::Released);
  std::vector<std::vector<TouchPoint>> expected = {
      {{0, 101, 100, kMove}}, {{0, 102, 101, kMove}}, {{0, 103, 101, kMove}},
      {{0, 104, 102, kMove}}, {{0, 104, 102, kTouchUp}},
  };
  EXPECT_EQ(injector.frames, expected);
  EXPECT_EQ(injector.sleeps, (std::vector<uint32_t>{7, 7, 7, 7}));
  EXPECT_EQ(touch.count(), 0u);
}

// Contact 0 moves from 100 to 97 in three one-pixel steps while contact 1 is repeated in place. A
// wait of 0 is raised to 3 ms per step, and the final frame lifts both contacts.
TEST(TouchContactsTest, TwoContactsPinchWithAtLeastThreeMillisecondsAStep) {
  RecordingInjector injector;
  TouchContacts touch;
  touch.act(ButtonAction::Down, 100, 100, 0, injector);
  touch.act(ButtonAction::Down, 200, 100, 0, injector);
  injector.frames.clear();
  injector.sleeps.clear();
  // The UP names where the first contact ends; the second stays.
  touch.act(ButtonAction::Up, 97, 100, 0, injector);
  std::vector<std::vector<TouchPoint>> expected = {
      {{0, 99, 100, kMove}, {1, 200, 100, kMove}},
      {{0, 98, 100, kMove}, {1, 200, 100, kMove}},
      {{0, 97, 100, kMove}, {1, 200, 100, kMove}},
      {{0, 97, 100, kTouchUp}, {1, 200, 100, kTouchUp}},
  };
  EXPECT_EQ(injector.frames, expected);
  EXPECT_EQ(injector.sleeps, (std::vector<uint32_t>{3, 3, 3}));
}

// The number of hold frames is 1 plus the whole hundreds in the wait, so 250 gives 1 + 2 = 3.
// Negative and NaN waits count as 0 and give 1.
TEST(TouchContactsTest, ATapIsHeldByReinjectingEveryHundredMilliseconds) {
  struct Case {
    double wait;
    size_t holds;
  } cases[] = {{0, 1}, {99, 1}, {100, 2}, {250, 3}, {-50, 1}, {std::numeric_limits<double>::quiet_NaN(), 1}};
  for (const auto& c : cases) {
    RecordingInjector injector;
    TouchContacts touch;
    EXPECT_EQ(touch.act(ButtonAction::Click, 5, 6, c.wait, injector), TouchContacts::Outcome::Released);
    // Down, the holds, up.
    ASSERT_EQ(injector.frames.size(), c.holds + 2) << c.wait;
    EXPECT_EQ(injector.frames.front(), (std::vector<TouchPoint>{{0, 5, 6, kDown}}));
    for (size_t i = 1; i <= c.holds; ++i) EXPECT_EQ(injector.frames[i], (std::vector<TouchPoint>{{0, 5, 6, kMove}}));
    EXPECT_EQ(injector.frames.back(), (std::vector<TouchPoint>{{0, 5, 6, kTouchUp}}));
    // Initialisation and the click's own 20 ms, then the holds.
    EXPECT_EQ(injector.sleeps.size(), 2 + c.holds) << c.wait;
  }
}

// A wait of 1e12 ms would hold almost without end. Stopping at the fifth sleep limits the frames
// to at most 8, and the contact is still lifted and no longer counted.
TEST(TouchContactsTest, AStopEndsALongHoldButStillLifts) {
  RecordingInjector injector;
  TouchContacts touch;
  injector.stopAfterSleeps = 5;
  touch.act(ButtonAction::Click, 5, 6, 1e12, injector);
  EXPECT_LE(injector.frames.size(), 8u);
  EXPECT_EQ(injector.frames.back(), (std::vector<TouchPoint>{{0, 5, 6, kTouchUp}}));
  EXPECT_EQ(touch.count(), 0u);
}

// An Up with no contact down reports Done and injects nothing.
TEST(TouchContactsTest, AnUpWithNothingDownDoesNothing) {
  RecordingInjector injector;
  TouchContacts touch;
  EXPECT_EQ(touch.act(ButtonAction::Up, 5, 6, 0, injector), TouchContacts::Outcome::Done);
  EXPECT_TRUE(injector.frames.empty());
}

}  // namespace
}  // namespace vorn::testing
