// A lock shared by every process of the machine that names it the same way:
// several instances of the program append to one log file.
#pragma once
#include <memory>
#include "platform/text.h"

namespace vorn::platform {

class NamedLock {
 public:
  // Waits up to timeoutMs for the lock. A lock another process left behind
  // by dying counts as free.
  NamedLock(TextView name, unsigned timeoutMs);
  ~NamedLock();
  NamedLock(const NamedLock&) = delete;
  NamedLock& operator=(const NamedLock&) = delete;

  bool held() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A lock name for a file path: the same for every spelling that differs only
// in case, and free of characters lock names may not hold.
Text lockNameForPath(TextView prefix, TextView path);

}  // namespace vorn::platform
