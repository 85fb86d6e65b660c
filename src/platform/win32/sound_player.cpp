#include "platform/sound_player.h"
#include <windows.h>
#include <mmsystem.h>
#include <string>

namespace vorn::platform {

namespace {
const wchar_t kAlias[] = L"vorn_sound";
bool gOpen = false;

bool command(const std::wstring& text) { return mciSendStringW(text.c_str(), nullptr, 0, nullptr) == 0; }
}  // namespace

void beepTone(unsigned hertz, unsigned ms) { Beep(hertz, ms); }
void defaultBeep() { MessageBeep(MB_OK); }

bool playSoundFile(TextView path, unsigned device) {
  closeSound();
  std::wstring file(path.begin(), path.end());
  // A quote would end the file name inside the command text.
  if (file.find(L'"') != std::wstring::npos) return false;
  if (!command(L"open \"" + file + L"\" alias " + kAlias)) return false;
  gOpen = true;
  if (device > 0) command(std::wstring(L"set ") + kAlias + L" output " + std::to_wstring(device));
  if (!command(std::wstring(L"play ") + kAlias)) {
    closeSound();
    return false;
  }
  return true;
}

bool soundPlaying() {
  if (!gOpen) return false;
  wchar_t mode[64] = {};
  if (mciSendStringW((std::wstring(L"status ") + kAlias + L" mode").c_str(), mode, 64, nullptr) != 0) return false;
  return std::wstring(mode) == L"playing";
}

void closeSound() {
  if (!gOpen) return;
  command(std::wstring(L"close ") + kAlias);
  gOpen = false;
}

Text windowsFolderUpper() {
  wchar_t folder[MAX_PATH] = {};
  UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return asciiUpper(Text(folder, folder + length));
}

}  // namespace vorn::platform
