// The settings written at an interactive start where they are missing or
// empty, and the sample launch-menu entry of a first Japanese start.
#pragma once
#include <vector>
#include "host/command_line.h"
#include "platform/text.h"

namespace vorn::host {

struct MonitorArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct DefaultSetting {
  Text section;
  Text key;
  Text value;
  Text replaces;  // a stored value that is outdated and replaced too; empty for none
};

// One row per key. Position depends on the first monitor.
std::vector<DefaultSetting> startDefaults(const MonitorArea& firstMonitor);

struct StartDefaultsInput {
  RunMode mode = RunMode::Interactive;
  MonitorArea firstMonitor;
  bool newSettingsFile = false;  // from migrateSettings
  bool japanese = false;         // the language switch
  Text programFolder;
};

// Writes the defaults into the settings file; does nothing outside the
// interactive modes.
void writeStartDefaults(TextView settingsFile, const StartDefaultsInput& input);

}  // namespace vorn::host
