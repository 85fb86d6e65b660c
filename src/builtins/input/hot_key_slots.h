// The script's hot keys (SETHOTKEY): one slot per key and modifier pair,
// the slot's index being the ID the key is registered under. Main thread
// only: SETHOTKEY runs on the main script thread, and the hot-key message
// arrives there.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>
#include "platform/text.h"

namespace vorn::builtins::input {

struct HotKeySlot {
  int32_t virtualKey = 0;
  int32_t modifiers = 0;
  Text handler;           // upper case; empty while the slot is free
  int32_t function = -1;  // the handler in the run's function table
  bool registered = false;
  bool paused = false;    // unregistered for a moment by pauseForKey
};

// Registering with the system (the program's hot-key window).
class HotKeyRegistry {
 public:
  virtual ~HotKeyRegistry() = default;
  virtual bool registerKey(int32_t id, int32_t modifiers, int32_t virtualKey) = 0;
  virtual void unregisterKey(int32_t id) = 0;
};

enum class HotKeyChange : uint8_t {
  Refused,         // key 0 with modifiers 0
  Removed,         // no handler name: the key is free again
  Registered,
  RegisterFailed,  // the system refused the key (another program holds it)
  NoHandler,       // no user function of that name
};

class HotKeySlots {
 public:
  explicit HotKeySlots(HotKeyRegistry& registry) : registry_(registry) {}

  // SETHOTKEY: a key and modifier pair already present is unregistered and
  // its slot reused, else a slot is appended. `findFunction` gives the
  // handler's (upper-cased name's) place in the function table, -1 when
  // there is none.
  HotKeyChange set(int32_t virtualKey, int32_t modifiers, TextView handler,
                   const std::function<int32_t(TextView)>& findFunction);
  // The slot a hot-key message names, null unless it holds a registered
  // handler.
  const HotKeySlot* fired(int32_t id) const;
  // Every registered key unregistered, every slot gone (the run's end).
  void clear();

  // The program's own key down of `virtualKey` must not fire the script's
  // hot keys: those on that key, or holding the modifier it is, are
  // unregistered until `resume` gets the IDs returned here. A slot that
  // SETHOTKEY changed meanwhile is left as it was set.
  std::vector<int32_t> pauseForKey(int32_t virtualKey);
  void resume(const std::vector<int32_t>& ids);

  size_t size() const { return slots_.size(); }

 private:
  HotKeyRegistry& registry_;
  std::vector<HotKeySlot> slots_;
};

}  // namespace vorn::builtins::input
