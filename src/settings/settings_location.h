// Where the program keeps its settings: the folder %APPDATA%\VORN (which also
// holds the log file and the restart hand-over files) and in it the settings
// file named after the program (VORN.INI for vorn.exe). Older versions kept
// the file next to the program; migrateSettings moves it at start.
#pragma once
#include "platform/text.h"

namespace vorn::settings {

struct SettingsLocation {
  Text folder;         // no trailing backslash
  Text file;           // folder + "\" + file name
  Text programFolder;  // folder of the program file, no trailing backslash
};

// The program's file name, upper-cased, with its extension replaced by ".INI".
Text settingsFileName(TextView programPath);

SettingsLocation settingsLocation(TextView programPath, TextView appDataFolder);
// For the running program (platform::programPath, platform::appDataDirectory).
SettingsLocation settingsLocation();

struct MigrationResult {
  bool newSettingsFile = false;  // no settings file before start, none moved in
  bool moved = false;            // the file came from the program's folder
};

// Creates the settings folder. When the settings file is missing and one of
// the same name lies in the program's folder, copies it over (never
// overwriting) and deletes the old one only after the copy succeeded; for
// VORN.INI an old VORN.LOG there goes too.
MigrationResult migrateSettings(const SettingsLocation& location);

}  // namespace vorn::settings
