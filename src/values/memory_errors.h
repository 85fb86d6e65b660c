// Running out of memory is one script error wherever it happens, and so is a
// text grown past the one length limit every text is held to. Allocations
// throw (std::bad_alloc, std::length_error, TextTooLong); the boundaries
// where an escaped exception becomes a script error (a statement, a call, a
// built-in, an expression) turn these into the same catchable message, with
// none of the boundary's own prefix.
#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include "platform/text.h"

namespace vorn {

// The longest text the language builds: 64M units (128 MB), well inside a
// 32-bit process. Byte strings are held to the same count of bytes.
constexpr size_t kMaxTextUnits = size_t(1) << 26;

// A text that would grow to `units` units, past kMaxTextUnits.
class TextTooLong : public std::length_error {
 public:
  explicit TextTooLong(uint64_t units) : std::length_error("text too long"), units_(units) {}
  uint64_t units() const { return units_; }

 private:
  uint64_t units_;
};

[[noreturn]] void throwTextTooLong(uint64_t units);

// The one check before a text is built or grown to `units` units.
inline void checkTextLength(uint64_t units) {
  if (units > kMaxTextUnits) [[unlikely]]
    throwTextTooLong(units);
}

// True for an exception that ran out of memory or made a text too long.
bool isMemoryFailure(const std::exception& e);
// The script error of an escaped exception: the memory failure's own
// message, else `prefix` followed by the exception's text. For a memory
// failure it first frees a reserve kept for this moment, so that the
// message and the report that follows find memory while the script's data
// still holds the rest; restoreMemoryReserve() takes it back after the
// report.
Text escapedErrorText(const std::exception& e, TextView prefix = {});
// Takes the reserve back when it was freed and memory allows; never throws.
void restoreMemoryReserve() noexcept;

}  // namespace vorn
