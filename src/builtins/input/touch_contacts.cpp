#include "builtins/input/touch_contacts.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vorn::builtins::input {

namespace {

constexpr uint32_t kContact = kTouchInRange | kTouchInContact;

int32_t along(int32_t from, int32_t to, int64_t step, int64_t steps) {
  return static_cast<int32_t>(from + (int64_t{to} - from) * step / steps);
}

}  // namespace

TouchContacts::Outcome TouchContacts::act(ButtonAction action, int32_t x, int32_t y, double waitMs,
                                          TouchInjector& injector, bool holdBack) {
  if (!initialised_) {
    initialised_ = true;
    available_ = injector.initialise();
    if (available_) injector.sleep(20);
  }
  if (!available_) return Outcome::Unavailable;
  if (action != ButtonAction::Up) {
    if (contacts_.size() >= kMaxContacts) return Outcome::TooManyContacts;
    contacts_.push_back({x, y, x, y});
    if (action == ButtonAction::Down && holdBack) return Outcome::Done;
    // Contacts already down move on; the new ones go down.
    std::vector<TouchPoint> frame;
    for (size_t i = 0; i < contacts_.size(); ++i) {
      Contact& contact = contacts_[i];
      frame.push_back({static_cast<uint32_t>(i), contact.startX, contact.startY,
                       (contact.down ? kTouchUpdate : kTouchDown) | kContact});
      contact.down = true;
    }
    injector.inject(frame);
    if (action == ButtonAction::Down) return Outcome::Done;
    injector.sleep(20);
  }
  if (contacts_.empty()) return Outcome::Done;
  for (Contact& contact : contacts_) {
    if (contact.ended) continue;
    contact.endX = x;
    contact.endY = y;
    contact.ended = true;
    break;
  }
  lift(waitMs, injector);
  return Outcome::Released;
}

void TouchContacts::lift(double waitMs, TouchInjector& injector) {
  // A contact held back and never put down goes down now.
  bool pending = false;
  for (const Contact& contact : contacts_) pending |= !contact.down;
  if (pending) {
    std::vector<TouchPoint> frame;
    for (size_t i = 0; i < contacts_.size(); ++i) {
      frame.push_back({static_cast<uint32_t>(i), contacts_[i].startX, contacts_[i].startY,
                       (contacts_[i].down ? kTouchUpdate : kTouchDown) | kContact});
      contacts_[i].down = true;
    }
    injector.inject(frame);
  }
  // Contacts nobody lifted yet are lifted where they are.
  int64_t steps = 0;
  for (const Contact& contact : contacts_) {
    const int64_t dx = std::llabs(int64_t{contact.endX} - contact.startX);
    const int64_t dy = std::llabs(int64_t{contact.endY} - contact.startY);
    if (contact.ended) steps = std::max(steps, std::max(dx, dy));
  }
  const double wait = waitMs > 0 ? std::min(waitMs, 4.0e9) : 0;
  std::vector<TouchPoint> frame(contacts_.size());
  auto place = [&](int64_t step, uint32_t flags) {
    for (size_t i = 0; i < contacts_.size(); ++i) {
      const Contact& c = contacts_[i];
      const bool moves = c.ended && steps > 0;
      frame[i] = {static_cast<uint32_t>(i), moves ? along(c.startX, c.endX, step, steps) : c.startX,
                  moves ? along(c.startY, c.endY, step, steps) : c.startY, flags};
    }
  };
  if (steps > 0) {
    const uint32_t stepWait = contacts_.size() == 2 && wait == 0 ? 3 : static_cast<uint32_t>(wait);
    for (int64_t step = 1; step <= steps; ++step) {
      if (injector.stopRequested()) break;
      place(step, kTouchUpdate | kContact);
      injector.inject(frame);
      injector.sleep(stepWait);
    }
    place(steps, kTouchUp);
  } else {
    if (contacts_.size() == 1) {
      const int64_t times = static_cast<int64_t>(wait / 100) + 1;
      place(0, kTouchUpdate | kContact);
      for (int64_t i = 0; i < times; ++i) {
        if (injector.stopRequested()) break;
        injector.inject(frame);
        injector.sleep(100);
      }
    }
    place(0, kTouchUp);
  }
  injector.inject(frame);
  contacts_.clear();
}

void TouchContacts::releaseAll(TouchInjector& injector) {
  if (contacts_.empty()) return;
  bool anyDown = false;
  for (const Contact& contact : contacts_) anyDown |= contact.down;
  if (anyDown) {
    std::vector<TouchPoint> frame;
    for (size_t i = 0; i < contacts_.size(); ++i)
      if (contacts_[i].down) frame.push_back({static_cast<uint32_t>(i), contacts_[i].startX, contacts_[i].startY, kTouchUp});
    injector.inject(frame);
  }
  contacts_.clear();
}

TouchContacts& touchContacts() {
  static TouchContacts contacts;
  return contacts;
}

}  // namespace vorn::builtins::input
