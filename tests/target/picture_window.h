// "Vorn target pictures": a window painting known pixel patterns for the
// image functions to find, and a button whose click the log shows.
#pragma once
#include <cstdint>

namespace vorn::target {

bool openPictures();

// What the window paints at a client point (0x00RRGGBB), for the tables in
// the README and the tests that build templates from it.
uint32_t picturePixel(int x, int y);

}  // namespace vorn::target
