// SOUND: a beep, a sound file or a sound name resolved to a file; where the
// file cannot be played, the default beep.
#include "builtins/process/process_functions.h"
#include "builtins/process/process_messages.h"
#include "platform/child_process.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sound_player.h"

namespace vorn::builtins::process {

namespace {

// Built on first use and kept for the process, as the scheme rarely changes.
const std::vector<platform::SoundEvent>& soundEvents() {
  static const std::vector<platform::SoundEvent> events = [] {
    std::vector<platform::SoundEvent> found;
    for (platform::SoundEvent& event : platform::soundSchemeEvents())
      if (platform::fileExists(event.file)) found.push_back(std::move(event));
    return found;
  }();
  return events;
}

// The file a sound name stands for, or the upper-cased name when none.
Text resolveSound(TextView name) {
  Text upper = asciiUpper(trim(name));
  if (platform::fileExists(upper)) return upper;
  Text windows = platform::windowsFolderUpper();
  if (!windows.empty()) {
    Text expanded = upper;
    const TextView root = u"%SYSTEMROOT%";
    for (size_t at = expanded.find(root); at != Text::npos; at = expanded.find(root, at + windows.size()))
      expanded.replace(at, root.size(), windows);
    if (expanded != upper && platform::fileExists(expanded)) return expanded;
    Text media = windows + u"\\MEDIA\\" + upper;
    if (platform::fileExists(media)) return media;
  }
  for (const platform::SoundEvent& event : soundEvents())
    if (asciiUpper(event.name) == upper) return event.file;
  return upper;
}

}  // namespace

Status playSound(BuiltinCall& call, Value& result) {
  result = Value();
  if (!platform::ChildProcess::available())
    return Status::failure(processMessage(ProcessMessage::WindowsOnly, call.name()));
  TextView name = call.text(0);
  if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"') name = name.substr(1, name.size() - 2);
  if (equalsIgnoreAsciiCase(trim(name), u"BEEP")) {
    platform::beepTone(800, 200);
    platform::beepTone(800, 200);
    return Status::ok();
  }
  if (trim(name).empty()) {
    platform::closeSound();
    return Status::ok();
  }
  const int64_t device = call.integer(2);
  if (!platform::playSoundFile(resolveSound(name), device > 0 && device < 65536 ? static_cast<unsigned>(device) : 0)) {
    platform::defaultBeep();
    return Status::ok();
  }
  if (call.integer(1) & 1) {
    while (platform::soundPlaying() && !waitShouldEnd(call)) platform::waitPumping(40);
    if (!platform::soundPlaying()) platform::closeSound();
  }
  return Status::ok();
}

}  // namespace vorn::builtins::process
