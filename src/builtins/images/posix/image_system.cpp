// The host build has no screen and no clipboard.
#include "builtins/images/image_system.h"

namespace vorn::builtins::images {

CaptureOutcome capturePicture(const CaptureRequest&, Picture&) { return CaptureOutcome::Failed; }
bool captureScreenPixel(int32_t, int32_t, uint32_t&) { return false; }
bool clipboardDib(std::string&) { return false; }
bool putClipboardDib(const std::string&) { return false; }
bool saveJpegFile(TextView, const Picture&, int) { return false; }

}  // namespace vorn::builtins::images
