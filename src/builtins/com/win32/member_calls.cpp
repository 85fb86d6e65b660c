// Member expressions on IDispatch objects: the property-get chain, the
// member call, the property write and collection enumeration.
#include "builtins/com/member_calls.h"

#include <windows.h>
#include <oleauto.h>

#include <atomic>
#include <memory>
#include <unordered_map>

#include "builtins/com/com_messages.h"
#include "builtins/com/member_text.h"
#include "builtins/com/win32/com_invoke.h"
#include "builtins/com/win32/com_object.h"
#include "builtins/com/win32/com_variant.h"
#include "platform/win32/unique_variant.h"
#include "source/script_scanner.h"

namespace vorn::builtins::com {

using platform::win32::ComPtr;
using platform::win32::UniqueVariant;

namespace {

// A count rather than a flag: an argument's evaluation may start another call, and the flag must
// stay up until the outermost call ends. Relaxed ordering is enough because it is only read as a
// flag.
std::atomic<int> g_mainCalls{0};

// The main thread's flag, set for the length of one call or write.
class CallInProgress {
 public:
  // Only main-thread calls are counted; calls on other threads leave the count as it was.
  explicit CallInProgress(bool main) : main_(main) {
    if (main_) g_mainCalls.fetch_add(1, std::memory_order_relaxed);
  }
  ~CallInProgress() {
    if (main_) g_mainCalls.fetch_sub(1, std::memory_order_relaxed);
  }
  CallInProgress(const CallInProgress&) = delete;
  CallInProgress& operator=(const CallInProgress&) = delete;

