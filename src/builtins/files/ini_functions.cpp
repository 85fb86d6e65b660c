// READINI, WRITEINI and DELETEINI: the settings-file operations on an INI
// file of the script's choosing.
#include "builtins/files/file_functions.h"
#include "builtins/files/read_result.h"
#include "settings/settings.h"
#include "platform/files.h"
#include "values/convert.h"

namespace vorn::builtins::files {

namespace {

bool startsWith(TextView text, TextView prefix) { return text.substr(0, prefix.size()) == prefix; }

// The caption of the main window (the script's file name) with its
// extension replaced by ".INI".
Text defaultIniName(BuiltinCall& call) {
  Value caption;
  Text name;
  if (!call.host().evaluate(u"GET_VORN_NAME", caption) || !toText(caption, name)) return {};
  size_t dot = name.find_last_of(u'.');
  size_t slash = name.find_last_of(u"\\/");
  if (dot != Text::npos && (slash == Text::npos || dot > slash)) name.resize(dot);
  return name + u".INI";
}

// The file of an INI call: a bare name or one starting with ".\" or "..\" is
// taken in the current folder, which during a run is the script's.
Text iniPath(BuiltinCall& call, size_t argument) {
  Text file = call.text(argument);
  if (file.empty()) file = defaultIniName(call);
  if (file.find(u'.') == Text::npos) file += u".INI";
  const Text current = asciiUpper(platform::currentDirectory());
  if (file.find_first_of(u"\\/") == Text::npos) return current + u"\\" + file;
  if (startsWith(file, u".\\") || startsWith(file, u"./")) return current + file.substr(1);
  if (startsWith(file, u"..\\") || startsWith(file, u"../")) {
    size_t cut = current.find_last_of(u'\\');
    return (cut == Text::npos ? current + u"\\" : current.substr(0, cut + 1)) + file.substr(3);
  }
  return file;
}

}  // namespace

Status readIni(BuiltinCall& call, Value& result) {
  result = readResult(settings::readSetting(iniPath(call, 2), call.text(0), call.text(1)));
  return Status::ok();
}

Status writeIni(BuiltinCall& call, Value&) {
  // Failures are ignored: the file is left as it was.
  (void)settings::writeSetting(iniPath(call, 3), call.text(0), call.text(1), call.text(2));
  return Status::ok();
}

Status deleteIni(BuiltinCall& call, Value&) {
  const Text path = iniPath(call, 2);
  if (!platform::fileExists(path)) return Status::ok();
  if (call.text(1).empty())
    (void)settings::deleteSection(path, call.text(0));
  else
    (void)settings::deleteSetting(path, call.text(0), call.text(1));
  return Status::ok();
}

}  // namespace vorn::builtins::files
