// Settings folder and file name, and moving an old settings file in.
#include "settings/settings_location.h"
#include "platform/files.h"
#include "platform/path_text.h"

namespace vorn::settings {

namespace {

// Strips every trailing slash or backslash but keeps one character, so "D:\Data\" becomes
// "D:\Data" while a lone "\" stays.
Text withoutTrailingSeparator(TextView folder) {
  while (folder.size() > 1 && (folder.back() == u'\\' || folder.back() == u'/'))
    folder.remove_suffix(1);
  return Text(folder);
}

}  // namespace

// Only the last dot of the file name counts: "vorn.exe" gives "VORN.INI", and a name without a dot
// just gains ".INI".
Text settingsFileName(TextView programPath) {
  TextView name = fileNameOf(programPath);
  size_t dot = name.rfind(u'.');
  if (dot != TextView::npos) name = name.substr(0, dot);
  return asciiUpper(name) + u".INI";
}

SettingsLocation settingsLocation(TextView programPath, TextView appDataFolder) {
  SettingsLocation location;
  location.folder = withoutTrailingSeparator(appDataFolder) + u"\\VORN";
  location.file = location.folder + u"\\" + settingsFileName(programPath);
  location.programFolder = directoryOf(programPath);
  return location;
}

SettingsLocation settingsLocation() {
  return settingsLocation(platform::programPath(), platform::appDataDirectory());
}

MigrationResult migrateSettings(const SettingsLocation& location) {
  MigrationResult result;
  platform::createDirectories(location.folder);
  // An existing settings file ends the migration early, with both flags false.
  if (platform::fileExists(location.file)) return result;
  Text name(fileNameOf(location.file));
  Text old = location.programFolder + u"\\" + name;
  // Full paths are compared so that, when the program folder is the settings folder, the file is
  // not copied onto itself and then deleted.
  bool sameFile = equalsIgnoreAsciiCase(platform::fullPath(old),
                                        platform::fullPath(location.file));
  if (!sameFile && platform::fileExists(old) &&
      platform::copyFileNoOverwrite(old, location.file)) {
    result.moved = true;
    platform::deleteFile(old);
    if (equalsIgnoreAsciiCase(name, u"VORN.INI"))
      platform::deleteFile(location.programFolder + u"\\VORN.LOG");
  }
  // Checked after the move, so it is false when a file was copied in, and true when none existed
  // or the copy failed.
  result.newSettingsFile = !platform::fileExists(location.file);
  return result;
}

}  // namespace vorn::settings
