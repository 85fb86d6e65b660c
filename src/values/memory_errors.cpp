// The texts of memory failures and the length check of every text.
#include "values/memory_errors.h"
#include <atomic>
#include <new>
#include "values/messages.h"
#include "values/number_text.h"

namespace vorn {

namespace {

// Enough for an error's message, location and report, and for the EXCEPT
// part that may run while the memory is still full.
constexpr size_t kReserveBytes = size_t(4) << 20;

std::atomic<void*> reserve{::operator new(kReserveBytes, std::nothrow)};

void releaseMemoryReserve() noexcept { ::operator delete(reserve.exchange(nullptr)); }

}  // namespace

void restoreMemoryReserve() noexcept {
  if (reserve.load(std::memory_order_relaxed)) return;
  void* taken = ::operator new(kReserveBytes, std::nothrow);
  void* expected = nullptr;
  if (taken && !reserve.compare_exchange_strong(expected, taken)) ::operator delete(taken);
}

void throwTextTooLong(uint64_t units) { throw TextTooLong(units); }

bool isMemoryFailure(const std::exception& e) {
  // length_error: a container asked for more than it can ever hold.
  return dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const std::length_error*>(&e);
}

Text escapedErrorText(const std::exception& e, TextView prefix) {
  if (!isMemoryFailure(e)) return Text(prefix) + fromUtf8(e.what());
  if (auto* tooLong = dynamic_cast<const TextTooLong*>(&e))
    return messageText(Message::TextTooLong, formatInteger(int64_t(tooLong->units())));
  releaseMemoryReserve();
  return messageText(Message::OutOfMemory);
}

}  // namespace vorn
