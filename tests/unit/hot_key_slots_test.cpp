// The script's hot-key slots: which slot a key gets, what is registered
// and unregistered, and which slot a hot-key message runs.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "builtins/input/hot_key_slots.h"

namespace vorn::builtins::input {
namespace {

class RecordingRegistry : public HotKeyRegistry {
 public:
  std::map<int32_t, std::pair<int32_t, int32_t>> registered;  // id -> (modifiers, key)
  std::vector<std::string> calls;
  bool refuse = false;
  bool registerKey(int32_t id, int32_t modifiers, int32_t key) override {
    calls.push_back("register " + std::to_string(id));
    if (refuse) return false;
    registered[id] = {modifiers, key};
    return true;
  }
  void unregisterKey(int32_t id) override {
    calls.push_back("unregister " + std::to_string(id));
    registered.erase(id);
  }
};

// Functions H (0) and M.H (1).
int32_t lookup(TextView name) {
  if (name == u"H") return 0;
  if (name == u"M.H") return 1;
  return -1;
}

TEST(HotKeySlots, Changes) {
  RecordingRegistry registry;
  HotKeySlots slots(registry);
  struct Step { int32_t key, modifiers; const char16_t* handler; HotKeyChange change; size_t size; };
  const Step steps[] = {
      {0, 0, u"H", HotKeyChange::Refused, 0},
      {65, 2, u"h", HotKeyChange::Registered, 1},
      {66, 2, u"M.H", HotKeyChange::Registered, 2},
      {65, 2, u"M.H", HotKeyChange::Registered, 2},  // same pair: slot 0 again
      {65, 0, u"H", HotKeyChange::Registered, 3},    // other modifiers: a new slot
      {65, 2, u"", HotKeyChange::Removed, 3},
      {65, 2, u"H", HotKeyChange::Registered, 3},    // a freed slot is reused
      {67, 0, u"", HotKeyChange::Removed, 3},        // nothing to remove: no slot
      {0, 4, u"H", HotKeyChange::Registered, 4},     // a modifier alone is a key
      {68, 0, u"NOSUCH", HotKeyChange::NoHandler, 5},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(slots.set(s.key, s.modifiers, s.handler, lookup), s.change) << s.key << "," << s.modifiers;
    EXPECT_EQ(slots.size(), s.size) << s.key << "," << s.modifiers;
  }
  EXPECT_EQ(registry.registered.size(), 4u);
  EXPECT_EQ(registry.registered[0], (std::pair<int32_t, int32_t>{2, 65}));
  ASSERT_NE(slots.fired(0), nullptr);
  EXPECT_EQ(slots.fired(0)->handler, u"H");
  EXPECT_EQ(slots.fired(0)->function, 0);
  ASSERT_NE(slots.fired(1), nullptr);
  EXPECT_EQ(slots.fired(1)->function, 1);
  EXPECT_EQ(slots.fired(4), nullptr) << "a slot without handler runs nothing";
  EXPECT_EQ(slots.fired(5), nullptr);
  EXPECT_EQ(slots.fired(-1), nullptr);
}

// The old registration goes before the new one is made, so re-setting a key
// does not collide with itself.
TEST(HotKeySlots, ReplaceUnregistersFirst) {
  RecordingRegistry registry;
  HotKeySlots slots(registry);
  (void)slots.set(65, 2, u"H", lookup);
  (void)slots.set(65, 2, u"M.H", lookup);
  EXPECT_EQ(registry.calls, (std::vector<std::string>{"register 0", "unregister 0", "register 0"}));
}

TEST(HotKeySlots, RefusedRegistrationLeavesSlotFree) {
  RecordingRegistry registry;
  registry.refuse = true;
  HotKeySlots slots(registry);
  EXPECT_EQ(slots.set(65, 2, u"H", lookup), HotKeyChange::RegisterFailed);
  EXPECT_EQ(slots.fired(0), nullptr);
  registry.refuse = false;
  slots.clear();
  EXPECT_EQ(registry.calls, (std::vector<std::string>{"register 0"})) << "nothing to unregister";
}

TEST(HotKeySlots, ClearUnregistersEverything) {
  RecordingRegistry registry;
  HotKeySlots slots(registry);
  (void)slots.set(65, 2, u"H", lookup);
  (void)slots.set(66, 2, u"H", lookup);
  (void)slots.set(65, 2, u"", lookup);
  slots.clear();
  EXPECT_TRUE(registry.registered.empty());
  EXPECT_EQ(slots.size(), 0u);
  EXPECT_EQ(slots.fired(1), nullptr);
}

}  // namespace
}  // namespace vorn::builtins::input

namespace vorn::builtins::input {
namespace {

// Which of the script's hot keys the program's own key down pauses.
TEST(HotKeySlots, PauseForKey) {
  struct Key { int32_t key, modifiers; };
  const Key keys[] = {{65, 2}, {66, 1}, {65, 0}, {112, 4}, {67, 8}};  // ctrl+A, alt+B, A, shift+F1, win+C
  struct Case { int32_t down; std::vector<int32_t> paused; };
  const Case cases[] = {
      {65, {0, 2}},   // A: both A keys
      {17, {0}},      // Ctrl
      {163, {0}},     // right Ctrl
      {164, {1}},     // left Alt
      {16, {3}},      // Shift
      {92, {4}},      // right Windows key
      {90, {}},       // Z: none
  };
  for (const auto& c : cases) {
    RecordingRegistry registry;
    HotKeySlots slots(registry);
    for (const auto& k : keys) (void)slots.set(k.key, k.modifiers, u"H", lookup);
    EXPECT_EQ(slots.pauseForKey(c.down), c.paused) << c.down;
    for (int32_t id : c.paused) EXPECT_EQ(registry.registered.count(id), 0u) << c.down << " id " << id;
    EXPECT_EQ(registry.registered.size(), 5 - c.paused.size()) << c.down;
    slots.resume(c.paused);
    EXPECT_EQ(registry.registered.size(), 5u) << c.down;
  }
}

TEST(HotKeySlots, ChangesWhilePaused) {
  RecordingRegistry registry;
  HotKeySlots slots(registry);
  (void)slots.set(65, 2, u"H", lookup);
  (void)slots.set(66, 2, u"H", lookup);
  const std::vector<int32_t> paused = slots.pauseForKey(17);
  ASSERT_EQ(paused, (std::vector<int32_t>{0, 1}));
  // The script removes one and sets the other anew meanwhile.
  (void)slots.set(65, 2, u"", lookup);
  (void)slots.set(66, 2, u"M.H", lookup);
  registry.calls.clear();
  slots.resume(paused);
  EXPECT_EQ(registry.calls, std::vector<std::string>{}) << "nothing the script changed is registered again";
  EXPECT_EQ(registry.registered.count(0), 0u);
  ASSERT_NE(slots.fired(1), nullptr);
  EXPECT_EQ(slots.fired(1)->function, 1);
  // The end of the run unregisters only what is registered.
  slots.clear();
  EXPECT_EQ(registry.calls, (std::vector<std::string>{"unregister 1"}));
}

TEST(HotKeySlots, ResumeRefused) {
  RecordingRegistry registry;
  HotKeySlots slots(registry);
  (void)slots.set(65, 2, u"H", lookup);
  const std::vector<int32_t> paused = slots.pauseForKey(65);
  registry.refuse = true;
  slots.resume(paused);
  EXPECT_EQ(slots.fired(0), nullptr);
  registry.calls.clear();
  slots.clear();
  EXPECT_EQ(registry.calls, std::vector<std::string>{});
}

}  // namespace
}  // namespace vorn::builtins::input
