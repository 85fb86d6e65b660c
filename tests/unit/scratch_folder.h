// A fresh folder under the system's temporary folder for tests that touch
// files, removed with everything in it when the test ends.
#pragma once
#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include "platform/files.h"
#include "platform/text.h"

namespace vorn::test {

class ScratchFolder {
 public:
  ScratchFolder() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    std::string name = "vorn-test-" + std::to_string(random()) + "-" +
                       std::to_string(counter++);
    native_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(native_);
    path_ = platform::fullPath(toText(native_));
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(native_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Windows form, without a trailing backslash.
  const Text& path() const { return path_; }
  Text file(TextView relative) const { return path_ + u"\\" + Text(relative); }
  std::filesystem::path native(TextView relative) const {
    Text slashed(relative);
    for (auto& c : slashed)
      if (c == u'\\') c = u'/';
    return native_ / std::filesystem::path(slashed);
  }

  // Creates the folders on the way, so fixtures can write "sub\\x.vrn".
  void write(TextView relative, std::string_view bytes) const {
    std::filesystem::create_directories(native(relative).parent_path());
    platform::replaceFileBytes(file(relative), bytes);
  }
  Bytes read(TextView name) const {
    Bytes bytes;
    platform::readFileBytes(file(name), bytes);
    return bytes;
  }

 private:
  static Text toText(const std::filesystem::path& p) {
#ifdef _WIN32
    std::wstring wide = p.wstring();
    return Text(wide.begin(), wide.end());
#else
    return fromUtf8(p.string());
#endif
  }

  std::filesystem::path native_;
  Text path_;
};

// Restores the current folder when a test that changes it ends.
class CurrentFolderGuard {
 public:
  CurrentFolderGuard() : saved_(platform::currentDirectory()) {}
  ~CurrentFolderGuard() { platform::setCurrentDirectory(saved_); }
  CurrentFolderGuard(const CurrentFolderGuard&) = delete;
  CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

 private:
  Text saved_;
};

}  // namespace vorn::test
