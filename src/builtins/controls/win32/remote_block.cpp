/*
 * Reads and changes common controls that belong to another process. It reserves one block of
 * memory in that process and writes item records and an empty text area into it. It then sends the
 * control a message whose pointer is the block's address, and reads back what the control wrote
 * there. RemoteBlock::open must succeed first; it also decides whether the target takes the 64-bit
 * record layouts, and each public function uses wide() to choose the Pointer64 or Pointer32
 * instance. Records start at offset 0 and texts at kTextOffset, so every message of one operation
 * reuses the block and overwrites the previous record. sendControl puts a timeout on each message,
 * so a hung target yields no value instead of blocking.
 */
#include "builtins/controls/win32/remote_block.h"
#include <commctrl.h>
#include <cstddef>
#include "builtins/controls/remote_layouts.h"

namespace vorn::builtins::controls {

// The 32-bit layouts are the system's own records.
static_assert(sizeof(void*) != 4 || (sizeof(layouts::TabItem32) == sizeof(TCITEMW) &&
                                     offsetof(layouts::TabItem32, text) == offsetof(TCITEMW, pszText) &&
                                     offsetof(layouts::TabItem32, textMax) == offsetof(TCITEMW, cchTextMax)));
// When this build is 64-bit, sizeof(void*) != 4 holds and the check passes at once. The 32-bit
// layouts are compared with the system records only in a 32-bit build, where the two must match
// field for field.
static_assert(sizeof(void*) != 4 || (sizeof(layouts::TreeItem32) == sizeof(TVITEMW) &&
                                     offsetof(layouts::TreeItem32, item) == offsetof(TVITEMW, hItem) &&
                                     offsetof(layouts::TreeItem32, text) == offsetof(TVITEMW, pszText) &&
                                     offsetof(layouts::TreeItem32, children) == offsetof(TVITEMW, cChildren)));
// The list item and list column checks compare only field offsets, not the whole record size.
static_assert(sizeof(void*) != 4 || (offsetof(layouts::ListItem32, subItem) == offsetof(LVITEMW, iSubItem) &&
                                     offsetof(layouts::ListItem32, text) == offsetof(LVITEMW, pszText) &&
                                     offsetof(layouts::ListItem32, textMax) == offsetof(LVITEMW, cchTextMax) &&
                                     offsetof(layouts::ListItem32, indent) == offsetof(LVITEMW, iIndent)));
static_assert(sizeof(void*) != 4 || (offsetof(layouts::ListColumn32, text) == offsetof(LVCOLUMNW, pszText) &&
                                     offsetof(layouts::ListColumn32, textMax) == offsetof(LVCOLUMNW, cchTextMax) &&
                                     offsetof(layouts::ListColumn32, order) == offsetof(LVCOLUMNW, iOrder)));
static_assert(sizeof(void*) != 4 || (sizeof(layouts::ToolbarButton32) == sizeof(TBBUTTON) &&
                                     offsetof(layouts::ToolbarButton32, state) == offsetof(TBBUTTON, fsState) &&
                                     offsetof(layouts::ToolbarButton32, data) == offsetof(TBBUTTON, dwData)));
static_assert(sizeof(void*) != 4 || (sizeof(layouts::NotifyHeader32) == sizeof(NMHDR) &&
                                     offsetof(layouts::NotifyHeader32, code) == offsetof(NMHDR, code)));

namespace {

// A control that does not answer in this time counts as gone.
constexpr UINT kAnswerMs = 5000;

using Pointer32 = uint32_t;
using layouts::Pointer64;

}  // namespace

// The memory goes first because RemoteMemory frees through the process handle it borrows. Closing
// the handle first would leave the old block with no handle to free it through.
bool RemoteBlock::open(HWND control) {
  memory_.reset();
  process_.reset();
  DWORD id = 0;
  // GetWindowThreadProcessId returns zero on failure; a zero process id is refused as well.
  if (!IsWindow(control) || !GetWindowThreadProcessId(control, &id) || id == 0) return false;
  // The query right lets IsWow64Process inspect the target, the operation right covers
  // VirtualAllocEx and VirtualFreeEx, and the read and write rights cover the copies.
  process_.reset(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE,
                             FALSE, id));
  if (!process_) return false;
  BOOL selfEmulated = FALSE, targetEmulated = FALSE;
  IsWow64Process(GetCurrentProcess(), &selfEmulated);
  IsWow64Process(process_.get(), &targetEmulated);
  // A 64-bit caller treats any target that is not emulated as 64-bit. A 32-bit caller sees a
  // 64-bit target only when it is itself emulated (a 64-bit system) and the target is not. On a
  // 32-bit system both flags stay FALSE, so the result is narrow. A failed IsWow64Process call
  // also leaves its flag FALSE.
  wide_ = sizeof(void*) == 8 ? !targetEmulated : (selfEmulated && !targetEmulated);
  // If the allocation fails, memory_ holds null and the operator bool returned below is false.
  memory_ = RemoteMemory(process_.get(),
                         VirtualAllocEx(process_.get(), nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  return static_cast<bool>(*this);
}

bool RemoteBlock::write(uint32_t offset, const void* data, uint32_t size) {
  // The bound is tested as size > kSize - offset so that offset + size cannot wrap. For example,
  // offset 4000 with size 200 fails because 200 > 96.
  if (!*this || offset > kSize || size > kSize - offset) return false;
  SIZE_T done = 0;
  // A short copy also counts as failure, not only a failed call.
  return WriteProcessMemory(process_.get(), reinterpret_cast<void*>(address(offset)), data, size, &done) &&
         done == size;
}

bool RemoteBlock::read(uint32_t offset, void* data, uint32_t size) {
  if (!*this || offset > kSize || size > kSize - offset) return false;
  SIZE_T done = 0;
  return ReadProcessMemory(process_.get(), reinterpret_cast<const void*>(address(offset)), data, size, &done) &&
         done == size;
}

bool RemoteBlock::readText(uint32_t units, Text& out) {
  // kTextUnits is (4096 - 256) / 2 = 1920 UTF-16 units. A larger request is cut to that many.
  if (units > kTextUnits) units = kTextUnits;
  // The string is zero-filled first, so the terminator scan below stops at the last unit read at
  // the latest.
  out.assign(units, u'\0');
  if (units > 0 && !read(kTextOffset, out.data(), units * sizeof(char16_t))) return false;
  // The text is trimmed to its first terminator. The units after it, which the control may never
  // have written, are dropped.
  out.resize(std::char_traits<char16_t>::length(out.c_str()));
  return true;
}

std::optional<Text> RemoteBlock::readAnsweredText(LRESULT length) {
  // A text that reaches the end of the area may have been cut, so only lengths up to 1918 are
  // accepted. With length 1919, 1919 + 1 >= 1920 gives no value.
  if (length < 0 || length + 1 >= static_cast<LRESULT>(kTextUnits)) return std::nullopt;
  Text text;
  if (!readText(static_cast<uint32_t>(length) + 1, text)) return std::nullopt;
  return text;
}

std::optional<LRESULT> sendControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  // The call returns zero on timeout, on a hung target or on failure, which gives no value. An
  // answer of 0 is still returned as a value.
  if (!SendMessageTimeoutW(control, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_NORMAL, kAnswerMs, &result))
    return std::nullopt;
  return static_cast<LRESULT>(result);
}

namespace {

// The address is only meaningful inside the target process. It is handed to the control as the
// message's pointer argument.
LPARAM at(const RemoteBlock& block, uint32_t offset = 0) { return static_cast<LPARAM>(block.address(offset)); }

// An empty text area, so a control that writes nothing leaves no old text.
bool clearText(RemoteBlock& block) {
  const char16_t nothing = 0;
  // Only the first unit is written: a single terminator is enough to make the area read as empty.
  return block.write(RemoteBlock::kTextOffset, &nothing, sizeof nothing);
}

// A text that fills the area may have been cut by the control: skipped.
std::optional<Text> wholeText(RemoteBlock& block) {
  Text text;
  // The full area is read. A text of 1919 units or more, or one with no terminator, may have been
  // cut and gives no value.
  if (!block.readText(RemoteBlock::kTextUnits, text) || text.size() + 1 >= RemoteBlock::kTextUnits)
    return std::nullopt;
  return text;
}

bool readRect(RemoteBlock& block, HWND control, UINT message, WPARAM wParam, RECT& rect) {
  const std::optional<LRESULT> answer = sendControl(control, message, wParam, at(block));
  // The control writes the rectangle at the block's start. A zero answer means it wrote none, and
  // no read is made.
  return answer && *answer && block.read(0, &rect, sizeof rect);
}

// An item record whose text the control copies into the block: the record
// points at the block's text area, and a non-zero answer means the text is
// there.
template <typename Record>
std::optional<Text> copiedText(RemoteBlock& block, HWND control, UINT message, WPARAM wParam, Record item) {
  // The record is taken by value, so pointing it at the block's text area does not touch the
  // caller's copy.
  item.text = block.address(RemoteBlock::kTextOffset);
  item.textMax = RemoteBlock::kTextUnits;
  if (!block.writeRecord(item)) return std::nullopt;
  const std::optional<LRESULT> answer = sendControl(control, message, wParam, at(block));
  if (!answer || !*answer) return std::nullopt;
  // The control's answer here is a success flag, not a length, so the text is found by its
  // terminator in the whole area.
  return wholeText(block);
}

template <typename P>
std::optional<Text> tabTextAs(RemoteBlock& block, HWND tab, int32_t index) {
  layouts::TabItem<P> item{};
  item.mask = TCIF_TEXT;
  return copiedText(block, tab, TCM_GETITEMW, index, item);
}

template <typename P>
std::optional<TreeItemFacts> treeItemAs(RemoteBlock& block, HWND tree, uint64_t handle) {
  layouts::TreeItem<P> item{};
  item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_CHILDREN | TVIF_STATE;
  item.item = handle;
  // All state bits are asked for, so the read-back state is complete.
  item.stateMask = 0xFFFFFFFF;
  item.text = block.address(RemoteBlock::kTextOffset);
  item.textMax = RemoteBlock::kTextUnits;
  if (!block.writeRecord(item)) return std::nullopt;
  const std::optional<LRESULT> answer = sendControl(tree, TVM_GETITEMW, 0, at(block));
  if (!answer || !*answer || !block.readRecord(item)) return std::nullopt;
  TreeItemFacts facts;
  facts.children = item.children;
  facts.state = item.state;
  // A text the program keeps itself (a callback's pointer) is not in the block.
  if (static_cast<uint64_t>(item.text) == block.address(RemoteBlock::kTextOffset)) {
    if (std::optional<Text> text = wholeText(block)) {
      facts.text = std::move(*text);
      facts.textWhole = true;
    }
  }
  return facts;
}

template <typename P>
bool treeItemRectAs(RemoteBlock& block, HWND tree, uint64_t handle, bool textOnly, RECT& rect) {
  // TVM_GETITEMRECT takes the item handle in the first pointer-sized bytes of the rectangle. P
  // makes that 4 or 8 bytes to match the target.
  const P item = handle;  // the item goes in, the rectangle comes out
  char zero[sizeof(RECT) + sizeof(P)] = {};
  // The zeroed RECT plus pointer area is written before the handle, so no bytes left over from an
  // earlier record remain around it.
  return block.write(0, zero, sizeof zero) && block.write(0, &item, sizeof item) &&
         readRect(block, tree, TVM_GETITEMRECT, textOnly, rect);
}

template <typename P>
std::optional<Text> listViewTextAs(RemoteBlock& block, HWND list, int32_t row, int32_t column) {
  layouts::ListItem<P> item{};
  item.subItem = column;
  item.text = block.address(RemoteBlock::kTextOffset);
  item.textMax = RemoteBlock::kTextUnits;
  if (!block.writeRecord(item)) return std::nullopt;
  // The answer is the text's length: only that much is read back.
  const std::optional<LRESULT> length = sendControl(list, LVM_GETITEMTEXTW, row, at(block));
  if (!length) return std::nullopt;
  return block.readAnsweredText(*length);
}

template <typename P>
std::optional<Text> listViewColumnTextAs(RemoteBlock& block, HWND list, int32_t column) {
  layouts::ListColumn<P> item{};
  item.mask = LVCF_TEXT;
  return copiedText(block, list, LVM_GETCOLUMNW, column, item);
}

template <typename P>
bool setListViewStateAs(RemoteBlock& block, HWND list, int32_t row, uint32_t state, uint32_t mask) {
  layouts::ListItem<P> item{};
  item.state = state;
  item.stateMask = mask;
  if (!block.writeRecord(item)) return false;
  const std::optional<LRESULT> answer = sendControl(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), at(block));
  return answer && *answer;
}

template <typename P>
std::optional<ToolbarButtonFacts> toolbarButtonAs(RemoteBlock& block, HWND toolbar, int32_t index) {
  layouts::ToolbarButton<P> button{};
  // The record written here is all zeros. It only clears the area where the control writes the
  // button.
  if (!block.writeRecord(button)) return std::nullopt;
  const std::optional<LRESULT> answer = sendControl(toolbar, TB_GETBUTTON, index, at(block));
  if (!answer || !*answer || !block.readRecord(button)) return std::nullopt;
  // Only three fields are copied out of the button record.
  return ToolbarButtonFacts{button.command, button.state, button.style};
}

}  // namespace

