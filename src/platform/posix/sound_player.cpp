/*
 * Sound does nothing on this build: beeps are silent, files never play, and the scheme and folder
 * come back empty.
 */
#include "platform/sound_player.h"

namespace vorn::platform {

void beepTone(unsigned, unsigned) {}
void defaultBeep() {}
bool playSoundFile(TextView, unsigned) { return false; }
bool soundPlaying() { return false; }
void closeSound() {}
Text windowsFolderUpper() { return {}; }
std::vector<SoundEvent> soundSchemeEvents() { return {}; }

}  // namespace vorn::platform
