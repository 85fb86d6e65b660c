// The remote block: 4096 bytes inside the process that owns a control, for
// the messages whose records and texts must live there (tabs, tree views,
// list views, toolbars, status bars). One block serves every message of one
// operation and is freed when its owner goes, on every path. Every record
// the control writes fits in the block, and every text is asked for with a
// length that fits too: a text that would not fit is skipped, never read
// in part and never written past the block.
#pragma once
#include <windows.h>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include "platform/text.h"
#include "platform/win32/unique_handle.h"

namespace vorn::builtins::controls {

// Memory reserved in another process, released with it.
class RemoteMemory {
 public:
  RemoteMemory() = default;
  RemoteMemory(HANDLE process, void* address) : process_(process), address_(address) {}
  ~RemoteMemory() { reset(); }
  RemoteMemory(const RemoteMemory&) = delete;
  RemoteMemory& operator=(const RemoteMemory&) = delete;
  RemoteMemory(RemoteMemory&& other) noexcept
      : process_(other.process_), address_(std::exchange(other.address_, nullptr)) {}
  RemoteMemory& operator=(RemoteMemory&& other) noexcept {
    if (this != &other) {
      reset();
      process_ = other.process_;
      address_ = std::exchange(other.address_, nullptr);
    }
    return *this;
  }
  void* get() const { return address_; }
  void reset() {
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    address_ = nullptr;
  }

 private:
  HANDLE process_ = nullptr;  // borrowed from the block's process handle
  void* address_ = nullptr;
};

class RemoteBlock {
 public:
  static constexpr uint32_t kSize = 4096;
  // Records go at the start, texts after them.
  static constexpr uint32_t kTextOffset = 256;
  static constexpr uint32_t kTextUnits = (kSize - kTextOffset) / sizeof(char16_t);

  // Opens the process of `control` and reserves the block there; false
  // when the window, the process or the memory cannot be had.
  bool open(HWND control);
  explicit operator bool() const { return memory_.get() != nullptr; }
  // The target is a 64-bit process: its records have the 64-bit layouts.
  bool wide() const { return wide_; }
  // The address inside the target of a place in the block.
  uintptr_t address(uint32_t offset = 0) const { return reinterpret_cast<uintptr_t>(memory_.get()) + offset; }

  bool write(uint32_t offset, const void* data, uint32_t size);
  bool read(uint32_t offset, void* data, uint32_t size);
  // Writes `record` at the block's start, the rest of the record area
  // zeroed and the text area emptied (so a control that writes no text
  // leaves none behind), in one write.
  template <typename Record>
  bool writeRecord(const Record& record) {
    static_assert(sizeof(Record) <= kTextOffset);
    char area[kTextOffset + sizeof(char16_t)] = {};
    std::memcpy(area, &record, sizeof record);
    return write(0, area, sizeof area);
  }
  template <typename Record>
  bool readRecord(Record& record) {
    return read(0, &record, sizeof record);
  }
  // The text at kTextOffset, `units` long at most, up to its terminator.
  bool readText(uint32_t units, Text& out);
  // The same for a text whose length the control answered: none when it
  // may have been cut to the block.
  std::optional<Text> readAnsweredText(LRESULT length);

 private:
  platform::win32::UniqueHandle process_;
  RemoteMemory memory_;  // after the handle: released before it closes
  bool wide_ = false;
};

// A message to a control of another program that gives up when the program
// does not answer; none then.
std::optional<LRESULT> sendControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// --- what the item functions read and do through the block ---

std::optional<Text> tabText(RemoteBlock& block, HWND tab, int32_t index);
bool tabItemRect(RemoteBlock& block, HWND tab, int32_t index, RECT& rect);
// WM_NOTIFY to the tab control's parent window with its header in the block.
bool notifyTab(RemoteBlock& block, HWND window, HWND tab, UINT code);

struct TreeItemFacts {
  Text text;
  int32_t children = 0;
  uint32_t state = 0;
  bool textWhole = false;  // false: too long for the block, `text` empty
};
std::optional<TreeItemFacts> treeItem(RemoteBlock& block, HWND tree, uint64_t item);
bool treeItemRect(RemoteBlock& block, HWND tree, uint64_t item, bool textOnly, RECT& rect);

std::optional<Text> listViewText(RemoteBlock& block, HWND list, int32_t row, int32_t column);
// A column's header text; none when the column cannot be read.
std::optional<Text> listViewColumnText(RemoteBlock& block, HWND list, int32_t column);
bool setListViewState(RemoteBlock& block, HWND list, int32_t row, uint32_t state, uint32_t mask);
bool listViewPosition(RemoteBlock& block, HWND list, int32_t row, POINT& point);

struct ToolbarButtonFacts {
  int32_t command = 0;
  uint8_t state = 0, style = 0;
};
std::optional<ToolbarButtonFacts> toolbarButton(RemoteBlock& block, HWND toolbar, int32_t index);
std::optional<Text> toolbarText(RemoteBlock& block, HWND toolbar, int32_t command);
bool toolbarItemRect(RemoteBlock& block, HWND toolbar, int32_t index, RECT& rect);

// A part's text when it fits in `maxUnits` with its terminator.
std::optional<Text> statusText(RemoteBlock& block, HWND status, int32_t part,
                               uint32_t maxUnits = RemoteBlock::kTextUnits);
bool statusPartRect(RemoteBlock& block, HWND status, int32_t part, RECT& rect);

}  // namespace vorn::builtins::controls