std::optional<Text> tabText(RemoteBlock& block, HWND tab, int32_t index) {
  return block.wide() ? tabTextAs<Pointer64>(block, tab, index) : tabTextAs<Pointer32>(block, tab, index);
}

bool tabItemRect(RemoteBlock& block, HWND tab, int32_t index, RECT& rect) {
  return readRect(block, tab, TCM_GETITEMRECT, index, rect);
}

// GetDlgCtrlID returns 0 for a window without an id. That 0 is then sent as both the header id and
// the wParam.
bool notifyTab(RemoteBlock& block, HWND window, HWND tab, UINT code) {
  const int id = GetDlgCtrlID(tab);
  bool written = false;
  if (block.wide()) {
    layouts::NotifyHeader64 header{};
    header.from = reinterpret_cast<uintptr_t>(tab);
    header.id = static_cast<uint32_t>(id);
    header.code = code;
    written = block.writeRecord(header);
  } else {
    layouts::NotifyHeader32 header{};
    // A 32-bit target's header has a 32-bit handle field, so only the low 32 bits of the handle
    // are stored.
    header.from = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tab));
    header.id = static_cast<uint32_t>(id);
    header.code = code;
    written = block.writeRecord(header);
  }
  // Only delivery counts. The parent's answer to WM_NOTIFY is ignored.
  return written && sendControl(window, WM_NOTIFY, static_cast<WPARAM>(id), at(block)).has_value();
}

