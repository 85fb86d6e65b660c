// Touch as BTN(TOUCH, ...) makes it: up to two contacts put down, moved from
// where they went down to where they are lifted, and lifted together. The
// system's injection is behind TouchInjector, so the contact logic runs the
// same against a fake.
#pragma once
#include <cstdint>
#include <span>
#include <vector>
#include "builtins/input/input_rules.h"

namespace vorn::builtins::input {

// POINTER_FLAG_ bits.
constexpr uint32_t kTouchInRange = 0x2, kTouchInContact = 0x4;
constexpr uint32_t kTouchDown = 0x10000, kTouchUpdate = 0x20000, kTouchUp = 0x40000;

struct TouchPoint {
  uint32_t pointerId = 0;
  int32_t x = 0, y = 0;
  uint32_t flags = 0;
  bool operator==(const TouchPoint&) const = default;
};

class TouchInjector {
 public:
  virtual ~TouchInjector() = default;
  // Prepares injection for two contacts; false when the system has none.
  virtual bool initialise() = 0;
  virtual void inject(std::span<const TouchPoint> frame) = 0;
  virtual void sleep(uint32_t ms) = 0;
  virtual bool stopRequested() = 0;
};

class TouchContacts {
 public:
  enum class Outcome : uint8_t {
    Done,             // contacts are down (or held back for the next DOWN)
    Released,         // every contact was lifted
    Unavailable,      // the system injects no touch: nothing happened
    TooManyContacts,  // a third contact
  };
  static constexpr size_t kMaxContacts = 2;

  // `holdBack`: a DOWN whose contact goes down with the next one.
  Outcome act(ButtonAction action, int32_t x, int32_t y, double waitMs, TouchInjector& injector, bool holdBack = false);
  // Lifts whatever is down (the end of a run).
  void releaseAll(TouchInjector& injector);
  size_t count() const { return contacts_.size(); }

 private:
  struct Contact {
    int32_t startX, startY, endX, endY;
    bool ended = false, down = false;
  };
  void lift(double waitMs, TouchInjector& injector);

  std::vector<Contact> contacts_;
  bool initialised_ = false, available_ = false;
};

TouchContacts& touchContacts();

}  // namespace vorn::builtins::input
