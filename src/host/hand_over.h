// Handing a script to the running interactive instance: the starter leaves
// the script's path and parameters as setting SetFile and posts a message; the running
// instance takes it and deletes it. One slot, so a starter waits (bounded)
// until an earlier request was taken before writing its own, and the check
// and the write happen under a lock every instance shares.
#pragma once
#include <functional>
#include "platform/text.h"

namespace vorn::host {

enum class HandOverOutcome {
  Left,      // SetFile holds our specification: post the message
  Busy,      // an earlier request was not taken in time: nothing written
  Failed,    // the settings file could not be written
};

struct HandOverWait {
  int rounds = 50;           // checks of the slot
  unsigned pauseMs = 100;    // between checks
  std::function<void(unsigned)> sleepMs;  // pumps messages on Windows
};

// `specification` in the command-line form (script_spec.h commandLineSpec).
HandOverOutcome leaveSpecification(TextView settingsFile, TextView specification,
                                   const HandOverWait& wait);

// The running instance: the waiting specification, deleted from the file;
// empty when there is none.
Text takeSpecification(TextView settingsFile);

}  // namespace vorn::host
