#include "builtins/controls/item_names.h"
#include <limits>
#include "builtins/windows/window_rules.h"
#include "platform/text_map.h"

namespace vorn::builtins::controls {

namespace {

bool endsWith(TextView text, char16_t c) { return !text.empty() && text.back() == c; }

// "(X)" or "(&X)" / "(_X)" at the end: how many units it takes, 0 for none.
size_t acceleratorSuffix(TextView text) {
  const size_t n = text.size();
  if (n >= 4 && text[n - 4] == u'(' && (text[n - 3] == u'&' || text[n - 3] == u'_')) return 4;
  if (n >= 3 && text[n - 3] == u'(') return 3;
  return 0;
}

Text upper(TextView text) { return platform::upperCaseSameLength(text); }

bool contains(const Text& candidate, const Text& name) { return candidate.find(name) != Text::npos; }

}  // namespace

Text normalizeCaption(TextView caption) {
  TextView text = caption.substr(0, caption.find(u'\t'));
  text = trim(text);
  if (text.size() <= 2) return Text(text);
  while (!text.empty() && (text.back() == u':' || text.back() == u'.' || isBlank(text.back())))
    text.remove_suffix(1);
  if (text.size() > 3 && endsWith(text, u')')) text.remove_suffix(acceleratorSuffix(text));
  Text out;
  out.reserve(text.size());
  for (char16_t c : text)
    if (c != u'&') out.push_back(c);
  return Text(trim(out));
}

ItemName::ItemName(TextView name, bool normalized, bool shortMatch)
    : name_(upper(normalized ? TextView(normalizeCaption(name)) : shortMatch ? name : trim(name))),
      normalized_(normalized),
      short_(shortMatch) {
  folded_ = windows::halfWidth(name_);
}

bool ItemName::matches(TextView raw) const {
  const Text candidate = upper(normalized_ ? TextView(normalizeCaption(raw)) : raw);
  if (candidate == name_) return true;
  if (short_ && (name_.empty() || contains(candidate, name_))) return true;
  if (trim(candidate) == TextView(name_)) return true;
  const Text folded = windows::halfWidth(candidate);
  return folded == folded_ || (short_ && contains(folded, folded_));
}

std::optional<ItemPath> splitItemPath(TextView name) {
  ItemPath path;
  name = trim(name);
  path.rooted = name.size() >= 1 && name[0] == u'\\' && (name.size() < 2 || name[1] != u'\\');
  Text part;
  auto finish = [&]() {
    TextView trimmed = trim(part);
    if (!trimmed.empty()) path.parts.emplace_back(trimmed);
    part.clear();
    return path.parts.size() <= kMaxPathParts;
  };
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] != u'\\') {
      part.push_back(name[i]);
    } else if (i + 1 < name.size() && name[i + 1] == u'\\') {
      part.push_back(u'\\');
      ++i;
    } else if (!finish()) {
      return std::nullopt;
    }
  }
  if (!finish()) return std::nullopt;
  return path;
}

std::vector<Text> splitEntryNames(TextView name, bool shortMatch) {
  std::vector<Text> names;
  for (size_t start = 0; start <= name.size();) {
    size_t end = name.find(u'\t', start);
    if (end == TextView::npos) end = name.size();
    TextView entry = name.substr(start, end - start);
    if (!shortMatch) entry = trim(entry);
    if (!entry.empty()) names.emplace_back(entry);
    start = end + 1;
  }
  return names;
}

OrderNumber orderNumber(int64_t number) {
  OrderNumber order;
  order.admitDisabled = number < 0;
  if (number == std::numeric_limits<int64_t>::min())
    order.nth = std::numeric_limits<int64_t>::max();
  else
    order.nth = number < 0 ? -number : number;
  if (order.nth == 0) order.nth = 1;
  return order;
}

}  // namespace vorn::builtins::controls
