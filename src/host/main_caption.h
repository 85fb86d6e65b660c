// The caption vorn.exe keeps for its main window (the script's file name,
// "VORN" before one is loaded), as the run reads it: GET_VORN_NAME and the
// default INI file of READINI, WRITEINI and DELETEINI. Script threads read
// it too, so it is a locked copy, never a question to the window.
#pragma once
#include <mutex>
#include "platform/path_text.h"
#include "values/run_state.h"

namespace vorn::host {

// The caption for a script: its file name as written in the path.
inline Text captionOf(TextView scriptPath) {
  TextView name = fileNameOf(scriptPath);
  return name.empty() ? Text(u"VORN") : Text(name);
}

class MainCaption final : public RunState {
 public:
  void set(TextView caption) {
    std::lock_guard<std::mutex> hold(lock_);
    caption_ = Text(caption);
  }
  Text mainWindowCaption() const override {
    std::lock_guard<std::mutex> hold(lock_);
    return caption_;
  }
  // The engine answers the main script's flag itself; the host keeps none.
  bool comErrorFlag(int32_t) const override { return false; }

 private:
  mutable std::mutex lock_;
  Text caption_ = u"VORN";
};

}  // namespace vorn::host
