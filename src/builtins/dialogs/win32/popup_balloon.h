// The popup menu (kept between calls while its definition stays the same)
// and the balloons (TFfukidsi), one per script thread slot.
#pragma once
#include "builtins/dialogs/dialog_system.h"

namespace vorn::builtins::dialogs::win32 {

int32_t showPopupMenu(TextView definition, const MenuDefinition& menu, std::optional<DialogPoint> at);
void freePopupMenu();

void showBalloon(const RunServices& run, int32_t slot, const BalloonRequest& request);
uintptr_t balloonHandle(int32_t slot);
void destroyBalloons();
// The balloon of one script thread's slot (1 to 64), if it has one.
void destroyThreadBalloon(int32_t slot);

// The program's own yellow notice at the cursor, outside any run: shown
// while the caller's thread pumps 16 rounds of 100 ms, then removed.
void showNoticeBalloon(TextView text);

}  // namespace vorn::builtins::dialogs::win32
