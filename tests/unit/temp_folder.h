// A fresh folder under the system's temporary folder for file fixtures,
// removed with everything in it when the fixture goes.
#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include "platform/files.h"
#include "platform/text.h"

namespace vorn::testing {

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    native_ = std::filesystem::temp_directory_path() /
              ("vorn-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(native_);
    path_ = platform::fullPath(native_.u16string());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(native_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Windows form, as scripts see it.
  const Text& path() const { return path_; }
  Text file(TextView relative) const { return path_ + u"\\" + Text(relative); }
  std::filesystem::path native(TextView relative) const {
    Text slashed(relative);
    for (auto& c : slashed)
      if (c == u'\\') c = u'/';
    return native_ / std::filesystem::path(slashed);
  }

  void write(TextView relative, std::string_view bytes) const {
    auto target = native(relative);
    std::filesystem::create_directories(target.parent_path());
    platform::writeFileBytes(file(relative), bytes);
  }

 private:
  std::filesystem::path native_;
  Text path_;
};

}  // namespace vorn::testing
