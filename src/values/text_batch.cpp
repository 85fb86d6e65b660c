// Text boxes allocated in blocks, and the freeing of any text box.
#include "values/text_batch.h"
#include <algorithm>
#include <atomic>
#include <new>

namespace vorn {

// The boxes follow the header. `live` counts the boxes not yet freed plus
// the slots still to be handed out while the batch holds the block, plus
// one for the batch itself.
struct TextBlock {
  std::atomic<uint32_t> live;
  uint32_t capacity;
};

namespace {

constexpr size_t kHeader = (sizeof(TextBlock) + alignof(TextBox) - 1) / alignof(TextBox) * alignof(TextBox);

char* boxAt(void* block, uint32_t slot) { return static_cast<char*>(block) + kHeader + (slot - 1) * sizeof(TextBox); }

}  // namespace

void destroyTextBox(TextBox* box) noexcept {
  const uint32_t slot = box->slot;
  if (slot == 0) {
    delete box;
    return;
  }
  char* start = reinterpret_cast<char*>(box) - kHeader - size_t(slot - 1) * sizeof(TextBox);
  auto* block = std::launder(reinterpret_cast<TextBlock*>(start));
  box->~TextBox();
  if (block->live.fetch_sub(1, std::memory_order_acq_rel) == 1) ::operator delete(static_cast<void*>(block));
}

void TextBatch::letGo() noexcept {
  if (!block_) return;
  // The slots never handed out and the batch's own hold.
  const uint32_t unused = capacity_ - used_ + 1;
  if (block_->live.fetch_sub(unused, std::memory_order_acq_rel) == unused) ::operator delete(static_cast<void*>(block_));
  block_ = nullptr;
}

Value TextBatch::make(TextView text) {
  if (text.empty()) return Value::text(Text());
  Text owned(text);
  if (used_ == capacity_) {
    letGo();
    const uint32_t capacity = uint32_t(std::clamp<size_t>(remaining_, 1, kBlockBoxes));
    void* memory = ::operator new(kHeader + size_t(capacity) * sizeof(TextBox));
    block_ = new (memory) TextBlock{{capacity + 1}, capacity};
    capacity_ = capacity;
    used_ = 0;
  }
  if (remaining_ > 0) --remaining_;
  // The boxes are written in order: the next ones are asked for ahead.
  if (used_ + 8 < capacity_) __builtin_prefetch(boxAt(block_, used_ + 8), 1);
  auto* box = new (boxAt(block_, ++used_)) TextBox(std::move(owned));
  static_assert(kBlockBoxes <= UINT16_MAX, "a box's slot is 16 bits");
  box->slot = uint16_t(used_);
  Value v(Kind::UStr);
  v.owns_ = true;
  v.payload_.shared = box;
  return v;
}

}  // namespace vorn
