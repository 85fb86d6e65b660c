// The script specification: a script path followed by its parameters, as it
// comes from the command line, the Load button, a dropped file, the launch
// menu, another instance (SetFile) or the restart hand-over.
#pragma once
#include <vector>
#include "platform/text.h"

namespace vorn::host {

enum class SpecForm {
  // The script, then each parameter after a CR (command_line.h). The first
  // field is the whole path; ".VRN" is added to it when it lacks one.
  CommandLine,
  // "path params": the path ends at the ".VRN" that ends its file name
  // (followed by the end, a blank, a CR or a quote, so "x.vrn.d\a.vrn" is one
  // path; a path in double quotes ends only at its closing quote); parameters
  // are split at blanks, double quotes grouping words and being removed. Text
  // without such a ".VRN" gets it added at its end.
  Typed,
};

enum class PathBase {
  // Relative paths against the current folder (command line in modes 1 and 3).
  CurrentFolder,
  // ".\" and "./" from the program's folder, "..\" and "../" from its parent;
  // any other path as it is.
  ProgramFolder,
};

struct ScriptSpec {
  Text path;                     // as cut from the text, not yet resolved
  std::vector<Text> parameters;  // PARAM_STR of the run
  int runCount = 1;              // "-rN"/"-RN"; values below 1 mean one run
};

// Cuts the text into path, parameters and run count; no file access.
ScriptSpec splitScriptSpec(TextView spec, SpecForm form);

// The specification in the command-line form again (path, then each
// parameter after a CR, and "-rN" when the run count is not 1): what an
// instance hands to another (SetFile) once the path is resolved.
Text commandLineSpec(const ScriptSpec& spec);

// The full path of a script path by the rules of `base`.
Text resolveScriptPath(TextView path, PathBase base, TextView programFolder);

struct LoadedScriptSpec {
  ScriptSpec spec;  // spec.path resolved to a full path
  Text error;       // empty on success; else the text of the caller's message box
  bool failed() const { return !error.empty(); }
};

// Splits off the parameters, resolves the script path and, when the script
// exists, makes its folder the current folder. A missing script gives "FILE not found :"
// followed by the path; the caller beeps, brings the main window to the front
// and shows the error.
LoadedScriptSpec loadScriptSpec(TextView spec, SpecForm form, PathBase base,
                                TextView programFolder);

}  // namespace vorn::host
