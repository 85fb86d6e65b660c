// The template search. Every mode becomes one comparison: a template pixel
// matches when (area ^ template) & care is 0, care being the colour mask, or
// 0 for a transparent pixel (mode -1 first turns both pictures into 8-bit
// colours). A plain row scan checks the whole template at each position;
// this one first checks two pixels whose colours are rare in a sample of the
// area, then a few more probes of other rare colours, and only then the rest,
// stopping at the first pixel that differs; where that lets too much through,
// row hashes take over. The hits and their order are the row scan's.
#include "builtins/images/image_search.h"
#include <algorithm>
#include <cstddef>
#if defined(__i386__) || defined(__x86_64__)
#define VORN_IMAGES_X86 1
#include <emmintrin.h>
#else
#define VORN_IMAGES_X86 0
#endif

namespace vorn::builtins::images {

namespace {

struct Probe {
  int dx = 0;
  int dy = 0;
  uint32_t key = 0;
};

// The template in comparable form, with the order to check it in.
// A rectangle of the template without transparent pixels.
struct Block {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct Pattern {
  PixelImage tmpl;
  int width = 0;
  int height = 0;
  uint32_t mask = 0;           // what of a pixel takes part
  bool hasClear = false;       // modes 1..4
  uint32_t clear = 0;          // the transparent colour, masked
  std::vector<uint32_t> care;  // with hasClear, row-major: mask, or 0 for a transparent pixel
  bool anySolid = false;
  Block block;                 // the largest solid rectangle
  Probe anchor;
  Probe second;                // checked together with the anchor
  std::vector<Probe> probes;   // checked after the anchor, before the rest
};

constexpr int kCandidateColours = 16;
constexpr int kSlotBits = 13;
constexpr std::size_t kCountedColours = std::size_t{1} << (kSlotBits - 1);
constexpr int kProbes = 8;
constexpr int kSampleRows = 32;
// What hashing the rows costs per position, in pixels compared.
constexpr uint64_t kHashScanWorth = 8;

// The transparent corner of modes 1..4, or -1.
int transparentCorner(int mode) { return mode >= 1 && mode <= 4 ? mode - 1 : -1; }

void chooseProbes(Pattern& p, const PixelImage& area) {
  struct Colour {
    uint32_t key;
    uint32_t inTemplate;
    uint32_t inSample = 0;
    int x, y;  // its first pixel in the template
  };
  // Colours counted in a small open table; once it holds kCountedColours,
  // further new colours go uncounted (a template that varied has rare
  // colours among the counted ones too).
  constexpr std::size_t kSlots = 2 * kCountedColours;
  std::vector<int32_t> slot(kSlots, -1);  // index into colours
  std::vector<Colour> colours;
  colours.reserve(kCountedColours);
  for (int y = 0; y < p.height && colours.size() < kCountedColours; ++y) {
    const uint32_t* row = p.tmpl.row(y);
    for (int x = 0; x < p.width; ++x) {
      uint32_t key = row[x] & p.mask;
      if (p.hasClear && key == p.clear) continue;
      std::size_t s = (key * 0x9E3779B1u) >> (32 - kSlotBits);
      while (slot[s] >= 0 && colours[slot[s]].key != key) s = (s + 1) & (kSlots - 1);
      if (slot[s] >= 0) {
        ++colours[slot[s]].inTemplate;
      } else if (colours.size() < kCountedColours) {
        slot[s] = static_cast<int32_t>(colours.size());
        colours.push_back({key, 1, 0, x, y});
      }
    }
  }
  if (colours.empty()) return;
  p.anySolid = true;
  // The colours rarest in the template, then ranked by how often a sample of
  // the area shows them: a colour the area lacks rejects every position.
  std::size_t kept = std::min<std::size_t>(colours.size(), kCandidateColours);
  std::partial_sort(colours.begin(), colours.begin() + kept, colours.end(),
                    [](const Colour& a, const Colour& b) {
                      return a.inTemplate != b.inTemplate ? a.inTemplate < b.inTemplate
                                                          : (a.y != b.y ? a.y < b.y : a.x < b.x);
                    });
  colours.resize(kept);
  int step = std::max(1, area.height / kSampleRows);
  for (int y = step / 2; y < area.height; y += step) {
    const uint32_t* row = area.row(y);
    for (int x = 0; x < area.width; ++x) {
      uint32_t v = row[x] & p.mask;
      for (Colour& c : colours) {
        if (c.key == v) {
          ++c.inSample;
          break;
        }
      }
    }
  }
  std::stable_sort(colours.begin(), colours.end(), [](const Colour& a, const Colour& b) {
    return a.inSample != b.inSample ? a.inSample < b.inSample : a.inTemplate < b.inTemplate;
  });
  auto probeOf = [](const Colour& c) { return Probe{c.x, c.y, c.key}; };
  p.anchor = probeOf(colours[0]);
  p.second = colours.size() > 1 ? probeOf(colours[1]) : p.anchor;
  for (std::size_t i = 1; i < colours.size() && p.probes.size() < kProbes; ++i) p.probes.push_back(probeOf(colours[i]));
}

// The largest rectangle of solid pixels, by the histogram of solid run
// heights above each row.
Block largestSolidBlock(const Pattern& p) {
  Block best;
  std::vector<int> height(p.width + 1, 0);  // a 0 at the end empties the stack
  std::vector<int> stack;
  for (int y = 0; y < p.height; ++y) {
    const uint32_t* care = p.care.data() + static_cast<std::size_t>(y) * p.width;
    for (int x = 0; x < p.width; ++x) height[x] = care[x] ? height[x] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= p.width; ++x) {
      while (!stack.empty() && height[stack.back()] >= height[x]) {
        int h = height[stack.back()];
        stack.pop_back();
        int left = stack.empty() ? 0 : stack.back() + 1;
        if (static_cast<int64_t>(h) * (x - left) > static_cast<int64_t>(best.width) * best.height)
          best = Block{left, y - h + 1, x - left, h};
      }
      stack.push_back(x);
    }
  }
  return best;
}

Pattern prepare(const PixelImage& tmpl, const PixelImage& area, uint32_t mask, int mode) {
  Pattern p;
  p.tmpl = tmpl;
  p.width = tmpl.width;
  p.height = tmpl.height;
  p.mask = mask;
  int corner = transparentCorner(mode);
  if (corner >= 0) {
    p.hasClear = true;
    p.clear = tmpl.at((corner & 1) ? tmpl.width - 1 : 0, (corner & 2) ? tmpl.height - 1 : 0) & mask;
    p.care.reserve(static_cast<std::size_t>(tmpl.width) * static_cast<std::size_t>(tmpl.height));
    for (int y = 0; y < tmpl.height; ++y) {
      const uint32_t* row = tmpl.row(y);
      for (int x = 0; x < tmpl.width; ++x) p.care.push_back((row[x] & mask) == p.clear ? 0 : mask);
    }
  }
  chooseProbes(p, area);
  p.block = p.hasClear ? largestSolidBlock(p) : Block{0, 0, p.width, p.height};
  return p;
}

// Whether the template matches at (x, y); `work` grows by the pixels compared.
// The pixel that last told a position apart is tried first: in a repeating
// picture the same pixel tends to differ at every position.
bool matchesAt(const Pattern& p, const PixelImage& area, int x, int y, Probe& lastMiss, uint64_t& work) {
  ++work;
  if ((area.at(x + lastMiss.dx, y + lastMiss.dy) ^ lastMiss.key) & p.mask) return false;
  for (const Probe& probe : p.probes) {
    ++work;
    if ((area.at(x + probe.dx, y + probe.dy) ^ probe.key) & p.mask) return false;
  }
  for (int r = 0; r < p.height; ++r) {
    const uint32_t* a = area.row(y + r) + x;
    const uint32_t* t = p.tmpl.row(r);
    int i = 0;
    if (p.hasClear) {
      const uint32_t* care = p.care.data() + static_cast<std::size_t>(r) * p.width;
      while (i < p.width && ((a[i] ^ t[i]) & care[i]) == 0) ++i;
    } else {
      while (i < p.width && ((a[i] ^ t[i]) & p.mask) == 0) ++i;
    }
    work += static_cast<uint64_t>(i) + 1;
    if (i < p.width) {
      lastMiss = Probe{i, r, t[i] & p.mask};
      return false;
    }
  }
  return true;
}

// The first x in [from, to] where both rows hold their key under the mask
// (a at x, b at x), or to + 1. Two pixels of rare colours in different places
// let through far fewer positions than one.
inline int findPairPlain(const uint32_t* a, const uint32_t* b, int x, int to, uint32_t keyA, uint32_t keyB,
                         uint32_t mask) {
  for (; x <= to; ++x) {
    if ((((a[x] ^ keyA) | (b[x] ^ keyB)) & mask) == 0) return x;
  }
  return x;
}

#if VORN_IMAGES_X86
// Eight positions a step. The 32-bit Windows build does not assume SSE2, so
// it is asked for here and used where the processor has it.
__attribute__((target("sse2"))) int findPairSse2(const uint32_t* a, const uint32_t* b, int x, int to,
                                                 uint32_t keyA, uint32_t keyB, uint32_t mask) {
  const __m128i ka = _mm_set1_epi32(static_cast<int>(keyA));
  const __m128i kb = _mm_set1_epi32(static_cast<int>(keyB));
  const __m128i m = _mm_set1_epi32(static_cast<int>(mask));
  const __m128i zero = _mm_setzero_si128();
  for (; x + 7 <= to; x += 8) {
    __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
    __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x + 4));
    __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
    __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x + 4));
    __m128i d0 = _mm_or_si128(_mm_xor_si128(a0, ka), _mm_xor_si128(b0, kb));
    __m128i d1 = _mm_or_si128(_mm_xor_si128(a1, ka), _mm_xor_si128(b1, kb));
    __m128i e0 = _mm_cmpeq_epi32(_mm_and_si128(d0, m), zero);
    __m128i e1 = _mm_cmpeq_epi32(_mm_and_si128(d1, m), zero);
    if (_mm_movemask_epi8(_mm_or_si128(e0, e1))) break;
  }
  return findPairPlain(a, b, x, to, keyA, keyB, mask);
}