std::optional<TreeItemFacts> treeItem(RemoteBlock& block, HWND tree, uint64_t item) {
  return block.wide() ? treeItemAs<Pointer64>(block, tree, item) : treeItemAs<Pointer32>(block, tree, item);
}

bool treeItemRect(RemoteBlock& block, HWND tree, uint64_t item, bool textOnly, RECT& rect) {
  return block.wide() ? treeItemRectAs<Pointer64>(block, tree, item, textOnly, rect)
                      : treeItemRectAs<Pointer32>(block, tree, item, textOnly, rect);
}

std::optional<Text> listViewText(RemoteBlock& block, HWND list, int32_t row, int32_t column) {
  return block.wide() ? listViewTextAs<Pointer64>(block, list, row, column)
                      : listViewTextAs<Pointer32>(block, list, row, column);
}

std::optional<Text> listViewColumnText(RemoteBlock& block, HWND list, int32_t column) {
  return block.wide() ? listViewColumnTextAs<Pointer64>(block, list, column)
                      : listViewColumnTextAs<Pointer32>(block, list, column);
}

bool setListViewState(RemoteBlock& block, HWND list, int32_t row, uint32_t state, uint32_t mask) {
  return block.wide() ? setListViewStateAs<Pointer64>(block, list, row, state, mask)
                      : setListViewStateAs<Pointer32>(block, list, row, state, mask);
}

