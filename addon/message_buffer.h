// The growable byte buffer behind the message stream: writers append through
// std::ostream, a reader takes the text out again one line at a time.
#pragma once
#include <cstddef>
#include <streambuf>

namespace fenwa {

// Not synchronised: writers and the reader must not use it at the same time.
class MessageBuffer : public std::streambuf {
 public:
  MessageBuffer() = default;
  ~MessageBuffer() override;
  MessageBuffer(const MessageBuffer&) = delete;
  MessageBuffer& operator=(const MessageBuffer&) = delete;

  size_t capacity() const { return capacity_; }
  size_t unread() const { return write_ - read_; }

  // Copies the next line without its line end (CR, LF or CR LF) into out,
  // cut to size - 1 bytes and followed by a 0 byte; the cut rest is dropped.
  // False, with nothing written or consumed, when there is no text, when out
  // is null or when size is below 1.
  bool readLine(char* out, int size);

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  bool grow(size_t need);

  char* data_ = nullptr;
  size_t capacity_ = 0;
  size_t write_ = 0;  // end of the written text
  size_t read_ = 0;   // start of the unread text
};

}  // namespace fenwa