bool hasSse2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse2") != 0;
  }();
  return has;
}
#endif

int findPair(const uint32_t* a, const uint32_t* b, int from, int to, uint32_t keyA, uint32_t keyB,
             uint32_t mask) {
#if VORN_IMAGES_X86
  if (hasSse2()) return findPairSse2(a, b, from, to, keyA, keyB, mask);
#endif
  return findPairPlain(a, b, from, to, keyA, keyB, mask);
}

// The most hits a search records before it stops (one past the cap when
// the caller wants more than the cap, to tell that a further hit exists).
std::size_t hitLimit(int64_t hitNumber) {
  if (hitNumber == 0) return 1;
  if (hitNumber < 0 || hitNumber > kMaxImageHits) return kMaxImageHits + 1;
  return static_cast<std::size_t>(hitNumber);
}

// Positions by the rows of the template's solid block (the whole template
// unless it has transparent pixels): each area row's windows of the block's
// width are hashed, and each column follows the block's row hashes downwards
// the way a string search follows a pattern (KMP), so every pixel costs the
// same whatever the pictures hold. Positions whose block rows all hash alike
// are checked in full, each top row in turn, so the hits come in the row
// scan's order.
void rowHashScan(const Pattern& p, const PixelImage& area, int fromY, std::size_t limit,
                 std::vector<ImageHit>& hits) {
  constexpr uint64_t kBase = 0x9E3779B97F4A7C15ull;
  const Block& b = p.block;
  const int columns = area.width - p.width + 1;
  const int lastY = area.height - p.height;
  uint64_t top = 1;  // kBase to the block's width less one
  for (int i = 1; i < b.width; ++i) top *= kBase;
  auto mix = [](uint32_t key) { return (static_cast<uint64_t>(key) + 1) * 0xC2B2AE3D27D4EB4Full; };
  std::vector<uint64_t> rowHash(b.height);
  for (int r = 0; r < b.height; ++r) {
    uint64_t h = 0;
    const uint32_t* t = p.tmpl.row(b.y + r) + b.x;
    for (int i = 0; i < b.width; ++i) h = h * kBase + mix(t[i] & p.mask);
    rowHash[r] = h;
  }
  std::vector<int> fail(b.height, 0);  // the longest proper border of rows 0..r
  for (int r = 1, k = 0; r < b.height; ++r) {
    while (k > 0 && rowHash[r] != rowHash[k]) k = fail[k - 1];
    if (rowHash[r] == rowHash[k]) ++k;
    fail[r] = k;
  }
  std::vector<int> state(columns, 0);
  std::vector<uint64_t> window(columns);
  std::vector<int> candidates;
  candidates.reserve(columns);
  Probe lastMiss = p.anchor;
  // Area row y holds block row b.height - 1 for the position whose top row is
  // y - b.height + 1 - b.y.
  for (int y = fromY + b.y; y - b.height + 1 - b.y <= lastY; ++y) {
    const uint32_t* row = area.row(y) + b.x;
    uint64_t h = 0;
    for (int i = 0; i < b.width; ++i) h = h * kBase + mix(row[i] & p.mask);
    window[0] = h;
    for (int x = 1; x < columns; ++x) {
      h = (h - mix(row[x - 1] & p.mask) * top) * kBase + mix(row[x + b.width - 1] & p.mask);
      window[x] = h;
    }
    candidates.clear();
    for (int x = 0; x < columns; ++x) {
      int k = state[x];
      while (k > 0 && window[x] != rowHash[k]) k = fail[k - 1];
      if (window[x] == rowHash[k]) ++k;
      if (k == b.height) {
        candidates.push_back(x);
        k = fail[k - 1];
      }
      state[x] = k;
    }
    int topRow = y - b.height + 1 - b.y;
    if (topRow < fromY) continue;
    int next = 0;
    for (int x : candidates) {
      uint64_t work = 0;
      if (x < next || !matchesAt(p, area, x, topRow, lastMiss, work)) continue;
      hits.push_back({x, topRow});
      if (hits.size() >= limit) return;
      next = x + p.width;
    }
  }
}

