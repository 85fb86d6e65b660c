// The buttons and keys a script pressed and has not released, so the end of
// a run can let go of them: "LEFTDOWN", "RIGHTDOWN", "MIDDLEDOWN" or "KBD"
// and the key code, followed in direct mode by "," and the window handle.
// Shared by every script thread; each operation takes the list's lock.
#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>
#include "builtins/input/input_rules.h"
#include "platform/text.h"

namespace vorn::builtins::input {

struct HeldEntry {
  bool isKey = false;
  Button button = Button::Left;  // for buttons
  int32_t key = 0;               // for keys
  uintptr_t window = 0;          // 0: pressed through the system queue
  bool operator==(const HeldEntry&) const = default;
};

Text heldEntryText(const HeldEntry& entry);
// Null for text that names no entry.
std::optional<HeldEntry> parseHeldEntry(TextView text);

class HeldInput {
 public:
  // A press adds its entry once; a release takes it out.
  void press(const HeldEntry& entry);
  void release(const HeldEntry& entry);
  // True when the script holds the key down through the system queue.
  bool holdsKey(int32_t key) const;
  std::vector<Text> entries() const;
  // Empties the list and gives what it held, oldest first.
  std::vector<HeldEntry> takeAll();

 private:
  mutable std::mutex lock_;
  std::vector<Text> entries_;
};

HeldInput& heldInput();

}  // namespace vorn::builtins::input
