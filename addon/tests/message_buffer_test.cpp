// Growth of the message buffer, reuse after a full read, and failed growth.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "message_buffer.h"

namespace fenwa {
namespace {

std::string pattern(size_t from, size_t count) {
  std::string text;
  for (size_t i = from; i < from + count; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

std::string readAll(MessageBuffer& buffer) {
  std::vector<char> line(buffer.unread() + 1);
  if (!buffer.readLine(line.data(), static_cast<int>(line.size()))) return "<nothing>";
  return line.data();
}

TEST(MessageBufferGrowth, CapacityTable) {
  // A write of n bytes at once, or of n single characters.
  struct Write { size_t bytes; bool oneByOne; };
  struct Case { const char* name; std::vector<Write> writes; size_t capacity; };
  const Case cases[] = {
      {"nothing", {}, 0},
      {"one character", {{1, true}}, 32},
      {"32 bytes", {{32, false}}, 32},
      {"33 bytes", {{33, false}}, 64},
      {"100 bytes", {{100, false}}, 128},
      {"33 single characters", {{33, true}}, 64},
      {"64 bytes, then one character", {{64, false}, {1, true}}, 128},
      {"40 bytes, then 30", {{40, false}, {30, false}}, 128},
      {"64 bytes, then 65", {{64, false}, {65, false}}, 256},
  };
  for (const auto& c : cases) {
    MessageBuffer buffer;
    std::ostream out(&buffer);
    size_t total = 0;
    for (const auto& w : c.writes) {
      std::string text = pattern(total, w.bytes);
      if (w.oneByOne) {
        for (char ch : text) out.put(ch);
      } else {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
      }
      total += w.bytes;
    }
    EXPECT_TRUE(out.good()) << c.name;
    EXPECT_EQ(buffer.capacity(), c.capacity) << c.name;
    if (total) {
      EXPECT_EQ(readAll(buffer), pattern(0, total)) << c.name;  // nothing lost on growth
    }
  }
}

TEST(MessageBufferGrowth, FullReadFreesTheWholeCapacity) {
  MessageBuffer buffer;
  std::ostream out(&buffer);
  out.write(pattern(0, 33).data(), 33);
  ASSERT_EQ(buffer.capacity(), 64u);
  ASSERT_EQ(readAll(buffer), pattern(0, 33));
  out.write(pattern(5, 60).data(), 60);  // would need 93 bytes behind the old text
  EXPECT_EQ(buffer.capacity(), 64u);
  EXPECT_EQ(readAll(buffer), pattern(5, 60));
}

TEST(MessageBufferGrowth, FailedGrowthKeepsTheTextAndReportsTheFailure) {
  // Neither size can be allocated in a 32-bit process; INT_MAX behind three
  // bytes also needs more than the largest doubling of the capacity.
  const std::streamsize sizes[] = {INT_MAX, 0x70000000};
  static const char source[16] = {};  // never read: growth fails first
  for (std::streamsize size : sizes) {
    MessageBuffer buffer;
    std::ostream out(&buffer);
    out.write("abc", 3);
    out.write(source, size);
    EXPECT_TRUE(out.bad()) << size;
    EXPECT_EQ(buffer.capacity(), 32u) << size;
    out.clear();
    out.write("def", 3);
    EXPECT_TRUE(out.good()) << size;
    EXPECT_EQ(readAll(buffer), "abcdef") << size;
  }
}

}  // namespace
}  // namespace fenwa
