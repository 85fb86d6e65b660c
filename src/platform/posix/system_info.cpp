// Screen facts on the host build: fixed headless answers (see the header).
#include "platform/system_info.h"

namespace vorn::platform {

namespace {
constexpr int32_t kHeadlessWidth = 1280;
constexpr int32_t kHeadlessHeight = 1024;
constexpr int32_t kHeadlessColourBits = 32;
}  // namespace

ScreenPoint cursorPosition() { return {kHeadlessWidth / 2, kHeadlessHeight / 2}; }
int32_t virtualScreenWidth() { return kHeadlessWidth; }
int32_t virtualScreenHeight() { return kHeadlessHeight; }
int32_t screenColourBits() { return kHeadlessColourBits; }

}  // namespace vorn::platform