bool listViewPosition(RemoteBlock& block, HWND list, int32_t row, POINT& point) {
  const std::optional<LRESULT> answer = sendControl(list, LVM_GETITEMPOSITION, row, at(block));
  // The control writes a POINT at the block's start.
  return answer && *answer && block.read(0, &point, sizeof point);
}

std::optional<ToolbarButtonFacts> toolbarButton(RemoteBlock& block, HWND toolbar, int32_t index) {
  return block.wide() ? toolbarButtonAs<Pointer64>(block, toolbar, index)
                      : toolbarButtonAs<Pointer32>(block, toolbar, index);
}

std::optional<Text> toolbarText(RemoteBlock& block, HWND toolbar, int32_t command) {
  // The length first: the message itself takes no buffer size.
  const std::optional<LRESULT> length = sendControl(toolbar, TB_GETBUTTONTEXTW, command, 0);
  // Here a length of 1919 is still accepted, since 1919 + 1 is not above 1920. The text and its
  // terminator then fill the whole area.
  if (!length || *length < 0 || *length + 1 > static_cast<LRESULT>(RemoteBlock::kTextUnits)) return std::nullopt;
  // An empty text needs no second message and no read.
  if (*length == 0) return Text();
  // The area is cleared first, so a control that writes nothing reads back as an empty text rather
  // than an old one.
  if (!clearText(block) || !sendControl(toolbar, TB_GETBUTTONTEXTW, command, at(block, RemoteBlock::kTextOffset)))
    return std::nullopt;
  Text text;
  // Length + 1 units are read, so the terminator falls inside the read.
  if (!block.readText(static_cast<uint32_t>(*length) + 1, text)) return std::nullopt;
  return text;
}

