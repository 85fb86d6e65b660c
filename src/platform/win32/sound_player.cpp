/*
 * Plays a sound file through MCI command strings under one fixed alias, so only one sound is open
 * at a time, with gOpen recording whether the alias is open. Playing closes any earlier sound,
 * opens the file, may pick an output device, then plays; soundPlaying asks MCI for the mode, and
 * closeSound releases the alias. Tones and the default beep go to the system directly. The current
 * user's sound scheme is read from the registry: each application key's events give the expanded
 * default value of their ".Current" subkey.
 */
#include "platform/sound_player.h"
#include <windows.h>
#include <mmsystem.h>
#include <string>

namespace vorn::platform {

namespace {
const wchar_t kAlias[] = L"vorn_sound";
// True only between a successful open and closeSound; soundPlaying and closeSound do nothing while
// it is false.
bool gOpen = false;

bool command(const std::wstring& text) { return mciSendStringW(text.c_str(), nullptr, 0, nullptr) == 0; }
}  // namespace

void beepTone(unsigned hertz, unsigned ms) { Beep(hertz, ms); }
void defaultBeep() { MessageBeep(MB_OK); }

bool playSoundFile(TextView path, unsigned device) {
  closeSound();
  // Copies the UTF-16 code units one to one into a wide string.
  std::wstring file(path.begin(), path.end());
  // A quote would end the file name inside the command text.
  if (file.find(L'"') != std::wstring::npos) return false;
  if (!command(L"open \"" + file + L"\" alias " + kAlias)) return false;
  gOpen = true;
  // The device is set only when one is named; a failed set is ignored and play goes on.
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
  // Any failed status query counts as not playing; otherwise the mode text must read exactly
  // "playing".
  if (mciSendStringW((std::wstring(L"status ") + kAlias + L" mode").c_str(), mode, 64, nullptr) != 0) return false;
  return std::wstring(mode) == L"playing";
}

void closeSound() {
  if (!gOpen) return;
  command(std::wstring(L"close ") + kAlias);
  gOpen = false;
}

namespace {
// Enumerates subkey names by rising index until the registry returns anything but success.
std::vector<std::wstring> subkeys(HKEY key) {
  std::vector<std::wstring> names;
  wchar_t name[256];
  for (DWORD i = 0;; ++i) {
    DWORD length = 256;
    if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name, length);
  }
  return names;
}

// The default value of KEY\SUB as text with environment names expanded.
std::wstring defaultValue(HKEY key, const std::wstring& sub) {
  wchar_t data[MAX_PATH * 2] = {};
  // The size leaves room for a terminator.
  DWORD size = sizeof data - sizeof(wchar_t);
  // RRF_NOEXPAND hands expandable strings over raw, so they are expanded below.
  if (RegGetValueW(key, sub.c_str(), nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, data,
                   &size) != ERROR_SUCCESS)
    return {};
  wchar_t expanded[MAX_PATH * 2] = {};
  DWORD length = ExpandEnvironmentStringsW(data, expanded, MAX_PATH * 2);
  // The returned length includes the terminator; when expansion fails or would not fit, the
  // unexpanded text is used.
  return length > 0 && length <= MAX_PATH * 2 ? std::wstring(expanded) : std::wstring(data);
}
}  // namespace

std::vector<SoundEvent> soundSchemeEvents() {
  std::vector<SoundEvent> events;
  HKEY apps = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"AppEvents\\Schemes\\Apps", 0, KEY_READ, &apps) != ERROR_SUCCESS) return events;
  for (const std::wstring& app : subkeys(apps)) {
    HKEY appKey = nullptr;
    if (RegOpenKeyExW(apps, app.c_str(), 0, KEY_READ, &appKey) != ERROR_SUCCESS) continue;
    for (const std::wstring& event : subkeys(appKey)) {
      std::wstring file = defaultValue(appKey, event + L"\\.Current");
      if (file.empty()) continue;
      // Events under ".DEFAULT" keep their bare name; others get the application in front, as
      // "App\Event".
      std::wstring name = _wcsicmp(app.c_str(), L".DEFAULT") == 0 ? event : app + L"\\" + event;
      events.push_back({Text(name.begin(), name.end()), Text(file.begin(), file.end())});
    }
    RegCloseKey(appKey);
  }
  RegCloseKey(apps);
  return events;
}

// Empty when the call fails or the folder would not fit MAX_PATH.
Text windowsFolderUpper() {
  wchar_t folder[MAX_PATH] = {};
  UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return asciiUpper(Text(folder, folder + length));
}

}  // namespace vorn::platform
