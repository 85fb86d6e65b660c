// How the item functions recognise an item by the name a script gives: the
// caption normalisation, the name match, `\` paths of menus and tree views,
// and the order number. Portable, so tables test every rule.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>
#include "platform/text.h"

namespace vorn::builtins::controls {

// Option bits of the item kinds these rules read.
constexpr uint32_t kShortMatch = 0x100;  // CLK_SHORT: a part of the caption is enough

// A caption as a user reads it: cut at the first TAB (a menu's shortcut),
// trimmed, trailing ":", "." and blanks gone, a final accelerator suffix
// "(X)" or "(&X)" / "(_X)" gone, every "&" gone. Two characters or fewer
// are left alone.
Text normalizeCaption(TextView caption);

// One item name, prepared once for matching many candidates.
class ItemName {
 public:
  // `normalized`: buttons, tabs, menus, toolbar buttons (both sides are
  // normalised); list entries and cells are compared as read, the name
  // trimmed unless `shortMatch`.
  ItemName(TextView name, bool normalized, bool shortMatch);
  bool matches(TextView candidate) const;
  const Text& text() const { return name_; }

 private:
  Text name_, folded_;
  bool normalized_, short_;
};

// A menu or tree path: parts separated by `\`, `\\` standing for a
// backslash, each part trimmed, empty parts dropped. `rooted` when the name
// begins with a single `\` (tree views then search the root level only).
struct ItemPath {
  std::vector<Text> parts;
  bool rooted = false;
};
constexpr size_t kMaxPathParts = 32;
// None when the name has more than kMaxPathParts parts: a cut path would
// name a different item. An empty or all-separator name gives no parts.
std::optional<ItemPath> splitItemPath(TextView name);

// The entries a multi-selection list box is given: TAB-separated names,
// each trimmed unless `shortMatch`, empty ones dropped.
std::vector<Text> splitEntryNames(TextView name, bool shortMatch);

// The order number: which matching item is meant, counting from 1, and
// whether disabled controls count too (a negative number).
struct OrderNumber {
  int64_t nth = 1;
  bool admitDisabled = false;
};
OrderNumber orderNumber(int64_t number);

// Counts matches until the meant one.
class MatchCounter {
 public:
  explicit MatchCounter(const OrderNumber& order) : nth_(order.nth) {}
  // Notes one more match; true when it is the meant one.
  bool take() { return ++seen_ == nth_; }
  int64_t seen() const { return seen_; }

 private:
  int64_t nth_;
  int64_t seen_ = 0;
};

}  // namespace vorn::builtins::controls
