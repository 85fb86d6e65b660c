// Any bytes as an area, a template and a search: the fast search must give
// the plain row scan's hits, in its order, whichever way it goes, and read
// nothing outside the pictures. Colours come from a small palette so that
// hits happen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include "../unit/images_reference.h"
#include "builtins/images/image_search.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorn::builtins::images;
  using vorn::test::OwnedImage;
  if (size < 8) return 0;
  const int modes[] = {0, 1, 2, 3, 4, -1, 9};
  const int64_t masks[] = {0, 1, 255, 256, 65536, 65793, 4144959, -7};
  const int64_t hitNumbers[] = {1, 0, 2, 5, -1, 4096, 4097, 1000000000, -1000000000};
  int aw = 1 + data[0] % 48, ah = 1 + data[1] % 24;
  int tw = data[2] % 8, th = data[3] % 6;  // 0: an empty template
  ImageSearch how{modes[data[4] % 7], masks[data[5] % 8], hitNumbers[data[6] % 9]};
  uint32_t palette[4] = {0x000000, 0x010101, 0x808080, 0xFF00FF};
  if (data[7] & 1) palette[1] = 0x7F7F7F;
  data += 8;
  size -= 8;
  std::size_t next = 0;
  auto pixel = [&] {
    uint8_t b = size ? data[next++ % size] : 0;
    return palette[b & 3] | (static_cast<uint32_t>(b) << 24);
  };
  OwnedImage area(aw, ah), tmpl(tw, th);
  for (uint32_t& p : area.pixels) p = pixel();
  for (uint32_t& p : tmpl.pixels) p = pixel();
  // Templates taken from the area itself find something.
  if (size > 1 && tw > 0 && th > 0 && tw <= aw && th <= ah && (data[0] & 0x80)) {
    int x = data[0] % (aw - tw + 1), y = data[1] % (ah - th + 1);
    for (int ty = 0; ty < th; ++ty)
      for (int tx = 0; tx < tw; ++tx) tmpl.at(tx, ty) = area.at(x + tx, y + ty);
  }
  ImageSearchResult plain = vorn::test::referenceSearch(area.view(), tmpl.view(), how);
  for (ImageSearchPath path : {ImageSearchPath::kChosen, ImageSearchPath::kAnchor, ImageSearchPath::kRowHashes}) {
    ImageSearchResult fast = searchImage(area.view(), tmpl.view(), how, path);
    if (fast.hits != plain.hits || fast.tooManyHits != plain.tooManyHits) std::abort();
  }
  return 0;
}
