// The built-in function table: names, identifiers and the argument rules of
// every built-in, as data (rows in builtins/builtin_list.h). The call
// machinery reads the rules from the row; family code never repeats them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include "platform/text.h"

namespace vorn::builtins {

// A general built-in takes at most this many arguments; one more is refused.
constexpr size_t kMaxArguments = 36;
// The numeric group evaluates at most this many and ignores the rest.
constexpr size_t kMaxNumericArguments = 3;

// The family whose folder implements a built-in.
enum class Family : uint8_t {
  Windows,        // windows/
  Controls,       // controls/
  Input,          // input/: mouse and keyboard
  Strings,        // strings/
  Math,           // math/: arrays and numbers
  Files,          // files/: files and INI
  System,         // system/: processes and the machine
  Images,         // images/
  Com,            // com/
  Speech,         // speech/: speech and sensors
  Accessibility,  // accessibility/
  ControlText,    // control_text/: control listing, text and sliders
  Dialogs,        // dialogs/
  LogWindow,      // log_window/
  HtmlForm,       // html_form/
  Threads,        // threads/
  Excel,          // none: recognised, refused as unsupported
};

// The numeric group has its own, simpler argument preparation.
enum class Group : uint8_t { General, Numeric };

// A set of 1-based argument positions, 1 to kMaxArguments.
struct Positions {
  uint64_t bits = 0;
  constexpr bool has(size_t position) const { return position < 64 && ((bits >> position) & 1) != 0; }
  constexpr bool empty() const { return bits == 0; }
  constexpr bool within(Positions other) const { return (bits & ~other.bits) == 0; }
};
constexpr Positions operator|(Positions a, Positions b) { return {a.bits | b.bits}; }

namespace rows {
constexpr Positions none{};
template <typename... P>
constexpr Positions at(P... positions) {
  return {((uint64_t(1) << positions) | ...)};
}
constexpr Positions from(size_t first) {
  Positions out;
  for (size_t p = first; p <= kMaxArguments; ++p) out.bits |= uint64_t(1) << p;
  return out;
}
// Flags: conversions that belong to one function's arguments.
constexpr uint8_t kKeyNames = 1;         // from position 2, a single character c means VK_c
constexpr uint8_t kRawFirst = 2;         // position 1 keeps only its unconverted value
constexpr uint8_t kObjectAsSource = 4;   // an object at position 1 passes its source text
constexpr uint8_t kDropEmptyItems = 8;   // list expansion drops empty texts
}  // namespace rows

enum class BuiltinId : uint8_t {
#define VORN_BUILTIN(id, name, family, group, min, text, emptyOnly, names, lists, flags) id,
#include "builtins/builtin_list.h"
#undef VORN_BUILTIN
};

struct BuiltinRow {
  const char16_t* name;
  Family family;
  Group group;
  uint8_t minArguments;  // enforced by the static check before a run
  Positions mayBeText;   // may hold any text; every other position must be numeric
  Positions emptyOnly;   // may be empty, otherwise numeric
  Positions names;       // passed as written, unevaluated
  Positions lists;       // names whose values are expanded into one list of texts
  uint8_t flags;         // rows::k...
};

namespace rows {
inline constexpr BuiltinRow kTable[] = {
#define VORN_BUILTIN(id, name, family, group, min, text, emptyOnly, names, lists, flags) \
  {name, Family::family, Group::group, min, text, emptyOnly, names, lists, flags},
#include "builtins/builtin_list.h"
#undef VORN_BUILTIN
};
}  // namespace rows
inline constexpr auto& kBuiltinRows = rows::kTable;

constexpr size_t kBuiltinCount = std::size(kBuiltinRows);

// What is wrong with a table of rows, or null: names unique, upper-case ASCII
// and non-empty; counts in range; positions within 1..kMaxArguments; names
// among the text positions (they are not numbers), lists among the names;
// the numeric group takes numbers only.
constexpr const char* rowProblem(std::span<const BuiltinRow> table) {
  constexpr uint64_t kValidBits = rows::from(1).bits;
  auto length = [](const char16_t* s) {
    size_t n = 0;
    while (s[n]) ++n;
    return n;
  };
  for (size_t i = 0; i < table.size(); ++i) {
    const BuiltinRow& row = table[i];
    size_t n = length(row.name);
    if (n == 0) return "empty name";
    for (size_t k = 0; k < n; ++k) {
      char16_t c = row.name[k];
      if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_')) return "name not upper-case ASCII";
    }
    for (size_t j = 0; j < i; ++j) {
      const char16_t* other = table[j].name;
      size_t k = 0;
      while (other[k] && other[k] == row.name[k]) ++k;
      if (other[k] == 0 && row.name[k] == 0) return "duplicate name";
    }
    if (row.minArguments > kMaxArguments) return "minimum beyond the argument limit";
    for (Positions p : {row.mayBeText, row.emptyOnly, row.names, row.lists})
      if ((p.bits & ~kValidBits) != 0) return "position outside 1..36";
    if ((row.mayBeText.bits & row.emptyOnly.bits) != 0) return "position both text and empty only";
    if (!row.names.within(row.mayBeText)) return "name position not a text position";
    if (!row.lists.within(row.names)) return "list position not a name position";
    if (row.group == Group::Numeric && !(row.mayBeText.empty() && row.emptyOnly.empty() && row.names.empty()))
      return "numeric group with text positions";
  }
  return nullptr;
}

constexpr const BuiltinRow& builtinRow(BuiltinId id) { return kBuiltinRows[static_cast<size_t>(id)]; }
constexpr size_t indexOf(BuiltinId id) { return static_cast<size_t>(id); }

// The identifier of a built-in name (ASCII case folded), or -1.
int32_t findBuiltin(TextView name);
// The same for the name of a call as written: a leading GLOBAL. is dropped
// (a user function of that name has been ruled out by the caller).
int32_t findBuiltinForCall(TextView callName);


}  // namespace vorn::builtins
