// A file the program holds open: read whole, with the sharing the caller
// asks for. The file functions keep one open between FOPEN and FCLOSE when a
// script asks for exclusive access; writing a file back goes through
// replaceFileBytes.
#pragma once
#include <cstdint>
#include "platform/files.h"

namespace vorn::platform {

struct OpenRequest {
  bool write = false;      // read and write access; otherwise read only
  bool create = false;     // create the file when it is missing
  bool exclusive = false;  // deny every other open while held
};

class OpenFile {
 public:
  OpenFile() = default;
  ~OpenFile() { close(); }
  OpenFile(OpenFile&& other) noexcept : handle_(other.handle_) { other.handle_ = kNone; }
  OpenFile& operator=(OpenFile&& other) noexcept {
    if (this != &other) {
      close();
      handle_ = other.handle_;
      other.handle_ = kNone;
    }
    return *this;
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  // A file held elsewhere without sharing fails with FileFailure::Sharing; a
  // folder with FileFailure::Denied.
  FileError open(TextView path, const OpenRequest& request);
  bool isOpen() const { return handle_ != kNone; }
  void close();

  FileError readAll(Bytes& out);

 private:
  static constexpr intptr_t kNone = -1;
  intptr_t handle_ = kNone;  // HANDLE on Windows, descriptor elsewhere
};

}  // namespace vorn::platform