void scan(const Pattern& p, const PixelImage& area, std::size_t limit, ImageSearchPath path,
          std::vector<ImageHit>& hits) {
  int lastX = area.width - p.width;
  int lastY = area.height - p.height;
  // Work the anchor did not save: positions it let through that were no hit.
  // Once that outweighs what the row hashes cost per position, they take over
  // (they need every template pixel compared, so not with transparent ones).
  uint64_t wasted = 0;
  uint64_t positions = 0;
  Probe lastMiss = p.anchor;
  for (int y = 0; y <= lastY; ++y) {
    if (!p.anySolid) {  // every pixel transparent: each position matches
      for (int x = 0; x <= lastX; x += p.width) {
        hits.push_back({x, y});
        if (hits.size() >= limit) return;
      }
      continue;
    }
    bool hashesWorthIt = path == ImageSearchPath::kChosen ? y > 0 && wasted > kHashScanWorth * positions
                                                          : path == ImageSearchPath::kRowHashes;
    if (hashesWorthIt) {
      rowHashScan(p, area, y, limit, hits);
      return;
    }
    const uint32_t* anchorRow = area.row(y + p.anchor.dy) + p.anchor.dx;
    const uint32_t* secondRow = area.row(y + p.second.dy) + p.second.dx;
    int x = 0;
    while (x <= lastX) {
      x = findPair(anchorRow, secondRow, x, lastX, p.anchor.key, p.second.key, p.mask);
      if (x > lastX) break;
      uint64_t work = 1;
      if (matchesAt(p, area, x, y, lastMiss, work)) {
        hits.push_back({x, y});
        if (hits.size() >= limit) return;
        x += p.width;
      } else {
        wasted += work;
        ++x;
      }
    }
    positions += static_cast<uint64_t>(lastX) + 1;
  }
}

