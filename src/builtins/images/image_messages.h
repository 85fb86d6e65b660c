// The image family's messages, English and Japanese.
#pragma once
#include <cstdint>
#include "platform/text.h"

namespace vorn::builtins::images {

enum class ImageMessage : uint8_t {
  BadMask,          // CHKIMG's colour mask 0xFFFFFF or above
  CaptureFailed,    // the screen or window could not be captured
  NotFound,         // %1: the template's path
  BadBmpFile,       // %1: the path; %2: what is wrong with it
  NotBmp,           // the clipboard holds no usable bitmap
  TooManyHits,      // %1: the most hits recorded
  SaveFailed,       // %1: the file name
  Truncated,        // BMP problems, for BadBmpFile's %2
  NotBmpSignature,
  BadHeader,
  TooLarge,
  Compressed,
  FolderGiven,
  SaveCaptureFailed,  // SAVEIMG's window or area could not be captured
};

Text imageMessage(ImageMessage id, TextView first = {}, TextView second = {});
Text imageMessageIn(ImageMessage id, bool japanese, TextView first = {}, TextView second = {});

}  // namespace vorn::builtins::images
