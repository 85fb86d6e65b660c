// Include path resolution and naming.
#include "source/include_path.h"
#include "platform/files.h"
#include "platform/path_text.h"

namespace vorn {

namespace {

// A group right after one of these is a parenthesised operand, not arguments.
bool isOperator(char16_t c) { return TextView(u"+-*/=<>!,(&").find(c) != TextView::npos; }

// Maps the six characters ! , + = ( ) to their full-width forms. Every other character, including
// the colon and the backslash, is returned unchanged.
char16_t fullWidthForm(char16_t c) {
  switch (c) {
    case u'!': return u'\uFF01';
    case u',': return u'\uFF0C';
    case u'+': return u'\uFF0B';
    case u'=': return u'\uFF1D';
    case u'(': return u'\uFF08';
    case u')': return u'\uFF09';
    default: return c;
  }
}

}  // namespace

// groupStart ends as the last `(` opened at depth zero, so `a(1)(2)` splits into file `a(1)` and
// arguments `(2)`. An unbalanced group, an open quote or text not ending in `)` returns the whole
// text with no arguments. So does `"x" + (y)`, whose group follows an operator.
CallTarget splitCallArguments(TextView expression) {
  TextView text = trim(expression, true);
  bool quoted = false;
  int depth = 0;
  size_t groupStart = TextView::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    if (c == u'(' && depth++ == 0) groupStart = i;
    if (c == u')' && --depth < 0) return {Text(text), {}};
  }
  if (quoted || depth != 0 || text.empty() || text.back() != u')' || groupStart == TextView::npos)
    return {Text(text), {}};
  TextView file = trim(text.substr(0, groupStart), true);
  if (file.empty() || isOperator(file.back())) return {Text(text), {}};
  return {Text(file), Text(text.substr(groupStart))};
}

Text withScriptExtension(TextView path) {
  size_t separator = lastPathSeparator(path);
  TextView name = separator == TextView::npos ? path : path.substr(separator + 1);
  // Only the part after the last separator is searched, anywhere within it: `lib` becomes
  // `lib.VRN`, while `a.vrn.bak` is kept as is.
  if (asciiUpper(name).find(u".VRN") != Text::npos) return Text(path);
  return Text(path) + u".VRN";
}

Text resolveIncludePath(TextView path, TextView directory) {
  Text windowsPath(path);
  for (auto& c : windowsPath)
    if (c == u'/') c = u'\\';
  // Forward slashes have already become backslashes. A leading backslash, or a drive colon in
  // second place, counts as absolute.
  bool absolute = (!windowsPath.empty() && windowsPath[0] == u'\\') ||
                  (windowsPath.size() >= 2 && windowsPath[1] == u':');
  if (!absolute && !directory.empty()) windowsPath = Text(directory) + u"\\" + windowsPath;
  return platform::fullPath(windowsPath);
}

Text includeNameOf(TextView canonicalPath) {
  Text name = asciiUpper(canonicalPath);
  size_t separator = lastPathSeparator(name);
  if (separator == Text::npos) return name;
  // Only the directory part is rewritten: `C:\A+B\X.VRN` gives `C:\A＋B\X.VRN`, and the file name
  // keeps its ASCII characters.
  for (size_t i = 0; i < separator; ++i) name[i] = fullWidthForm(name[i]);
  return name;
}

}  // namespace vorn