// Each channel's share of an 8-bit colour: its level of six, weighted.
struct EightBitTables {
  uint32_t red[256];
  uint32_t green[256];
  uint32_t blue[256];
};

const EightBitTables& eightBitTables() {
  static const EightBitTables tables = [] {
    EightBitTables t{};
    for (uint32_t c = 0; c < 256; ++c) {
      uint32_t level = (c * 5 + 127) / 255;
      t.red[c] = level * 36;
      t.green[c] = level * 6;
      t.blue[c] = level;
    }
    return t;
  }();
  return tables;
}

// Both pictures as 8-bit colours, for mode -1.
struct EightBitCopy {
  std::vector<uint32_t> pixels;
  PixelImage view;
};

EightBitCopy eightBitCopy(const PixelImage& image, uint32_t mask) {
  const EightBitTables& t = eightBitTables();
  EightBitCopy copy;
  copy.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const uint32_t* row = image.row(y);
    uint32_t* out = copy.pixels.data() + static_cast<std::size_t>(y) * image.width;
    for (int x = 0; x < image.width; ++x) {
      uint32_t p = row[x] & mask;
      out[x] = t.red[(p >> 16) & 0xFF] + t.green[(p >> 8) & 0xFF] + t.blue[p & 0xFF];
    }
  }
  copy.view = PixelImage{copy.pixels.data(), image.width, image.height, image.width};
  return copy;
}

}  // namespace

