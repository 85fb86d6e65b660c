// Calls and COM member use in the check before a run: user functions with
// their parameter lists, built-ins (their own argument rules), DLL
// functions, includes, threads, and COM members and methods.
#include <exception>
#include "builtins/builtin_table.h"
#include "builtins/dispatch.h"
#include "compiler/statement_text.h"
#include "compiler/static_checker.h"
#include "values/expression_parser.h"
#include "values/memory_errors.h"

namespace vorn::compiler {

namespace {

// Built-ins that make the object of a member path; the path is not a call
// to check.
constexpr TextView kObjectMakers[] = {u"CREATEOLEOBJ", u"GETACTIVEOLEOBJ", u"IEGETFRAME"};

// Linear scan with exact text comparison against the three names; checkMemberText uses it so that
// an object maker written with brackets, such as CREATEOLEOBJ[...].Name, is not rewritten into a
// call and checked.
bool isObjectMaker(TextView name) {
  for (TextView maker : kObjectMakers)
    if (name == maker) return true;
  return false;
}

// Counts every occurrence of c; checkArrayArgument uses it on a parameter's text to get the
// dimensions it wants, so "a[][]" gives 2.
size_t countOf(TextView text, char16_t c) {
  size_t n = 0;
  for (char16_t x : text)
    if (x == c) ++n;
  return n;
}

// The value of a COM argument written `name:=value` or `name=value`.
TextView argumentValue(TextView argument) {
  // Examples: "Visible:=TRUE" gives "TRUE", "a = b" gives "b", and "x + 1" has neither form and
  // comes back whole.
  size_t named = findOutsideQuotes(argument, u":=");
  if (named != kNone) return trim(argument.substr(named + 2));
  size_t equals = findAtTopLevel(argument, u'=');
  if (equals != kNone) return trim(argument.substr(equals + 1));
  return argument;
}

// The last `.` outside quotes, brackets and parentheses, or kNone.
size_t lastTopLevelDot(TextView text) {
  // Keeps moving past each top-level dot, so "obj.Items[a.b].Add" gives the dot before Add; the
  // dot inside the brackets is skipped.
  size_t last = kNone;
  for (size_t at = findAtTopLevel(text, u'.'); at != kNone; at = findAtTopLevel(text, u'.', at + 1)) last = at;
  return last;
}

// Out of memory reads as the run-time message.
Text exceptionText(const std::exception& e) { return escapedErrorText(e); }

// Puts another check frame in place for a while; the first comes back
// however the scope ends, as evaluations in progress still read it.
class FrameSwap {
 public:
  // Swaps the two pointers at once, so from here `current` holds the other frame and `other` holds
  // the first; both referenced pointers must outlive this object.
  FrameSwap(std::unique_ptr<CheckFrame>& current, std::unique_ptr<CheckFrame>& other)
      : current_(current), other_(other) {
    std::swap(current_, other_);
  }
  // Swapping again puts the first frame back, also when an exception leaves the scope, which
  // checkUserParameters relies on before its catch reports the error.
  ~FrameSwap() { std::swap(current_, other_); }
  // A copy would swap back a second time on destruction and leave the other frame in place.
  FrameSwap(const FrameSwap&) = delete;
  FrameSwap& operator=(const FrameSwap&) = delete;

