// The seam to the window system: capture, the clipboard's bitmap and JPEG
// files. `win32/image_system.cpp` asks GDI, the clipboard and GDI+;
// `posix/image_system.cpp` has no screen, so every call fails.
#pragma once
#include <string>
#include "builtins/images/bmp_format.h"
#include "builtins/images/capture_plan.h"
#include "platform/text.h"

namespace vorn::builtins::images {

enum class CaptureOutcome : uint8_t { Done, NoWindow, EmptyArea, Failed };

// The request's area as 32-bit pixels, top row first.
CaptureOutcome capturePicture(const CaptureRequest& request, Picture& out);
// One pixel of the screen (0x00RRGGBB), through the thread's own 1x1
// bitmap; Outside for a point off the virtual desktop.
enum class PixelOutcome : uint8_t { Done, Outside, Failed };
PixelOutcome captureScreenPixel(int64_t x, int64_t y, uint32_t& pixel);

// The clipboard's bitmap as a packed DIB (one try); false when it holds
// none or is held by another program.
bool clipboardDib(std::string& out);
// Puts a packed DIB on the clipboard (one try).
bool putClipboardDib(const std::string& dib);

// Writes the picture as a JPEG file of that quality (1..100).
bool saveJpegFile(TextView path, const Picture& picture, int quality);

}  // namespace vorn::builtins::images
