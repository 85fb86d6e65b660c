// Named lock on the host: flock on a file in the temporary folder. The kernel
// drops the lock when its holder dies.
#include "platform/named_lock.h"
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

namespace vorn::platform {

struct NamedLock::State {
  int fd = -1;
  bool held = false;
};

NamedLock::NamedLock(TextView name, unsigned timeoutMs) : state_(std::make_unique<State>()) {
  auto file = std::filesystem::temp_directory_path() / ("vorn-lock-" + toUtf8(name));
  state_->fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (state_->fd < 0) return;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (::flock(state_->fd, LOCK_EX | LOCK_NB) == 0) {
      state_->held = true;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    if (std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

NamedLock::~NamedLock() {
  if (state_->fd >= 0) ::close(state_->fd);  // closing releases the lock
}

bool NamedLock::held() const { return state_->held; }

}  // namespace vorn::platform
