// The windows opened by name other than the controls window: a window with
// a chosen title and class, an MDI frame with one child, a drop window.
#pragma once
#include <string>

namespace vorn::target {

// `hidden`: created without being shown.
bool openTitled(const std::wstring& title, const std::wstring& windowClass, bool hidden);
bool openMdi();
// Accepting WM_DROPFILES, OLE drops, or both.
enum class DropKinds { files, ole, both };
bool openDrop(DropKinds kinds);

}  // namespace vorn::target