bool toolbarItemRect(RemoteBlock& block, HWND toolbar, int32_t index, RECT& rect) {
  return readRect(block, toolbar, TB_GETITEMRECT, index, rect);
}

std::optional<Text> statusText(RemoteBlock& block, HWND status, int32_t part, uint32_t maxUnits) {
  const std::optional<LRESULT> length = sendControl(status, SB_GETTEXTLENGTHW, part, 0);
  if (!length) return std::nullopt;
  // The low word of SB_GETTEXTLENGTHW's answer is the length. The high word holds the drawing type
  // and is ignored.
  const uint32_t units = LOWORD(*length);
  // Both limits count the terminator. With maxUnits 100, a length of 99 passes and 100 fails.
  if (units + 1 > RemoteBlock::kTextUnits || units + 1 > maxUnits) return std::nullopt;
  if (units == 0) return Text();
  if (!clearText(block) || !sendControl(status, SB_GETTEXTW, part, at(block, RemoteBlock::kTextOffset)))
    return std::nullopt;
  Text text;
  if (!block.readText(units + 1, text)) return std::nullopt;
  return text;
}

bool statusPartRect(RemoteBlock& block, HWND status, int32_t part, RECT& rect) {
  return readRect(block, status, SB_GETRECT, part, rect);
}

}  // namespace vorn::builtins::controls
