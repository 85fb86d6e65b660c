#include "engine/function_lookup.h"

namespace vorn::engine {

namespace {

bool startsWith(TextView text, TextView prefix) { return text.substr(0, prefix.size()) == prefix; }

bool namesModule(const compiler::ModuleTable* modules, const Value& target) {
  return modules && target.isText() && modules->find(target.textPayload()) >= 0;
}

// The qualified name to try first, or empty for none.
Text qualifiedCandidate(TextView name, const Frame& frame, bool& noMatch) {
  TextView module = frame.moduleName;
  if (!name.empty() && name[0] == u'.') {
    if (frame.withTarget.isText()) return frame.withTarget.textPayload() + Text(name);
    if (frame.withTarget.isEmpty()) return Text(module) + Text(name);
    noMatch = true;
    return Text();
  }
  if (startsWith(name, u"THIS.")) return Text(module) + Text(name.substr(4));
  if (startsWith(name, u"GLOBAL.")) return Text(name.substr(7));
  if (name.find(u'.') == TextView::npos) return Text(module) + u"." + Text(name);
  return Text(name);
}

}  // namespace

size_t topLevelPeriod(TextView text) {
  int depth = 0;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'"') quoted = !quoted;
    else if (quoted) continue;
    else if (c == u'(' || c == u'[') ++depth;
    else if (c == u')' || c == u']') --depth;
    else if (c == u'.' && depth == 0) return i;
  }
  return TextView::npos;
}

FoundFunction findFunction(const compiler::FunctionTable& functions, TextView name, const Frame& frame, bool exact) {
  FoundFunction out;
  if (!exact && (!frame.moduleName.empty() || name.find(u'.') != TextView::npos)) {
    bool noMatch = false;
    Text candidate = qualifiedCandidate(name, frame, noMatch);
    if (noMatch) return out;
    int32_t position = functions.find(candidate);
    if (position >= 0) {
      out.position = position;
      size_t period = candidate.find(u'.');
      if (period != Text::npos) out.module = candidate.substr(0, period);
      return out;
    }
  }
  out.position = functions.find(name);
  return out;
}

bool isModuleMember(const compiler::ModuleTable* modules, TextView name, const Frame& frame) {
  size_t first = topLevelPeriod(name);
  if (first == TextView::npos) return false;
  if (topLevelPeriod(name.substr(first + 1)) != TextView::npos) return false;
  if (first == 0) return namesModule(modules, frame.withTarget);
  if (!frame.moduleName.empty() && (startsWith(name, u"THIS.") || startsWith(name, u"GLOBAL.")))
    return true;
  return modules && modules->find(name.substr(0, first)) >= 0;
}

}  // namespace vorn::engine
