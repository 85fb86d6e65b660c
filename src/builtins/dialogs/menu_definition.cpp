/*
 * Turns POPUPMENU's CR-joined definition into a flat list of items with parent links, then gives
 * each menu's items hot letters. parseMenuDefinition walks the lines once. It keeps a stack of
 * open menus and the last item of each, so a "{" can attach a submenu to the item before it. A
 * second pass groups the items by parent and hands each group to assignHotLetters.
 */
#include "builtins/dialogs/menu_definition.h"
#include "source/special_chars.h"

namespace vorn::builtins::dialogs {

// No trailing CR is added, so an empty list gives an empty text and a single item gives itself.
Text joinMenuItems(const std::vector<Text>& items) {
  Text joined;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) joined += u'\r';
    joined += items[i];
  }
  return joined;
}

bool parseMenuDefinition(TextView definition, bool keepPlainSpecialChars, MenuDefinition& out) {
  out.items.clear();
  // The open menus: the item each one belongs to (-1 the top menu).
  std::vector<int32_t> open{-1};
  std::vector<int32_t> lastIn{-1};  // the last item of each open menu
  size_t start = 0;
  for (;;) {
    size_t end = definition.find(u'\r', start);
    TextView raw = definition.substr(start, end == TextView::npos ? TextView::npos : end - start);
    // Tokens are expanded before the braces are checked, so a "{" or "}" that comes from expansion
    // also opens or closes a submenu.
    Text item = withSpecialChars(raw, keepPlainSpecialChars);
    if (!item.empty() && item.front() == u'{') {
      item.erase(0, 1);
      const int32_t parent = lastIn.back();
      if (parent < 0) return false;  // nothing before it to hold the submenu
      // open always holds the top menu, so 16 entries mean 15 nested submenus, and a 17th level is
      // refused.
      if (static_cast<int32_t>(open.size()) >= kMenuLevels) return false;
      out.items[size_t(parent)].hasSubmenu = true;
      open.push_back(parent);
      lastIn.push_back(-1);
    }
    size_t closes = 0;
    while (!item.empty() && item.back() == u'}') {
      item.pop_back();
      ++closes;
    }
    MenuItem entry;
    entry.text = std::move(item);
    entry.index = static_cast<int32_t>(out.items.size());
    entry.parent = open.back();
    out.items.push_back(std::move(entry));
    lastIn.back() = out.items.back().index;
    // The top menu can never be closed: with only it open, one "}" fails. Example: "A" then "{B}"
    // opens A's submenu with B and closes it, leaving one level open.
    if (closes >= open.size()) return false;
    for (size_t k = 0; k < closes; ++k) {
      open.pop_back();
      lastIn.pop_back();
    }
    if (end == TextView::npos) break;
    start = end + 1;
  }
  // Hot letters, menu by menu.
  for (int32_t owner = -1; owner < static_cast<int32_t>(out.items.size()); ++owner) {
    // Only the top menu (-1) and items with submenus own menus. Each menu's members are found by
    // parent, in definition order.
    if (owner >= 0 && !out.items[size_t(owner)].hasSubmenu) continue;
    std::vector<size_t> members;
    std::vector<Text> texts;
    for (size_t i = 0; i < out.items.size(); ++i) {
      if (out.items[i].parent != owner) continue;
      members.push_back(i);
      texts.push_back(out.items[i].text);
    }
    assignHotLetters(texts);
    for (size_t k = 0; k < members.size(); ++k) out.items[members[k]].text = std::move(texts[k]);
  }
  return true;
}

namespace {

// Letters and digits a keyboard types directly.
bool isHotCandidate(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

char16_t folded(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

}  // namespace

void assignHotLetters(std::vector<Text>& texts) {
  std::vector<char16_t> taken;
  auto isTaken = [&](char16_t c) {
    for (char16_t t : taken)
      if (t == folded(c)) return true;
    return false;
  };
  // An item with an "&" of its own keeps its text; its letter is taken.
  for (const Text& text : texts) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
      if (text[i] != u'&') continue;
      // A "&&" is a literal ampersand and is skipped. The first single "&" claims the character
      // after it, folded to upper case.
      if (text[i + 1] != u'&') {
        taken.push_back(folded(text[i + 1]));
        break;
      }
      ++i;
    }
  }
  // Example: "Open", "Options", "&Print". P is taken first, so "Open" becomes "&Open", and
  // "Options" skips O and p and becomes "Op&tions".
  for (Text& text : texts) {
    if (text.find(u'&') != Text::npos) continue;
    for (size_t i = 0; i < text.size(); ++i) {
      if (isHotCandidate(text[i]) && !isTaken(text[i])) {
        taken.push_back(folded(text[i]));
        text.insert(i, 1, u'&');
        break;
      }
    }
  }
}

}  // namespace vorn::builtins::dialogs
