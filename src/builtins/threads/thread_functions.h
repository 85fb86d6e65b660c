// CTRLTRD: the script threads' family. The engine owns the threads and
// hands the built-in a seam for the run's thread table while a run lasts.
#pragma once
#include <cstdint>
#include "builtins/dispatch.h"

namespace vorn::builtins {

class ThreadControl {
 public:
  virtual ~ThreadControl() = default;
  // Actions 1 suspend, 2 stop, 3 resume, 10 to 15 priorities; anything
  // else, and a slot that holds no running thread, is ignored.
  virtual void control(int32_t slot, int32_t action) = 0;
};

// The run's thread table; null between runs (CTRLTRD then does nothing).
void setThreadControl(ThreadControl* control);

extern const FamilyTable kThreadFunctions;

}  // namespace vorn::builtins
