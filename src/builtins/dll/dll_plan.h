// A DEF_DLL declaration read once into a call plan: the parameter items in
// order (with structure braces), the return type, the DLL and export names.
// Plans are cached by declaration text, so a call never reparses. The
// layout step places each item in the argument block or in a structure
// buffer; it is portable so that offsets can be checked on any build.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "builtins/dll/dll_messages.h"
#include "platform/text.h"

namespace vorn::dll {

// Type codes of the type table (compiler/dll_declaration.h names them).
enum TypeCode : uint8_t {
  kInt = 1, kFloat = 2, kDouble = 3, kString = 4, kPChar = 5, kWord = 6, kDWord = 7,
  kByte = 8, kChar = 9, kWChar = 10, kLongLong = 11, kExtended = 12, kWString = 13,
  kPWChar = 14, kVoid = 16, kVariant = 17, kSafeArray = 18, kOpen = 20, kClose = 21,
};

// The fixed capacities of one call; beyond them a call fails with
// DllMessage::ArgumentType instead of writing past a table.
constexpr size_t kBlockBytes = 2048;
constexpr int kMaxParameters = 40;
constexpr int kMaxArrays = 20;
constexpr int kMaxStructures = 8;
constexpr int kMaxDepth = 7;

struct DllItem {
  uint8_t code = 0;          // kOpen / kClose for braces
  bool byReference = false;  // written with VAR
  bool array = false;        // written with []
  uint8_t depth = 0;         // 0 at the top level, n inside n structures
  int16_t argument = -1;     // the script argument it consumes; -1 for braces
  int8_t structure = -1;     // kOpen / kClose: the structure's buffer (1..8)
  Text typeText;             // as declared, for messages
};

struct DllPlan {
  Text name;               // as declared (qualified inside modules)
  std::string exportName;  // the name after any module prefix, in the ANSI code page
  Text dllName;
  uint8_t returnCode = kVoid;
  bool returnValid = true;
  bool packed = false;
  int argumentCount = 0;
  int structureCount = 0;
  std::vector<DllItem> items;
  // A fault of the declaration itself, reported before anything is passed.
  std::optional<DllMessage> error;
  Text errorDetail;
  // The entry point found in the current run: valid while `generation`
  // matches the module cache's generation (win32 side). Copies start empty.
  struct Resolved {
    std::atomic<uint32_t> generation{0};
    std::atomic<void*> entry{nullptr};
    Resolved() = default;
    Resolved(const Resolved&) {}
    Resolved& operator=(const Resolved&) { return *this; }
  };
  mutable Resolved resolved;
};

DllPlan parseDllPlan(TextView declaration);

// The plan of a declaration, parsed on first use; safe from several threads.
std::shared_ptr<const DllPlan> dllPlanFor(TextView declaration);

// True for the types passed as a pointer to a string copy.
inline bool isAnsiString(uint8_t code) { return code == kString || code == kPChar; }
inline bool isWideString(uint8_t code) { return code == kWString || code == kPWChar; }
inline bool isStringType(uint8_t code) { return isAnsiString(code) || isWideString(code); }

// Bytes one item of the type takes in memory (EXTENDED 10, pointers 4).
uint32_t dllTypeSize(uint8_t code);
// Alignment inside a structure without PACK.
uint32_t dllTypeAlignment(uint8_t code);

// Where an item goes: buffer 0 is the argument block, 1..8 the structures in
// the order they open. A "}" item is the pointer to its structure, placed in
// the enclosing buffer.
struct DllSlot {
  int8_t buffer = -1;
  uint32_t offset = 0;
  uint32_t size = 0;
  bool inlineText = false;  // a by-value string member written into the structure
};

struct DllLayout {
  std::vector<DllSlot> slots;                           // one per plan item
  std::array<uint32_t, kMaxStructures + 1> used{};      // bytes used per buffer
  bool structureTooLarge = false;                       // a member would pass 2048 bytes
};

// Places every item. `inlineBytes(i)` gives the byte length of the inline
// text of item i (asked only for by-value string members of a structure).
// False when the argument block would pass 2048 bytes or a structure would
// (then `structureTooLarge` is set).
bool layoutDllCall(const DllPlan& plan, const std::function<uint32_t(size_t)>& inlineBytes,
                   DllLayout& layout);

// The script argument's text names the null pointer.
bool isNullText(TextView argumentText);

}  // namespace vorn::dll
