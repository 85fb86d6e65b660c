// Any bytes as a BMP file and as a packed DIB: a problem or a picture whose
// size matches its pixels, and nothing read outside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include "builtins/images/bmp_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorn::builtins::images;
  const std::vector<uint8_t> bytes(data, data + size);  // exactly sized, for the sanitizer
  for (bool file : {true, false}) {
    Picture picture;
    const BmpProblem problem = file ? readBmpFile(bytes, picture) : readPackedDib(bytes, picture);
    if (problem != BmpProblem::None) continue;
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height))
      std::abort();
    // What is read writes back and reads the same at 32 bits.
    const std::string again = writeBmpFile(picture.view(), 32);
    Picture back;
    if (readBmpFile({reinterpret_cast<const uint8_t*>(again.data()), again.size()}, back) != BmpProblem::None ||
        back.pixels != picture.pixels)
      std::abort();
  }
  return 0;
}
