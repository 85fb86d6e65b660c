// The input family's rows and its share of each run: the button swap read
// as the run starts; held input let go, the lock lifted and the script's hot
// keys unregistered as it ends.
#include <mutex>
#include "builtins/input/held_input.h"
#include "builtins/input/input_family.h"
#include "builtins/input/input_state.h"
#include "builtins/input/input_system.h"
#include "builtins/input/touch_contacts.h"

namespace vorn::builtins::input {

namespace {

constexpr FamilyEntry kRows[] = {
    {BuiltinId::Mmv, moveMouse},          {BuiltinId::Btn, pressButton},
    {BuiltinId::Kbd, pressKey},           {BuiltinId::Sckey, sendShortcutKeys},
    {BuiltinId::Mouseorg, setMouseOrigin}, {BuiltinId::Getkeystate, getKeyState},
    {BuiltinId::Lockhard, lockHard},      {BuiltinId::Lockhardex, lockHardEx},
    {BuiltinId::Muscur, mouseCursor},     {BuiltinId::Sethotkey, setHotKey},
};

void beginRun() { setButtonsSwapped(systemSwapsButtons()); }

// What a script left pressed is let go, whatever way the run ended.
void endRun() {
  const auto entered = enterSection(inputSection());
  for (const HeldEntry& entry : heldInput().takeAll()) releaseHeldEntry(entry);
  touchContacts().releaseAll(touchInjector(nullptr));
  endLockRun();
}

}  // namespace

const FamilyDescriptor kInputFamily = {kRows, beginRun, endRun};

}  // namespace vorn::builtins::input
