/*
 * Resolves a called name to a position in the user function table, trying a module-qualified
 * candidate before the name as written, and tells script-module members apart from COM members for
 * dotted names. qualifiedCandidate builds that candidate from the frame's module name and its WITH
 * target, and findFunction looks it up and takes the module from the candidate's text before its
 * first period. For example, inside module M a plain F is tried as M.F, and only if that is absent
 * is F looked up as written.
 */
#include "engine/function_lookup.h"
#include "source/script_scanner.h"

namespace vorn::engine {

namespace {

// The qualified name to try first, or empty for none.
Text qualifiedCandidate(TextView name, const Frame& frame, bool& noMatch) {
  TextView module = frame.moduleName;
  if (!name.empty() && name[0] == u'.') {
    if (frame.withTarget.isText()) return frame.withTarget.textPayload() + Text(name);
    if (frame.withTarget.isEmpty()) return Text(module) + Text(name);
    noMatch = true;
    return Text();
  }
  if (hasThisPrefix(name)) return Text(module) + Text(name.substr(4));
  if (TextView global = withoutGlobalPrefix(name); global.size() != name.size()) return Text(global);
  if (name.find(u'.') == TextView::npos) return Text(module) + u"." + Text(name);
  return Text(name);
}

}  // namespace

FoundFunction findFunction(const compiler::FunctionTable& functions, TextView name, const Frame& frame, bool exact) {
  FoundFunction out;
  // The qualified try is skipped in exact mode, and also when the frame is outside any module and
  // the name has no period.
  if (!exact && (!frame.moduleName.empty() || name.find(u'.') != TextView::npos)) {
    bool noMatch = false;
    Text candidate = qualifiedCandidate(name, frame, noMatch);
    if (noMatch) return out;
    int32_t position = functions.find(candidate);
    if (position >= 0) {
      out.position = position;
      // The module is the candidate's text before its first period, so "M.F" gives "M"; a match by
      // the plain name leaves it empty.
      size_t period = candidate.find(u'.');
      if (period != Text::npos) out.module = candidate.substr(0, period);
      return out;
    }
  }
  out.position = functions.find(name);
  return out;
}

// The WITH target is passed only when it is a text; with no module table, no name counts as a
// module.
bool isModuleMember(const compiler::ModuleTable* modules, TextView name, const Frame& frame) {
  TextView with;
  if (frame.withTarget.isText()) with = frame.withTarget.textPayload();
  return namesModuleMember(name, !frame.moduleName.empty(), frame.withTarget.isText() ? &with : nullptr,
                           [&](TextView m) { return modules && modules->find(m) >= 0; });
}

}  // namespace vorn::engine
