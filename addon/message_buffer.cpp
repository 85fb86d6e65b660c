// Growth, appending and line reading of the message buffer.
#include "message_buffer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace fenwa {

MessageBuffer::~MessageBuffer() { std::free(data_); }

// Capacities run 32, 64, 128, ... so a writer that appends in small pieces
// reallocates only log(n) times.
bool MessageBuffer::grow(size_t need) {
  size_t size = capacity_ <= 32 ? 32 : capacity_;
  while (size < need) {
    if (size > SIZE_MAX / 2) return false;  // doubling would wrap to 0 and never end
    size *= 2;
  }
  // The old block stays until the new one exists, so a failed allocation
  // keeps every written byte and the buffer stays usable.
  char* block = static_cast<char*>(std::calloc(size, 1));
  if (!block) return false;
  if (write_) std::memcpy(block, data_, write_);
  std::free(data_);
  data_ = block;
  capacity_ = size;
  return true;
}

MessageBuffer::int_type MessageBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (write_ == capacity_ && !grow(capacity_ + 1)) return traits_type::eof();
  data_[write_++] = traits_type::to_char_type(c);
  return c;
}

std::streamsize MessageBuffer::xsputn(const char* s, std::streamsize n) {
  if (n <= 0) return 0;
  size_t count = static_cast<size_t>(n);
  // write_ <= capacity_ <= SIZE_MAX / 2 + 1 and count fits a streamsize, so
  // the sum cannot wrap.
  if (capacity_ - write_ < count && !grow(write_ + count)) return 0;
  std::memcpy(data_ + write_, s, count);
  write_ += count;
  return n;
}

bool MessageBuffer::readLine(char* out, int size) {
  if (!out || size < 1 || read_ == write_) return false;
  size_t end = read_;
  while (end < write_ && data_[end] != '\r' && data_[end] != '\n') ++end;
  size_t length = end - read_;
  size_t room = static_cast<size_t>(size) - 1;
  if (length > room) length = room;
  std::memcpy(out, data_ + read_, length);
  out[length] = '\0';

  size_t next = end;
  if (next < write_) {
    next += (data_[next] == '\r' && next + 1 < write_ && data_[next + 1] == '\n') ? 2 : 1;
  }
  read_ = next;
  if (read_ == write_) read_ = write_ = 0;  // all read: the whole capacity is free again
  return true;
}

}  // namespace fenwa
