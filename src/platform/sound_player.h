// Sounds for SOUND: beeps and the one media device that plays a sound file.
// Where no audio device exists (the host build, a machine without sound)
// playing fails and the caller gives the default beep instead.
#pragma once
#include <vector>
#include "platform/text.h"

namespace vorn::platform {

void beepTone(unsigned hertz, unsigned ms);
void defaultBeep();
// Opens and starts a sound file on the device (a previous sound is
// replaced); `device` above 0 picks the wave output. False on any failure.
bool playSoundFile(TextView path, unsigned device);
// True while the device plays.
bool soundPlaying();
// Stops and closes the device.
void closeSound();
// The user's sound scheme: each event whose current sound is set, named
// EVENT for the ".DEFAULT" application and APP\EVENT for others, with the
// file as written there (environment names expanded). Empty on the host.
struct SoundEvent {
  Text name;
  Text file;
};
std::vector<SoundEvent> soundSchemeEvents();

// The Windows folder, upper-cased; empty on the host.
Text windowsFolderUpper();

}  // namespace vorn::platform
