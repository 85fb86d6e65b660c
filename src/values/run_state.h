// What the predefined names need from the running program rather than from
// the system. The engine implements it; defaultRunState() answers for a
// program that has not loaded a script (and serves the unit tests).
#pragma once
#include <cstdint>
#include "platform/text.h"

namespace vorn {

class RunState {
 public:
  virtual ~RunState() = default;

  // GET_VORN_NAME: the caption the program keeps for its main window. Script
  // threads read it too, so the engine answers from its own copy of the
  // caption, never by asking the window (a cross-thread send).
  virtual Text mainWindowCaption() const = 0;

  // COM_ERR_FLG: whether the last COM access of the script thread in this
  // slot (0 the main script, 1 to 64 script threads) failed.
  virtual bool comErrorFlag(int32_t threadSlot) const = 0;
};

// Caption "VORN", the main window's caption before a script is loaded; no
// COM error in any slot.
const RunState& defaultRunState();

}  // namespace vorn
