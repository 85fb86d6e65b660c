// The texts of memory failures and the length check of every text.
#include "values/memory_errors.h"
#include <new>
#include "values/messages.h"
#include "values/number_text.h"

namespace vorn {

void throwTextTooLong(uint64_t units) { throw TextTooLong(units); }

bool isMemoryFailure(const std::exception& e) {
  // length_error: a container asked for more than it can ever hold.
  return dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const std::length_error*>(&e);
}

Text escapedErrorText(const std::exception& e, TextView prefix) {
  if (auto* tooLong = dynamic_cast<const TextTooLong*>(&e))
    return messageText(Message::TextTooLong, formatInteger(int64_t(tooLong->units())));
  if (isMemoryFailure(e)) return messageText(Message::OutOfMemory);
  return Text(prefix) + fromUtf8(e.what());
}

}  // namespace vorn
