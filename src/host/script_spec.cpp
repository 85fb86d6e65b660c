// Script path, parameters and run count from a script specification.
#include "host/script_spec.h"
#include <exception>
#include <string>
#include "settings/settings.h"
#include "platform/files.h"
#include "platform/path_text.h"

namespace vorn::host {

using namespace settings;

namespace {

constexpr TextView kExtension = u".VRN";
// "-r" takes at most this many characters after it as the run count.
constexpr size_t kMaxRunCountLength = 99;

// A quoted path may hold blanks, so only its closing quote ends it.
bool endsFileName(TextView text, size_t after, bool quotedPath) {
  // The end of the text also ends a name, so "a.vrn" with nothing after it is found.
  if (after == text.size()) return true;
  char16_t c = text[after];
  return c == u'"' || (!quotedPath && isBlank(c));  // blanks include CR
}

// Position just past the ".VRN" that ends a file name, or npos.
size_t endOfScriptName(TextView text) {
  // Searching the upper-cased copy matches ".vrn" in any case; the positions found there are then
  // used on the original text.
  Text upper = asciiUpper(text);
  TextView trimmed = trim(text);
  // A spec that opens with a quote lets only a quote end the name: in "C:\my files\a.vrn" p, the
  // blank after "my" does not end it.
  bool quotedPath = !trimmed.empty() && trimmed.front() == u'"';
  // Tries each ".VRN" from the left and takes the first one that ends a name. In x.vrn.d\a.vrn p
  // the first match is followed by "." and is skipped.
  for (size_t at = upper.find(kExtension); at != Text::npos;
       at = upper.find(kExtension, at + 1)) {
    if (endsFileName(text, at + kExtension.size(), quotedPath)) return at + kExtension.size();
  }
  return TextView::npos;
}

bool startsWith(TextView text, TextView prefix) { return text.substr(0, prefix.size()) == prefix; }

void addParameter(ScriptSpec& spec, Text parameter) {
  // "-r3" sets the run count to 3 instead of adding a parameter. A count longer than 99
  // characters, or one that parseSettingInteger rejects such as "-rx", stays a parameter as typed.
  if (parameter.size() >= 2 && (startsWith(parameter, u"-r") || startsWith(parameter, u"-R"))) {
    TextView count = TextView(parameter).substr(2);
    if (count.size() <= kMaxRunCountLength && parseSettingInteger(count, spec.runCount)) return;
  }
  spec.parameters.push_back(std::move(parameter));
}

void splitAtCr(TextView rest, ScriptSpec& spec) {
  size_t start = 0;
  for (;;) {
    size_t cr = rest.find(u'\r', start);
    // Every CR-separated piece becomes a parameter, empty pieces included: rest "x\r\ry" gives
    // "x", "" and "y", and an empty rest gives one empty parameter.
    addParameter(spec, Text(rest.substr(start, cr == TextView::npos ? cr : cr - start)));
    if (cr == TextView::npos) return;
    start = cr + 1;
  }
}

// Blank-separated words; double quotes group and are removed, and a quoted
// empty word counts.
void splitAtBlanks(TextView rest, ScriptSpec& spec) {
  Text word;
  bool inWord = false;
  bool quoted = false;
  for (char16_t c : rest) {
    // A quote toggles grouping and marks a word as started. So a"b c"d gives the single word ab
    // cd, and "" on its own gives one empty parameter.
    if (c == u'"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && isBlank(c)) {
      if (inWord) addParameter(spec, std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) addParameter(spec, std::move(word));
}

Text withExtensionIfMissing(TextView path) {
  Text upper = asciiUpper(trim(path));
  bool has = upper.size() >= kExtension.size() &&
             TextView(upper).substr(upper.size() - kExtension.size()) == kExtension;
  // The result is always trimmed: " run " becomes "run.VRN", and "a.vrn" stays as it is.
  return has ? Text(trim(path)) : Text(trim(path)) + Text(kExtension);
}

}  // namespace

ScriptSpec splitScriptSpec(TextView text, SpecForm form) {
  ScriptSpec spec;
  if (form == SpecForm::CommandLine) {
    // Only the first CR separates the path. Without a CR, substr up to npos takes the whole text
    // as the path.
    size_t cr = text.find(u'\r');
    spec.path = withExtensionIfMissing(text.substr(0, cr));
    if (cr != TextView::npos) splitAtCr(text.substr(cr + 1), spec);
    return spec;
  }
  size_t end = endOfScriptName(text);
  Text whole;
  if (end == TextView::npos) {
    // When no ".VRN" ends a name, the whole trimmed text becomes the path with ".VRN" added and
    // there are no parameters. whole keeps that text alive for the views taken from it below.
    whole = Text(trim(text)) + Text(kExtension);
    text = whole;
    end = text.size();
  }
  TextView path = trim(text.substr(0, end));
  TextView rest = text.substr(end);
  // A quoted path loses its opening quote here, and its closing quote is taken off rest. For "C:\a
  // b\x.vrn" p1 the path is C:\a b\x.vrn and rest is " p1".
  if (!path.empty() && path.front() == u'"') {
    path = trim(path.substr(1));
    if (!rest.empty() && rest.front() == u'"') rest.remove_prefix(1);  // closes the path
  }
  spec.path = Text(path);
  splitAtBlanks(rest, spec);
  return spec;
}

Text commandLineSpec(const ScriptSpec& spec) {
  Text text = spec.path;
  for (const auto& parameter : spec.parameters) text += u'\r' + parameter;
  // The run count is written last, and only when it is not 1. Splitting "a.vrn\rx\r-r3" in the
  // CommandLine form gives back path a.vrn, parameter x and count 3.
  if (spec.runCount != 1) text += u"\r-r" + fromUtf8(std::to_string(spec.runCount));
  return text;
}

Text resolveScriptPath(TextView path, PathBase base, TextView programFolder) {
  if (base == PathBase::ProgramFolder) {
    // Only the "." and ".." prefixes are rebased on the program folder: .\s\a.vrn becomes
    // programFolder\s\a.vrn before fullPath. Other paths, and every path under CurrentFolder, go
    // to fullPath unchanged.
    if (startsWith(path, u".\\") || startsWith(path, u"./"))
      return platform::fullPath(Text(programFolder) + u"\\" + Text(path.substr(2)));
    if (startsWith(path, u"..\\") || startsWith(path, u"../"))
      return platform::fullPath(Text(programFolder) + u"\\..\\" + Text(path.substr(3)));
  }
  return platform::fullPath(path);
}

LoadedScriptSpec loadScriptSpec(TextView text, SpecForm form, PathBase base,
                                TextView programFolder) {
  LoadedScriptSpec loaded;
  try {
    loaded.spec = splitScriptSpec(text, form);
    loaded.spec.path = resolveScriptPath(loaded.spec.path, base, programFolder);
    const Text& path = loaded.spec.path;
    // A missing script returns before the current folder is touched.
    if (!platform::fileExists(path)) {
      loaded.error = u"FILE not found :" + path;
      return loaded;
    }
    Text folder = directoryOf(path);
    // A failed folder change sets the error but keeps the resolved spec.
    if (!folder.empty() && !platform::setCurrentDirectory(folder))
      loaded.error = u"SetFnCrntDir:" + folder;
  } catch (const std::exception& e) {
    // An exception from splitting, resolving or the file calls is reported with the same prefix as
    // a failed folder change.
    loaded.error = u"SetFnCrntDir:" + fromUtf8(e.what());
  }
  return loaded;
}

}  // namespace vorn::host
