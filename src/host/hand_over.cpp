/*
 * Hands a script request from a starting instance to the running one through one settings entry,
 * SetFile in section SET. Both sides take a named lock derived from the settings file's path.
 * leaveSpecification waits for the entry to be empty, writes the encoded specification and reads
 * it back. takeSpecification reads the entry, deletes it and decodes it.
 */
#include "host/hand_over.h"
#include "platform/named_lock.h"
#include "settings/settings.h"

namespace vorn::host {

using namespace settings;

namespace {

constexpr char16_t kSection[] = u"SET";
constexpr char16_t kKey[] = u"SetFile";
constexpr unsigned kLockTimeoutMs = 5000;

Text lockName(TextView settingsFile) { return platform::lockNameForPath(u"vorn-setfile-", settingsFile); }

}  // namespace

HandOverOutcome leaveSpecification(TextView settingsFile, TextView specification,
                                   const HandOverWait& wait) {
  // Each round takes the lock afresh and drops it at the round's end, so the running instance can
  // empty the slot between rounds. With the defaults that is 50 checks about 100 ms apart.
  for (int round = 0; round < wait.rounds; ++round) {
    if (round > 0 && wait.sleepMs) wait.sleepMs(wait.pauseMs);
    platform::NamedLock lock(lockName(settingsFile), kLockTimeoutMs);
    // A lock not obtained within 5000 ms uses up a round rather than failing the request.
    if (!lock.held()) continue;
    SettingsStatus status = SettingsStatus::Ok;
    // A non-empty value is an earlier request not yet taken. The read status is only looked at
    // when the value came back empty, to tell "free" from "unreadable".
    if (!readSetting(settingsFile, kSection, kKey, &status).empty()) continue;
    if (status != SettingsStatus::Ok) return HandOverOutcome::Failed;
    if (writeSetting(settingsFile, kSection, kKey, encodeSettingValue(specification)) != SettingsStatus::Ok)
      return HandOverOutcome::Failed;
    // Read back: what the running instance will see.
    if (decodeSettingValue(readSetting(settingsFile, kSection, kKey)) != specification)
      return HandOverOutcome::Failed;
    return HandOverOutcome::Left;
  }
  return HandOverOutcome::Busy;
}

Text takeSpecification(TextView settingsFile) {
  platform::NamedLock lock(lockName(settingsFile), kLockTimeoutMs);
  Text stored = readSetting(settingsFile, kSection, kKey);
  if (stored.empty()) return stored;
  deleteSetting(settingsFile, kSection, kKey);
  return decodeSettingValue(stored);
}

}  // namespace vorn::host
