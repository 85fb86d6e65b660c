// FenwaAddon.dll as its callers see it: loaded with LoadLibrary, its exports
// found by plain name, text written through its stream (directly and by the
// fenwa_writer.dll test library) and read back with get_message.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "fenwa_api.h"

namespace {

template <typename Fn>
Fn procedure(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// A fresh load per test: unloading destroys the buffer and the started flag.
class FenwaAddon : public testing::Test {
 protected:
  void SetUp() override {
    addon_ = LoadLibraryW(L"FenwaAddon.dll");
    ASSERT_NE(addon_, nullptr) << "LoadLibrary error " << GetLastError();
    startup_ = procedure<fenwa::StartupFn>(addon_, "startup_fenwa");
    shutdown_ = procedure<fenwa::ShutdownFn>(addon_, "shutdown_fenwa");
    stream_ = procedure<fenwa::StreamFn>(addon_, "get_internal_message_buffer");
    getMessage_ = procedure<fenwa::GetMessageFn>(addon_, "get_message");
    ASSERT_TRUE(startup_ && shutdown_ && stream_ && getMessage_);
  }
  void TearDown() override { unload(); }

  void unload() {
    if (addon_) FreeLibrary(addon_);
    addon_ = nullptr;
  }

  void write(const std::string& text) {
    std::ostream* out = stream_();
    out->write(text.data(), static_cast<std::streamsize>(text.size()));
    ASSERT_TRUE(out->good());
  }

  // Every line until get_message returns 0; bounded, so a fault that never
  // empties the buffer fails instead of hanging.
  std::vector<std::string> drain(int size = 256) {
    std::vector<std::string> lines;
    std::vector<char> out(static_cast<size_t>(size));
    for (int i = 0; i < 1000 && getMessage_(out.data(), size) == 1; ++i) lines.push_back(out.data());
    return lines;
  }

  HMODULE addon_ = nullptr;
  fenwa::StartupFn startup_ = nullptr;
  fenwa::ShutdownFn shutdown_ = nullptr;
  fenwa::StreamFn stream_ = nullptr;
  fenwa::GetMessageFn getMessage_ = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(FenwaAddon, LinesTable) {
  struct Case { std::string text; int size; Lines lines; };
  const Case cases[] = {
      {"a\r\nb\nc", 16, {"a", "b", "c"}},
      {"a\rb\r", 16, {"a", "b"}},
      {"a\n\nb", 16, {"a", "", "b"}},
      {"a\n\rb", 16, {"a", "", "b"}},
      {"a\r\rb", 16, {"a", "", "b"}},
      {"\r\n", 16, {""}},
      {"", 16, {}},
      {"abc\n", 4, {"abc"}},
      {"abcd\nz", 4, {"abc", "z"}},
      {std::string(100, 'x') + "\nnext", 10, {"xxxxxxxxx", "next"}},  // the rest is dropped
      {"abc\ndef", 1, {"", ""}},
  };
  startup_();
  for (const auto& c : cases) {
    write(c.text);
    Lines lines;
    for (int i = 0; i < 100; ++i) {
      char out[64];
      std::memset(out, '#', sizeof out);
      if (getMessage_(out, c.size) != 1) break;
      lines.push_back(out);
      for (size_t j = static_cast<size_t>(c.size); j < sizeof out; ++j) {
        ASSERT_EQ(out[j], '#') << "wrote past the caller's buffer, text " << testing::PrintToString(c.text);
      }
    }
    EXPECT_EQ(lines, c.lines) << testing::PrintToString(c.text) << " read with size " << c.size;
  }
}

// A reader cannot wait for an LF that may never come, so a CR read as the
// last byte ends the line and an LF written after it ends an empty one.
TEST_F(FenwaAddon, CrAndLfWrittenApartGiveAnEmptyLine) {
  startup_();
  write("a\r");
  EXPECT_EQ(drain(), Lines{"a"});
  write("\nb");
  EXPECT_EQ(drain(), (Lines{"", "b"}));
}

TEST_F(FenwaAddon, NothingBeforeStartupThenTheEarlierText) {
  write("early\n");
  char out[16] = "untouched";
  EXPECT_EQ(getMessage_(out, sizeof out), 0);
  EXPECT_STREQ(out, "untouched");
  startup_();
  EXPECT_EQ(drain(), Lines{"early"});
}

TEST_F(FenwaAddon, BadBufferOrSizeWritesAndConsumesNothing) {
  struct Case { bool nullBuffer; int size; };
  const Case cases[] = {{false, 0}, {false, -1}, {false, INT_MIN}, {true, 16}, {true, 0}};
  startup_();
  write("line\n");
  for (const auto& c : cases) {
    char out[16] = "untouched";
    EXPECT_EQ(getMessage_(c.nullBuffer ? nullptr : out, c.size), 0) << c.size;
    EXPECT_STREQ(out, "untouched") << c.size;
  }
  EXPECT_EQ(drain(), Lines{"line"});
}

TEST_F(FenwaAddon, StartingTwiceKeepsTheText) {
  startup_();
  write("one\n");
  startup_();
  EXPECT_EQ(drain(), Lines{"one"});
}

TEST_F(FenwaAddon, ShutdownReleasesSymbolsButLinesStayReadable) {
  startup_();
  write("kept\n");
  EXPECT_NE(shutdown_(), 0);
  EXPECT_EQ(drain(), Lines{"kept"});
}

// Bytes of arguments left on the stack after a call of get_message: none when
// the callee pops them itself (stdcall).
int argumentBytesLeft(fenwa::GetMessageFn fn, char* buffer, int size) {
  int left;
  asm volatile(
      "movl %%esp, %%esi\n\t"
      "pushl %[size]\n\t"
      "pushl %[buffer]\n\t"
      "call *%[fn]\n\t"
      "movl %%esi, %%eax\n\t"
      "subl %%esp, %%eax\n\t"
      "movl %%esi, %%esp\n\t"
      : "=a"(left)
      : [fn] "r"(fn), [buffer] "r"(buffer), [size] "r"(size)
      : "ecx", "edx", "esi", "memory", "cc");
  return left;
}

TEST_F(FenwaAddon, GetMessagePopsItsArguments) {
  char out[16];
  EXPECT_EQ(argumentBytesLeft(getMessage_, out, sizeof out), 0);
}

class FenwaWriter : public FenwaAddon {
 protected:
  using WriteFn = int(__stdcall*)(const char*);
  void SetUp() override {
    FenwaAddon::SetUp();
    writer_ = LoadLibraryW(L"fenwa_writer.dll");
    ASSERT_NE(writer_, nullptr) << "LoadLibrary error " << GetLastError();
    write_ = procedure<WriteFn>(writer_, "fenwa_write");
    writeLine_ = procedure<WriteFn>(writer_, "fenwa_write_line");
    ASSERT_TRUE(write_ && writeLine_);
  }
  void TearDown() override {
    if (writer_) FreeLibrary(writer_);
    FenwaAddon::TearDown();
  }

  HMODULE writer_ = nullptr;
  WriteFn write_ = nullptr;
  WriteFn writeLine_ = nullptr;
};

TEST_F(FenwaWriter, LinesWrittenByAnotherLibraryReadBack) {
  startup_();
  EXPECT_EQ(writeLine_("hello"), 7);
  EXPECT_EQ(write_("wor"), 3);
  EXPECT_EQ(writeLine_("ld"), 4);
  EXPECT_EQ(write_("tail"), 4);
  EXPECT_EQ(drain(), (Lines{"hello", "world", "tail"}));
}

TEST_F(FenwaWriter, RefusesNullTextAndAMissingLibrary) {
  EXPECT_EQ(write_(nullptr), -1);
  EXPECT_EQ(writeLine_(nullptr), -1);
  unload();
  EXPECT_EQ(GetModuleHandleW(L"FenwaAddon.dll"), nullptr);
  EXPECT_EQ(writeLine_("lost"), -1);
}

}  // namespace
