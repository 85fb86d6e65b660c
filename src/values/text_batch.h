// Many text Values made at once (SPLIT's pieces). Their boxes lie side by
// side in blocks of up to kBlockBoxes: one allocation per block instead of
// one per text, and a list's boxes close together in memory. A block is
// freed when the last box in it goes, wherever each text went meanwhile.
#pragma once
#include <cstddef>
#include <cstdint>
#include "values/value.h"

namespace vorn {

struct TextBlock;

class TextBatch {
 public:
  // A block holds at most this many boxes (about 10 KB): a piece kept
  // alone keeps no more than that allocated.
  static constexpr uint32_t kBlockBoxes = 256;

  // `expected`: how many texts will be made (blocks are sized to it).
  explicit TextBatch(size_t expected) : remaining_(expected) {}
  ~TextBatch() { letGo(); }
  TextBatch(const TextBatch&) = delete;
  TextBatch& operator=(const TextBatch&) = delete;

  // The same Value as Value::text(Text(text)). Throws std::bad_alloc.
  Value make(TextView text);

 private:
  void letGo() noexcept;

  TextBlock* block_ = nullptr;
  uint32_t used_ = 0;
  uint32_t capacity_ = 0;
  size_t remaining_;
};

}  // namespace vorn