 private:
  std::unique_ptr<CheckFrame>& current_;
  std::unique_ptr<CheckFrame>& other_;
};

}  // namespace

bool StaticChecker::isModuleName(TextView name) const { return checked_.tables.modules.find(name) >= 0; }

// Hands namesModuleMember whether the current frame belongs to a module and, only when the WITH
// target is text, that text; otherwise a null pointer, with isModuleName as the test for a module
// name.
bool StaticChecker::isModuleMember(TextView dottedName) const {
  const Frame& frame = frame_->frame;
  TextView with;
  if (frame.withTarget.isText()) with = frame.withTarget.textPayload();
  return namesModuleMember(dottedName, !frame.moduleName.empty(), frame.withTarget.isText() ? &with : nullptr,
                           [&](TextView m) { return isModuleName(m); });
}

// Exact mode looks the name up as written (include calls use it); otherwise resolveGlobalName may
// try other spellings of the name against the current frame.
int32_t StaticChecker::findFunction(TextView name, bool exact) const {
  const FunctionTable& functions = checked_.tables.functions;
  if (exact) return functions.find(name);
  return resolveGlobalName(name, frame_->frame, [&](TextView n) { return functions.find(n); });
}

void StaticChecker::checkCall(const CallSite& site, EvalContext&) { checkCallText(site.text, false, false); }

// A user function of the same name is looked up first and hides a built-in; thread and include
// calls never reach the built-ins. Whatever is neither a user function, built-in, DLL function nor
// plain name goes to checkMethodCall as a COM path.
void StaticChecker::checkCallText(TextView text, bool threadMode, bool includeMode) {
  // Each step re-tests stopped() so that nothing more is checked once the checker has stopped.
  if (stopped()) return;
  try {
    const CallText call = splitCallText(text);
    const TextView name = call.name;
    if (call.listed && !call.closed) return fail(CheckMessage::FunctionNotClosed);
    const TextView argumentText = call.arguments;
    const int32_t function = findFunction(name, includeMode);
    if (function < 0 && !threadMode && !includeMode) {
      // The built-in checks its own arguments by its own rules; whatever its status says is
      // reported at the current statement, and the call is done either way.
      int32_t builtin = builtins::findBuiltinForCall(name);
      if (builtin >= 0) {
        std::vector<Text> arguments = splitArguments(argumentText);
        Status status = builtins::checkBuiltinCall(static_cast<builtins::BuiltinId>(builtin), arguments, *this);
        if (status.hasMessage()) failAt(current_, status.message());
        return;
      }
    }
    // Examples: "F(1)" with no dot, "Mod.F(1)" where Mod is a module, or any thread or include
    // call stay here; "obj.Add(1)" with obj not a module goes to checkMethodCall.
    if (function >= 0 || threadMode || includeMode || findAtTopLevel(name, u'.') == kNone ||
        isModuleMember(name)) {
      const std::vector<Text> arguments = splitArguments(argumentText);
      // Unknown, thread and include targets without a record get no parameters, so every argument
      // is checked as a plain expression.
      static const std::vector<Parameter> kNoParameters;
      const std::vector<Parameter>& parameters =
          function >= 0 ? checked_.tables.functions.record(function).parameters : kNoParameters;
      // "F(1,,2)" fails at its empty middle argument; arguments at array parameters get the
      // dimension test, and arguments past the last parameter are still checked as expressions.
      for (size_t i = 0; i < arguments.size() && !stopped(); ++i) {
        if (arguments[i].empty()) return fail(CheckMessage::EmptyArgument);
        if (i < parameters.size() && parameters[i].isArray)
          checkArrayArgument(arguments[i], parameters[i]);
        else
          checkExpression(arguments[i]);
      }
      if (stopped()) return;
      if (function >= 0) {
        // An include takes any arguments into PARAM_STR.
        if (!includeMode) checkUserParameters(function, arguments.size(), name);
        return;
      }
      // A DLL function found by name is accepted with no count test.
      if (!threadMode && !includeMode &&
          resolveGlobalName(name, frame_->frame,
                            [&](TextView n) { return checked_.globals.dllFunctionNames().find(n); }) >= 0)
        return;
      // This looks at the whole statement text, not only the call text, for a `(` and a `)`.
      const Text& statement = program_.statements[current_];
      if (statement.find(u'(') != Text::npos && statement.find(u')') != Text::npos)
        return fail(CheckMessage::FunctionMissing, name);
      return fail(includeMode ? CheckMessage::DontCallInclude : CheckMessage::UnknownCall);
    }
    checkMethodCall(text);
  } catch (const std::exception& e) {
    // Any exception while checking, such as running out of memory, becomes one CallFailed message
    // carrying its text.
    fail(CheckMessage::CallFailed, exceptionText(e));
  }
}

// Example: parameter text "arr[][]" wants 2; argument "m[1]" with m declared as m[3][4][5] gives 3
// - 1 = 2 and fits, while a two-dimensional m gives 1 and fails with DimensionMismatch.
void StaticChecker::checkArrayArgument(TextView argument, const Parameter& parameter) {
  if (stopped()) return;
  Text spaceless;
  for (char16_t c : argument)
    if (!isBlank(c)) spaceless.push_back(c);
  // Blanks are removed first, so "a[ ]" fails here just like "a[]".
  if (spaceless.find(u"[]") != Text::npos) return fail(CheckMessage::ArrayArgumentEmpty);
  IndexedName name = splitIndexedName(argument);
  for (const Text& index : name.indices) {
    if (stopped()) return;
    checkExpression(index);
  }
  if (stopped()) return;
  const int wanted = static_cast<int>(countOf(parameter.text, u'['));
  int declared = 0;  // dimensions of the variable when it is a declared array
  if (const CheckFrame::Local* local = frame_->find(name.name)) {
    // Local hash tables are passed without any dimension test.
    if (local->hashTable) return;
    declared = local->dimensions;
  } else {
    GlobalName global = findGlobal(name.name);
    // EVENT_PRM and GETDIR_FILES with one index name an element of an array and are accepted as
    // they are.
    bool elementOfResultArray =
        (name.name == u"EVENT_PRM" || name.name == u"GETDIR_FILES") && name.indices.size() == 1;
    // A whole global hash table is copied into the parameter at run time.
    if (global.kind == GlobalName::HashTable && name.indices.empty())
      return global.hidden ? fail(CheckMessage::NotReferable, name.name) : void();
    if (global.kind == GlobalName::HashTable && name.indices.size() == 1) return;
    if (elementOfResultArray) return;
    // Any other kind of name, including one that is no global at all, fails here.
    if (global.kind != GlobalName::Variable) return fail(CheckMessage::ArrayArgumentNotArray);
    if (global.hidden) return fail(CheckMessage::NotReferable, name.name);
    // The globals stay locked until the end of this branch.
    auto locked = checked_.globals.lock();
    Frame& globals = locked.frame();
    GlobalNameCandidates candidates = globalNameCandidates(name.name, frame_->frame);
    // Candidates are tried in order and the first that names a variable decides; a variable that
    // is not an array leaves declared at 0.
    for (int i = 0; i < candidates.count; ++i) {
      int32_t slot = globals.findVariable(candidates.names[i]);
      if (slot < 0) continue;
      const Variable& variable = globals.variable(slot);
      if (variable.isArray) declared = static_cast<int>(variable.array().dimensions().size());
      break;
    }
  }
  // A variable not declared as an array may hold one at run time.
  if (declared > 0 && declared - static_cast<int>(name.indices.size()) != wanted)
    fail(CheckMessage::DimensionMismatch, name.name);
}

// Example: parameters (a, b = 1, c = 2) give firstDefault 1, so 1 to 3 arguments fit and 0 or 4
// fail; with no defaults firstDefault stays at the parameter count and only that exact count fits.
void StaticChecker::checkUserParameters(int32_t function, size_t argumentCount, TextView calledAs) {
  if (stopped()) return;
  const FunctionRecord& record = checked_.tables.functions.record(function);
  const std::vector<Parameter>& parameters = record.parameters;
  size_t firstDefault = parameters.size();
  try {
    // Defaults of each function are checked only at its first checked call; defaultsChecked_
    // remembers this per function.
    if (!defaultsChecked_[function]) {
      // Defaults are read in a frame of their own, the callee's, holding the
      // parameters before them.
      auto fresh = std::make_unique<CheckFrame>();
      // The fresh frame takes the function's module so that names in defaults resolve as they
      // would inside the callee.
      fresh->frame.moduleName = moduleOfFunction(checked_.tables.functions.nameAt(function));
      FrameSwap swap(frame_, fresh);
      for (size_t i = 0; i < parameters.size() && !stopped(); ++i) {
        const Parameter& parameter = parameters[i];
        // Example: (a, b = 1, c) fails at c with DefaultMissing, since the first default at 1 lies
        // before it and c has none.
        if (parameter.byReference && parameter.hasDefault) fail(CheckMessage::VarWithDefault);
        else if (firstDefault < i && !parameter.hasDefault) fail(CheckMessage::DefaultMissing);
        else if (parameter.hasDefault) checkExpression(parameter.defaultText);
        if (parameter.hasDefault && firstDefault == parameters.size()) firstDefault = i;
        // Each parameter is declared only after its own default was checked, so a default can use
        // earlier parameters but not itself or later ones; an array parameter counts as one
        // dimension.
        frame_->declare(parameter.name, parameter.isArray ? 1 : 0);
      }
      defaultsChecked_[function] = true;
    }
    // firstDefault is found again on every call, because the loop above is skipped after the first
    // one.
    for (size_t i = 0; i < parameters.size(); ++i)
      if (parameters[i].hasDefault) {
        firstDefault = i;
        break;
      }
  } catch (const std::exception& e) {
    fail(CheckMessage::ParametersFailed, exceptionText(e));
  }
  if (stopped()) return;
  const bool fits = argumentCount >= firstDefault && argumentCount <= parameters.size();
  if (fits) return;
  // A record whose statement is 0 gets DontCallMain instead of the count message.
  fail(record.statement == 0 ? CheckMessage::DontCallMain : CheckMessage::ArgumentCount, calledAs);
}

void StaticChecker::checkMember(TextView reference, EvalContext&) { checkMemberText(reference); }

// The object part is found and checked first, then the bracketed arguments of the members after
// it; the object ends where the WITH text ends, or at the first top-level dot.
void StaticChecker::checkMemberText(TextView reference) {
  if (stopped()) return;
  reference = trim(reference);
  if (findOutsideQuotes(reference, u"..") != kNone) return fail(CheckMessage::MemberDoubleDot);
  const Value& with = frame_->frame.withTarget;
  Text full(reference);
  size_t objectEnd = 0;  // the members to check start after this
  if (!full.empty() && full[0] == u'.') {
    if (!with.isText()) return fail(CheckMessage::MemberWithoutWith);
    // Example: with WITH target "ie", ".Document.Title" becomes "ie.Document.Title" and objectEnd
    // is 2.
    full = with.textPayload() + full;
    objectEnd = with.textPayload().size();
  } else if (with.isText() && !with.textPayload().empty() &&
             (full == with.textPayload() || full.starts_with(with.textPayload() + u"."))) {
    // A path that starts with the WITH target text is taken as that object; only the later members
    // are checked here.
    objectEnd = with.textPayload().size();
  } else {
    size_t dot = findAtTopLevel(full, u'.');
    objectEnd = dot == kNone ? full.size() : dot;
    TextView object = trim(TextView(full).substr(0, objectEnd));
    IndexedName name = splitIndexedName(object);
    // Only a name with indices whose text ends in `]` counts as a bracketed call such as f[x].
    const bool written = !name.indices.empty() && object.back() == u']';
    if (written && (findFunction(name.name, false) >= 0 || builtins::findBuiltinForCall(name.name) >= 0)) {
      if (!isObjectMaker(name.name)) {
        // f[x].Name stands for f(x).Name.
        size_t open = object.find(u'[');
        // Example: "GetItem[1, 2]" becomes "GetItem(1, 2)", the brackets' contents kept as the
        // argument list.
        Text call = Text(object.substr(0, open)) + u"(" + Text(object.substr(open + 1, object.size() - open - 2)) + u")";
        checkCallText(call, false, false);
      }
    } else {
      checkNameText(object);
    }
  }
  // The bracketed arguments of the later members.
  TextView rest = TextView(full).substr(std::min(objectEnd, full.size()));
  // Example: ".Cells[row, col:=2]" checks "row" and "2"; a group that a `)` closes, or one never
  // closed, fails with BracketSyntax.
  for (size_t at = findOutsideQuotes(rest, u"["); at != kNone && !stopped();) {
    const size_t close = closingOf(rest, at);
    if (close == kNone || rest[close] != u']') return fail(CheckMessage::BracketSyntax);
    for (const Text& argument : splitArguments(rest.substr(at + 1, close - at - 1))) {
      if (stopped()) return;
      checkExpression(argumentValue(argument));
    }
    at = findOutsideQuotes(rest, u"[", close + 1);
  }
}

void StaticChecker::checkMethodCall(TextView text) {
  if (stopped()) return;
  // Leading-dot paths take the WITH target in front, as in checkMemberText; after that the object
  // path up to the last top-level dot is checked as a member reference.
  Text full(trim(text));
  const Value& with = frame_->frame.withTarget;
  if (!full.empty() && full[0] == u'.') {
    if (!with.isText()) return fail(CheckMessage::MemberWithoutWith);
    full = with.textPayload() + full;
  }
  const size_t open = findOutsideQuotes(full, u"(");
  // When a `(` exists the text must end with `)`; a `(` found implies the text is not empty.
  if (open != kNone && full.back() != u')') return fail(CheckMessage::OleFunctionNotClosed);
  TextView path = TextView(full).substr(0, open == kNone ? full.size() : open);
  if (findOutsideQuotes(path, u"..") != kNone) return fail(CheckMessage::MethodDoubleDot);
  size_t dot = lastTopLevelDot(path);
  // Example: "obj.Items[1].Add(x, VAR y)" checks "obj.Items[1]" as a member, then "x" and "y"; a
  // path with no top-level dot has no object part to check.
  if (dot != kNone) checkMemberText(path.substr(0, dot));
  if (open == kNone || stopped()) return;
  for (const Text& argument : splitArguments(TextView(full).substr(open + 1, full.size() - open - 2))) {
    if (stopped()) return;
    TextView value = argument;
    // A leading "VAR " is dropped before the argument's value is checked.
    if (value.substr(0, 4) == u"VAR ") value = trim(value.substr(4));
    checkExpression(argumentValue(value));
  }
}

// Example: "obj.Item(1)" becomes "obj.Item[1]" and goes to checkMemberText whole, checking obj and
// 1; "obj.Visible" has its last member cut off, so only "obj" is checked.
void StaticChecker::checkPropertyTarget(TextView target) {
  Text written(trim(target));
  if (!written.empty() && written[0] == u'.') {
    const Value& with = frame_->frame.withTarget;
    if (!with.isText()) return fail(CheckMessage::MemberWithoutWith);
    written = with.textPayload() + written;
  }
  if (!written.empty() && written.back() == u')') {
    // obj.Item(1) = x is written obj.Item[1] = x.
    int depth = 0;
    // Walks back from the end, counting `)` against `(`, to find the `(` that matches the final
    // `)`; only that pair turns into brackets.
    for (size_t i = written.size(); i-- > 0;) {
      if (written[i] == u')') ++depth;
      if (written[i] == u'(' && --depth == 0) {
        written[i] = u'[';
        break;
      }
    }
    written.back() = u']';
  }
  if (!written.empty() && written.back() == u']') return checkMemberText(written);
  size_t dot = lastTopLevelDot(written);
  checkMemberText(dot == kNone ? TextView(written) : TextView(written).substr(0, dot));
}

// With no `=` outside parentheses the statement is a call or a method call; otherwise the value is
// checked before the target. Searching outside parentheses keeps "F(a = b)" a call.
void StaticChecker::checkPlainStatement(TextView text) {
  const size_t equals = findOutsideParentheses(text, u"=");
  if (equals == kNone) {
    const size_t open = findOutsideQuotes(text, u"(");
    TextView name = trim(open == kNone ? text : text.substr(0, open));
    if (findAtTopLevel(text, u'.') == kNone || isModuleMember(name)) return checkCallText(text, false, false);
    if (text[0] == u'.' && !frame_->frame.withTarget.isText()) return fail(CheckMessage::MemberWithoutWith);
    return checkMethodCall(text);
  }
  // "= 1" and a `:=` at top level both fail here.
  if (equals == 0 || text[equals - 1] == u':') return fail(CheckMessage::AssignmentWithoutTarget);
  TextView target = trim(text.substr(0, equals));
  TextView value = trim(text.substr(equals + 1));
  if (value.empty()) return fail(CheckMessage::AssignmentWithoutValue);
  // Example: "h = THREAD F(1)" checks "F(1)" in thread mode, so it must name a user function.
  if (value.substr(0, 7) == u"THREAD ")
    checkCallText(value.substr(7), true, false);
  else
    checkExpression(value);
  if (stopped()) return;
  // A plain or module-qualified target is a variable assignment; a dotted COM path is a property
  // target.
  if (findAtTopLevel(target, u'.') == kNone || isModuleMember(target))
    checkAssignmentTarget(target, value);
  else
    checkPropertyTarget(target);
}

}  // namespace vorn::compiler
