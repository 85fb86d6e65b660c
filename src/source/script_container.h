// The program's enciphered script container, opened on every script file
// right after it is read. Plain files pass through unchanged.
#pragma once
#include "platform/text.h"
#include "source/text_file.h"

namespace vorn {

struct ContainerStatus {
  bool rejected = false;  // the file must not run; `message` says why
  Text message;
};

ContainerStatus openScriptContainer(Lines& lines, TextView path);

}  // namespace vorn
