// The items window (items_window.cpp); tests/target/README.md lists its
// controls.
#pragma once

namespace vorn::target {

inline constexpr wchar_t itemsClass[] = L"VornTargetItems";

// Opens one items window; false if Windows refused.
bool openItems();

}  // namespace vorn::target