uint32_t pixelMaskOf(int64_t colourMask) {
  if (colourMask <= 0) return 0xFFFFFF;
  auto m = static_cast<uint32_t>(colourMask);
  // 0x00BBGGRR as a colour value, 0x00RRGGBB in a pixel.
  return ((m & 0xFF) << 16) | (m & 0xFF00) | ((m >> 16) & 0xFF);
}

uint32_t eightBitColour(uint32_t pixel) {
  const EightBitTables& t = eightBitTables();
  return t.red[(pixel >> 16) & 0xFF] + t.green[(pixel >> 8) & 0xFF] + t.blue[pixel & 0xFF];
}

ImageSearchResult searchImage(const PixelImage& area, const PixelImage& tmpl, const ImageSearch& how,
                              ImageSearchPath path) {
  ImageSearchResult result;
  if (area.empty() || tmpl.empty() || tmpl.width > area.width || tmpl.height > area.height) return result;
  uint32_t mask = pixelMaskOf(how.colourMask);
  std::size_t limit = hitLimit(how.hitNumber);
  if (how.mode == kEightBitMode) {
    EightBitCopy a = eightBitCopy(area, mask);
    EightBitCopy t = eightBitCopy(tmpl, mask);
    scan(prepare(t.view, a.view, 0xFF, 0), a.view, limit, path, result.hits);
  } else {
    scan(prepare(tmpl, area, mask, how.mode), area, limit, path, result.hits);
  }
  if (result.hits.size() > static_cast<std::size_t>(kMaxImageHits)) {
    result.hits.resize(kMaxImageHits);
    result.tooManyHits = true;
  }
  return result;
}

bool hitNumberReached(const ImageSearch& how, const ImageSearchResult& result) {
  if (how.hitNumber < 0) return !result.hits.empty();
  return !result.tooManyHits && result.hits.size() == hitLimit(how.hitNumber);
}

}  // namespace vorn::builtins::images
