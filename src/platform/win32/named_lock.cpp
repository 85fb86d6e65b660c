// Named lock on Windows: a named mutex, visible to every process of the session.
#include "platform/named_lock.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide.h"

namespace vorn::platform {

struct NamedLock::State {
  win32::UniqueHandle mutex;
  bool held = false;
};

NamedLock::NamedLock(TextView name, unsigned timeoutMs) : state_(std::make_unique<State>()) {
  state_->mutex.reset(CreateMutexW(nullptr, FALSE, toWide(name).c_str()));
  if (!state_->mutex) return;
  DWORD result = WaitForSingleObject(state_->mutex.get(), timeoutMs);
  state_->held = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

NamedLock::~NamedLock() {
  if (state_->held) ReleaseMutex(state_->mutex.get());
}

bool NamedLock::held() const { return state_->held; }

}  // namespace vorn::platform
