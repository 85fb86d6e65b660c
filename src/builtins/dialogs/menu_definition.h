// POPUPMENU's definition text: items joined by CR, "{" at an item's start
// opening a submenu of the item before it, each "}" at its end closing one.
// Parsed here into a tree the form builds as menus; items are numbered in
// definition order, submenu entries included.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>
#include "platform/text.h"

namespace vorn::builtins::dialogs {

inline constexpr int32_t kMenuLevels = 16;

struct MenuItem {
  Text text;             // tokens expanded, with its hot letter marked by "&"
  int32_t index = 0;     // the number the script gets back
  int32_t parent = -1;   // the item whose submenu holds it, -1 at the top
  bool hasSubmenu = false;
};

struct MenuDefinition {
  std::vector<MenuItem> items;  // definition order; parents before their entries
};

// The items joined by CR: what decides whether the last menu can be reused.
Text joinMenuItems(const std::vector<Text>& items);

// False for a definition that cannot be built: a first item opening a
// submenu, more "}" than open levels, or a 17th level.
bool parseMenuDefinition(TextView definition, bool keepPlainSpecialChars, MenuDefinition& out);

// Marks a hot letter with "&" in each item of one menu that has none: the
// first ASCII letter or digit not yet taken in that menu (compared without case),
// none when every one is taken. An item with an "&" of its own is left as
// written ("&&" shows one "&").
void assignHotLetters(std::vector<Text>& texts);

}  // namespace vorn::builtins::dialogs
