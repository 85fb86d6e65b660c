// The records list-view, tab, tree-view, toolbar and status-bar messages
// exchange through the remote block, as a 32-bit and as a 64-bit target
// lays them out. Fixed-width fields only: the program is 32-bit and writes
// both. The 64-bit layouts cannot run here; their offsets are pinned below.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vorn::builtins::controls::layouts {

// A pointer or handle in a 64-bit target: eight bytes on an eight-byte
// boundary, also where a 32-bit compiler would align a uint64_t to four.
struct alignas(8) Pointer64 {
  uint64_t value = 0;
  Pointer64() = default;
  Pointer64(uint64_t v) : value(v) {}
  operator uint64_t() const { return value; }
};

// Pointers and handles as the target sees them.
template <typename Pointer>
struct TabItem {  // TCITEMW
  uint32_t mask, state, stateMask;
  Pointer text;
  int32_t textMax, image;
  Pointer param;
};

template <typename Pointer>
struct TreeItem {  // TVITEMW
  uint32_t mask;
  Pointer item;
  uint32_t state, stateMask;
  Pointer text;
  int32_t textMax, image, selectedImage, children;
  Pointer param;
};

template <typename Pointer>
struct ListItem {  // LVITEMW, up to iGroup
  uint32_t mask;
  int32_t item, subItem;
  uint32_t state, stateMask;
  Pointer text;
  int32_t textMax, image;
  Pointer param;
  int32_t indent, groupId;
  uint32_t columns;
  Pointer columnList, columnFormats;
  int32_t group;
};

template <typename Pointer>
struct ListColumn {  // LVCOLUMNW, up to iOrder
  uint32_t mask;
  int32_t format, width;
  Pointer text;
  int32_t textMax, subItem, image, order;
};

template <typename Pointer>
struct ToolbarButton {  // TBBUTTON
  int32_t bitmap, command;
  uint8_t state, style;
  uint8_t reserved[sizeof(Pointer) - 2];
  Pointer data, string;
};

template <typename Pointer>
struct NotifyHeader {  // NMHDR
  Pointer from, id;
  uint32_t code;
};

using TabItem32 = TabItem<uint32_t>;
using TabItem64 = TabItem<Pointer64>;
using TreeItem32 = TreeItem<uint32_t>;
using TreeItem64 = TreeItem<Pointer64>;
using ListItem32 = ListItem<uint32_t>;
using ListItem64 = ListItem<Pointer64>;
using ListColumn32 = ListColumn<uint32_t>;
using ListColumn64 = ListColumn<Pointer64>;
using ToolbarButton32 = ToolbarButton<uint32_t>;
using ToolbarButton64 = ToolbarButton<Pointer64>;
using NotifyHeader32 = NotifyHeader<uint32_t>;
using NotifyHeader64 = NotifyHeader<Pointer64>;

// 64-bit offsets and sizes from the published headers (commctrl.h, winuser.h).
static_assert(offsetof(TabItem64, text) == 16 && offsetof(TabItem64, textMax) == 24 &&
              offsetof(TabItem64, param) == 32 && sizeof(TabItem64) == 40);
static_assert(offsetof(TreeItem64, item) == 8 && offsetof(TreeItem64, state) == 16 &&
              offsetof(TreeItem64, stateMask) == 20 && offsetof(TreeItem64, text) == 24 &&
              offsetof(TreeItem64, textMax) == 32 && offsetof(TreeItem64, children) == 44 &&
              offsetof(TreeItem64, param) == 48 && sizeof(TreeItem64) == 56);
static_assert(offsetof(ListItem64, subItem) == 8 && offsetof(ListItem64, state) == 12 &&
              offsetof(ListItem64, stateMask) == 16 && offsetof(ListItem64, text) == 24 &&
              offsetof(ListItem64, textMax) == 32 && offsetof(ListItem64, param) == 40 &&
              offsetof(ListItem64, indent) == 48 && offsetof(ListItem64, columnList) == 64 &&
              offsetof(ListItem64, group) == 80 && sizeof(ListItem64) == 88);
static_assert(offsetof(ListColumn64, text) == 16 && offsetof(ListColumn64, textMax) == 24 &&
              offsetof(ListColumn64, order) == 36 && sizeof(ListColumn64) == 40);
static_assert(offsetof(ToolbarButton64, command) == 4 && offsetof(ToolbarButton64, state) == 8 &&
              offsetof(ToolbarButton64, style) == 9 && offsetof(ToolbarButton64, data) == 16 &&
              offsetof(ToolbarButton64, string) == 24 && sizeof(ToolbarButton64) == 32);
static_assert(offsetof(NotifyHeader64, id) == 8 && offsetof(NotifyHeader64, code) == 16 &&
              sizeof(NotifyHeader64) == 24);

// The 32-bit layouts, which the Windows build also checks against the
// system's own records.
static_assert(offsetof(TabItem32, text) == 12 && sizeof(TabItem32) == 28);
static_assert(offsetof(TreeItem32, text) == 16 && offsetof(TreeItem32, children) == 32 && sizeof(TreeItem32) == 40);
static_assert(offsetof(ListItem32, text) == 20 && offsetof(ListItem32, textMax) == 24 && sizeof(ListItem32) == 60);
static_assert(offsetof(ListColumn32, text) == 12 && offsetof(ListColumn32, textMax) == 16 && sizeof(ListColumn32) == 32);
static_assert(offsetof(ToolbarButton32, data) == 12 && sizeof(ToolbarButton32) == 20);
static_assert(offsetof(NotifyHeader32, code) == 8 && sizeof(NotifyHeader32) == 12);

}  // namespace vorn::builtins::controls::layouts