 private:
  bool main_;
};

// Stores the message and reports ComError, so a failure is one return statement.
MemberOutcome fail(Text& error, Text text) {
  error = std::move(text);
  return MemberOutcome::ComError;
}

MemberOutcome failCom(Text& error, const ComFailure& failure) { return fail(error, failureText(failure)); }

// None maps to Done; every other problem maps to its message, with the problem text inserted.
MemberOutcome argumentProblem(ArgumentProblem problem, const Text& text, Text& error) {
  switch (problem) {
    case ArgumentProblem::TooMany: return fail(error, comMessage(ComMessage::TooManyArguments, text));
    case ArgumentProblem::Unbalanced: return fail(error, comMessage(ComMessage::Unbalanced, text));
    case ArgumentProblem::ByReferenceValue: return fail(error, comMessage(ComMessage::ByReferenceValue, text));
    case ArgumentProblem::EmptyName: return fail(error, comMessage(ComMessage::EmptyName, text));
    case ArgumentProblem::None: break;
  }
  return MemberOutcome::Done;
}

// Only ASCII letters change, and the length is kept. For example, "this" becomes "THIS".
Text upper(TextView text) {
  Text out(text);
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
  return out;
}

// One Invoke with parsed arguments: evaluation, conversion, COM order,
// by-reference holders and their write-back. `flags` is retried as
// METHOD | PROPERTYGET when `retryAsGet` and the first try fails.
MemberOutcome invokeWith(IDispatch* object, ComObject* owner, TextView member,
                         const std::vector<MemberArgument>& arguments, WORD flags, bool retryAsGet, MemberHost& host,
                         Value* result, Text& error, const Value* putValue = nullptr) {
  // Every argument is evaluated in written order before any conversion. An omitted argument leaves
  // its Value empty.
  std::vector<Value> values(arguments.size());
  for (size_t i = 0; i < arguments.size(); ++i)
    if (!arguments[i].omitted && !host.evaluate(arguments[i].expression, values[i])) return MemberOutcome::Reported;

  // One dispatchIds call maps the member and the named arguments together. ids[0] is the member,
  // and ids[1..] are the names in COM order.
  std::vector<Text> names{Text(member)};
  std::vector<size_t> order = comOrder(arguments);
  for (size_t index : order)
    if (!arguments[index].name.empty()) names.push_back(arguments[index].name);
  std::vector<DISPID> ids;
  ComFailure failure;
  DISPID known;
  // The owner's cache is used only when there are no named arguments, because a cached id covers
  // the member alone.
  if (names.size() == 1 && owner && owner->knownId(member, known)) {
    ids.assign(1, known);
  } else {
    if (!dispatchIds(object, names, ids, failure)) return failCom(error, failure);
    if (names.size() == 1 && owner) owner->rememberId(member, ids[0]);
  }

  // rgvarg: a put's value first (named DISPID_PROPERTYPUT), then the named
  // arguments, then the positional ones, each group last written first.
  const size_t extra = putValue ? 1 : 0;
  // slots own the converted by-value arguments and the put value, and holders own the by-reference
  // targets. rgvarg only holds shallow copies, so the UniqueVariants free the contents after the
  // call.
  std::vector<UniqueVariant> slots(order.size() + extra);
  std::vector<UniqueVariant> holders(order.size());
  std::vector<VARIANT> rgvarg(order.size() + extra);
  std::vector<DISPID> named;
  if (putValue) {
    if (!valueToVariant(*putValue, *slots[0].get(), VariantRules::Argument))
      return fail(error, comMessage(ComMessage::ArgumentType, member));
    rgvarg[0] = *slots[0].get();
    named.push_back(DISPID_PROPERTYPUT);
  }
  for (size_t k = 0; k < order.size(); ++k) {
    const MemberArgument& argument = arguments[order[k]];
    VARIANT& slot = rgvarg[k + extra];
    if (argument.omitted) {
      VariantInit(&slot);
      slot.vt = VT_ERROR;
      // VT_ERROR with DISP_E_PARAMNOTFOUND is COM's marker for an optional argument left out.
      slot.scode = DISP_E_PARAMNOTFOUND;
    } else {
      VARIANT* target = argument.byReference ? holders[k].get() : slots[k + extra].get();
      if (!valueToVariant(values[order[k]], *target, VariantRules::Argument))
        return fail(error, comMessage(ComMessage::ArgumentType, argument.expression));
      if (argument.byReference) {
        VariantInit(&slot);
        slot.vt = VT_BYREF | VT_VARIANT;
        // The server writes through pvarVal into holders[k], which is read back after the call.
        slot.pvarVal = target;
      } else {
        slot = *target;
      }
    }
  }
  // For example, a put with one named argument has named = [DISPID_PROPERTYPUT, id], matching
  // rgvarg's first two entries.
  for (size_t k = 1; k < ids.size(); ++k) named.push_back(ids[k]);
  // With a put, the named-argument list starts with DISPID_PROPERTYPUT.
  DISPPARAMS params{rgvarg.data(), named.data(), UINT(rgvarg.size()), UINT(named.size())};
  // Empty arrays are passed as null pointers.
  if (rgvarg.empty()) params.rgvarg = nullptr;
  if (named.empty()) params.rgdispidNamedArgs = nullptr;

  UniqueVariant returned;
  // A put passes no result pointer, so no VARIANT is asked for.
  bool ok = invoke(object, ids[0], flags, params, result ? returned.put() : nullptr, failure);
  // A fault is never retried. When the second try fails too, its failure is the one reported.
  if (!ok && retryAsGet && !failure.fault) {
    ComFailure second;
    ok = invoke(object, ids[0], DISPATCH_METHOD | DISPATCH_PROPERTYGET, params, result ? returned.put() : nullptr,
                second);
    if (!ok) failure = second;
  }
  if (!ok) return failCom(error, failure);
  if (result && !variantToValue(*returned.get(), *result)) {
    Text type;
    // The VARTYPE is written as five decimal digits with leading zeros. For example, vt 36 becomes
    // "00036".
    for (unsigned v = returned->vt, n = 0; n < 5; ++n, v /= 10) type.insert(type.begin(), char16_t(u'0' + v % 10));
    return fail(error, comMessage(ComMessage::ResultType, type));
  }
  // This runs only after a successful call. Each by-reference holder is converted and assigned
  // back to its expression in COM order. Holders that cannot be converted are skipped, and a
  // failed assignment stops with Reported.
  for (size_t k = 0; k < order.size(); ++k) {
    const MemberArgument& argument = arguments[order[k]];
    if (!argument.byReference) continue;
    Value back;
    if (!variantToValue(*holders[k].get(), back)) continue;
    if (!host.assign(argument.expression, back)) return MemberOutcome::Reported;
  }
  return MemberOutcome::Done;
}

// A member text's arguments parsed once per thread: loops call the same
// texts again and again.
struct ParsedArguments {
  std::vector<MemberArgument> arguments;
  ArgumentProblem problem = ArgumentProblem::None;
  Text problemText;
};

// The cache is keyed by the exact argument text and kept per thread, so no lock is needed. It is
// emptied wholesale once it reaches 4096 texts.
const ParsedArguments& parsedArguments(TextView text) {
  thread_local std::unordered_map<Text, std::unique_ptr<ParsedArguments>> cache;
  Text key(text);
  auto found = cache.find(key);
  if (found != cache.end()) return *found->second;
  if (cache.size() >= 4096) cache.clear();
  auto parsed = std::make_unique<ParsedArguments>();
  parsed->problem = parseMemberArguments(text, parsed->arguments, parsed->problemText);
  return *cache.emplace(std::move(key), std::move(parsed)).first->second;
}

// A parse problem stops the call before anything is evaluated.
MemberOutcome parsedInvoke(IDispatch* object, ComObject* owner, TextView member, TextView argumentText, WORD flags,
                           bool retryAsGet, MemberHost& host, Value* result, Text& error,
                           const Value* putValue = nullptr) {
  const ParsedArguments& parsed = parsedArguments(argumentText);
  if (parsed.problem != ArgumentProblem::None) return argumentProblem(parsed.problem, parsed.problemText, error);
  // A copy: evaluating an argument may run another member call, which may
  // clear the cache.
  std::vector<MemberArgument> arguments = parsed.arguments;
  return invokeWith(object, owner, member, arguments, flags, retryAsGet, host, result, error, putValue);
}

// Expects upper-case text. It is true only when the head starts with one of the three names and
// the next character is '[' or '('. For example, "CREATEOLEOBJ[X]" qualifies, while "CREATEOLEOBJ"
// alone does not.
bool isHeadCall(TextView head) {
  for (TextView name : {TextView(u"CREATEOLEOBJ"), TextView(u"GETACTIVEOLEOBJ"), TextView(u"IEGETFRAME")})
    if (head.size() > name.size() && head.substr(0, name.size()) == name &&
        (head[name.size()] == u'[' || head[name.size()] == u'('))
      return true;
  return false;
}

// The object a member text starts from, and the segments after it.
MemberOutcome startOfChain(TextView reference, MemberHost& host, Value& object, std::vector<MemberSegment>& segments,
                           Text& error) {
  Text text(trim(reference));
  // A leading dot means the chain starts from the WITH target.
  bool fromWith = !text.empty() && text[0] == u'.';
  const Value& with = host.withTarget();
  if (fromWith && !(with.isObject() && !with.isNothing())) {
    // WITH on a module or a text: its text stands in front.
    Text prefix;
    if (with.isText()) prefix = with.textPayload();
    text = prefix + text;
    fromWith = false;
  }
  Text head;
  // The "_" gives splitMemberChain a head in front of the dot. For example, ".A.B" is split as
  // "_.A.B"; that head is then ignored and the WITH value is used.
  if (!splitMemberChain(fromWith ? Text(u"_") + text : text, head, segments))
    return fail(error, comMessage(ComMessage::BadMember, reference));
  if (fromWith) {
    object = with;
    return MemberOutcome::Done;
  }
  // THIS.X, GLOBAL.X and MODULE.X name a variable, which holds the object.
  Text upperHead = upper(head);
  // For example, "THIS.X.Y" in module M evaluates "M.X" and then walks Y. With no module name, the
  // head is just "X".
  if (upperHead == u"THIS" || upperHead == u"GLOBAL" || host.isModuleName(upperHead)) {
    if (segments.empty() || segments.front().hasArguments)
      return fail(error, comMessage(ComMessage::BadMember, reference));
    Text module = upperHead == u"THIS" ? Text(host.moduleName()) : upperHead;
    head = module.empty() ? segments.front().name : module + u"." + segments.front().name;
    segments.erase(segments.begin());
    // A variable with no member after it is not a member expression.
    if (segments.empty()) return fail(error, comMessage(ComMessage::BadMember, reference));
  } else if (isHeadCall(upperHead)) {
    head = bracketsToParentheses(head);
  }
  if (!host.evaluate(head, object)) return MemberOutcome::Reported;
  return MemberOutcome::Done;
}

// On failure the error is set and a null pointer is returned, so callers test only the pointer.
ComPtr<IDispatch> requireDispatch(const Value& value, TextView text, Text& error) {
  ComPtr<IDispatch> dispatch = dispatchOf(value);
  if (!dispatch) error = comMessage(ComMessage::NotAnObject, text);
  return dispatch;
}

// Each of the first count segments is invoked as a method or property get, without a retry. Its
// result becomes the object for the next segment.
MemberOutcome walk(Value& current, const std::vector<MemberSegment>& segments, size_t count, MemberHost& host,
                   Text& error) {
  for (size_t i = 0; i < count; ++i) {
    const MemberSegment& segment = segments[i];
    ComPtr<IDispatch> object = requireDispatch(current, segment.name, error);
    if (!object) return MemberOutcome::ComError;
    Value next;
    MemberOutcome outcome = parsedInvoke(object.get(), comObjectOf(current), segment.name, segment.arguments,
                                         DISPATCH_METHOD | DISPATCH_PROPERTYGET, false, host, &next, error);
    if (outcome != MemberOutcome::Done) return outcome;
    current = std::move(next);
  }
  return MemberOutcome::Done;
}

// The object of "PATH.MEMBER" (PATH may be a chain, or empty inside WITH).
MemberOutcome objectOf(TextView path, MemberHost& host, Value& out, Text& error) {
  if (path.empty()) {
    out = host.withTarget();
    return MemberOutcome::Done;
  }
  if (findAtTopLevel(path, u'.') == TextView::npos) {
    if (path.find(u'[') != TextView::npos && isHeadCall(upper(path))) {
      return host.evaluate(bracketsToParentheses(path), out) ? MemberOutcome::Done : MemberOutcome::Reported;
    }
    // Bare THIS names no object.
    if (path == u"THIS") return fail(error, comMessage(ComMessage::BadMember, path));
    return host.evaluate(path, out) ? MemberOutcome::Done : MemberOutcome::Reported;
  }
  return readMember(path, host, out, error);
}

}  // namespace

// True while any main-thread call or write is running.
bool comCallInProgress() { return g_mainCalls.load(std::memory_order_relaxed) > 0; }

// out is assigned only when the whole chain succeeds.
MemberOutcome readMember(TextView reference, MemberHost& host, Value& out, Text& error) {
  ensureCom();
  Value current;
  std::vector<MemberSegment> segments;
  MemberOutcome outcome = startOfChain(reference, host, current, segments, error);
  if (outcome != MemberOutcome::Done) return outcome;
  outcome = walk(current, segments, segments.size(), host, error);
  if (outcome == MemberOutcome::Done) out = std::move(current);
  return outcome;
}

MemberOutcome callMember(TextView name, TextView arguments, bool parenthesised, MemberHost& host, Value& out,
                         Text& error) {
  ensureCom();
  CallInProgress flag(host.mainThread());
  // Split once per thread and text, as the arguments are.
  struct Split {
    Text path, member;
    bool ok = false;
  };
  // Same scheme as the argument cache: per thread, keyed by the exact text, and emptied at 4096
  // entries.
  thread_local std::unordered_map<Text, Split> splits;
  Text key(name);
  auto found = splits.find(key);
  if (found == splits.end()) {
    if (splits.size() >= 4096) splits.clear();
    Split split;
    split.ok = splitLastMember(trim(name), split.path, split.member);
    found = splits.emplace(std::move(key), std::move(split)).first;
  }
  if (!found->second.ok) return fail(error, comMessage(ComMessage::BadMember, name));
  // Copies, because evaluating the path may run another call that clears splits and invalidates
  // found.
  const Text path = found->second.path;
  const Text member = found->second.member;
  Value object;
  MemberOutcome outcome = objectOf(path, host, object, error);
  if (outcome != MemberOutcome::Done) return outcome;
  ComPtr<IDispatch> dispatch = requireDispatch(object, path.empty() ? Text(u"WITH") : path, error);
  if (!dispatch) return MemberOutcome::ComError;
  // A bare call is a method first, then a property.
  bool bare = !parenthesised && trim(arguments).empty();
  // out holds -999999 unless the call completes.
  out = Value::integer(-999999);
  Value result;
  // A bare call is tried as a method first and then retried as a property get. Any other call goes
  // as method-or-get at once.
  outcome = parsedInvoke(dispatch.get(), comObjectOf(object), member, arguments, bare ? DISPATCH_METHOD : DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                         bare, host, &result, error);
  if (outcome == MemberOutcome::Done) out = std::move(result);
  return outcome;
}

MemberOutcome putMember(TextView target, const Value& value, MemberHost& host, Text& error) {
  ensureCom();
  CallInProgress flag(host.mainThread());
  Text text(trim(target));
  // obj.p(i) = v is written as obj.p[i] = v.
  if (!text.empty() && text.back() == u')') {
    size_t open = TextView::npos;
    for (size_t at = findOutsideQuotes(text, u"("); at != TextView::npos; at = findOutsideQuotes(text, u"(", at + 1))
      if (closingOf(text, at) == text.size() - 1) open = at;
    if (open != TextView::npos) {
      text[open] = u'[';
      text.back() = u']';
    }
  }
  Text path, member;
  if (!splitLastMember(text, path, member)) return fail(error, comMessage(ComMessage::BadMember, target));
  Text indexText;
  // The index is split off the member. For example, "P[I]" gives member "P" and index text "I",
  // which is passed as the put's arguments.
  if (!member.empty() && member.back() == u']') {
    size_t open = findOutsideQuotes(member, u"[");
    if (open == TextView::npos || closingOf(member, open) != member.size() - 1)
      return fail(error, comMessage(ComMessage::BadMember, target));
    indexText = member.substr(open + 1, member.size() - open - 2);
    member = Text(trim(TextView(member).substr(0, open)));
  }
  Value object;
  MemberOutcome outcome = objectOf(path, host, object, error);
  if (outcome != MemberOutcome::Done) return outcome;
  ComPtr<IDispatch> dispatch = requireDispatch(object, path.empty() ? Text(u"WITH") : path, error);
  if (!dispatch) return MemberOutcome::ComError;

  // A Boolean goes as an integer first (VARIANT_TRUE's -1), then as a
  // Boolean; an object or array by reference first, then by value.
  std::vector<std::pair<WORD, Value>> tries;
  if (value.is(Kind::Boolean)) {
    // True goes as -1 and false as 0.
    tries.push_back({DISPATCH_PROPERTYPUT, Value::integer(value.integerPayload() ? -1 : 0)});
    tries.push_back({DISPATCH_PROPERTYPUT, value});
  } else if (value.isObject() || value.isArray()) {
    tries.push_back({DISPATCH_PROPERTYPUTREF, value});
    tries.push_back({DISPATCH_PROPERTYPUT, value});
  } else {
    tries.push_back({DISPATCH_PROPERTYPUT, value});
  }
  // Each try writes to its own error text. The next try runs only after a ComError that was not
  // the last try, and the last try's error is the one reported.
  for (size_t i = 0; i < tries.size(); ++i) {
    Text attempt;
    outcome = parsedInvoke(dispatch.get(), comObjectOf(object), member, indexText, tries[i].first, false, host, nullptr,
                           attempt,
                           &tries[i].second);
    if (outcome != MemberOutcome::ComError || i + 1 == tries.size()) {
      error = std::move(attempt);
      return outcome;
    }
  }
  return outcome;
}

MemberOutcome collectionItems(const Value& collection, std::vector<Value>& items, Text& error) {
  ensureCom();
  items.clear();
  // items is emptied first; a failure partway through keeps the items fetched before it.
  ComPtr<IDispatch> object = requireDispatch(collection, u"FOR IN", error);
  if (!object) return MemberOutcome::ComError;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  UniqueVariant returned;
  ComFailure failure;
  // DISPID_NEWENUM is read as a method or property. The enumerator may come back as IUnknown or
  // IDispatch, and either is queried for IEnumVARIANT.
  if (!invoke(object.get(), DISPID_NEWENUM, DISPATCH_METHOD | DISPATCH_PROPERTYGET, none, returned.put(), failure))
    return failCom(error, failure);
  ComPtr<IUnknown> unknown;
  if (returned->vt == VT_UNKNOWN) unknown = ComPtr<IUnknown>::share(returned->punkVal);
  else if (returned->vt == VT_DISPATCH) unknown = ComPtr<IUnknown>::share(returned->pdispVal);
  ComPtr<IEnumVARIANT> items_ = unknown.query<IEnumVARIANT>(IID_IEnumVARIANT);
  if (!items_) {
    failure.code = E_NOINTERFACE;
    return failCom(error, failure);
  }
  for (;;) {
    UniqueVariant item;
    ULONG fetched = 0;
    HRESULT hr = items_->Next(1, item.put(), &fetched);
    if (FAILED(hr)) {
      failure.code = hr;
      return failCom(error, failure);
    }
    // Next returns S_FALSE at the end, so anything other than S_OK, or zero items fetched, ends
    // the loop.
    if (hr != S_OK || fetched == 0) break;
    Value value;
    // An item that cannot be converted is kept as an empty Value, so positions are not lost.
    if (!variantToValue(*item.get(), value)) value = Value();
    items.push_back(std::move(value));
  }
  return MemberOutcome::Done;
}

}  // namespace vorn::builtins::com
