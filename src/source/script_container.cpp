// Opening the enciphered container. Only plain scripts exist so far: every
// file passes through as read.
#include "source/script_container.h"

namespace vorn {

ContainerStatus openScriptContainer(Lines& lines, TextView path) { return {}; }

}  // namespace vorn
