// COM member expressions as the engine hands them over: property reads
// (obj.a.b[1]), member calls (obj.m(args)), property writes (obj.p = v,
// obj.p[i] = v) and the items of a collection (FOR-IN, GETOLEITEM). Values
// become VARIANTs only inside; the host build has no COM and says so.
#pragma once
#include <cstdint>
#include <vector>
#include "values/value.h"

namespace vorn::builtins::com {

// What the COM layer needs from the engine around a member expression.
class MemberHost {
 public:
  virtual ~MemberHost() = default;
  // Evaluates an argument or object text; false when it failed (reported).
  virtual bool evaluate(TextView text, Value& out) = 0;
  // Writes a VAR argument back; false when it failed (reported).
  virtual bool assign(TextView target, const Value& value) = 0;
  // The innermost WITH value: an object, a module's name, else Empty.
  virtual const Value& withTarget() const = 0;
  // The module whose code runs (THIS), empty outside modules.
  virtual TextView moduleName() const = 0;
  virtual bool isModuleName(TextView name) const = 0;
  // The main script thread, whose COM calls hold the host's timers off.
  virtual bool mainThread() const = 0;
};

enum class MemberOutcome : uint8_t {
  Done,
  ComError,  // `error` says why; the caller notes and reports it
  Reported,  // an argument failed to evaluate and has been reported
};

// obj.a.b[...]: every segment read with DISPATCH_METHOD | PROPERTYGET.
MemberOutcome readMember(TextView reference, MemberHost& host, Value& out, Text& error);
// obj.m(args) or obj.m: `name` is the text before "(", `arguments` the text
// between the parentheses; `parenthesised` is false for a bare obj.m.
MemberOutcome callMember(TextView name, TextView arguments, bool parenthesised, MemberHost& host, Value& out,
                         Text& error);
// obj.p = value, obj.p[i] = value, obj.p(i) = value.
MemberOutcome putMember(TextView target, const Value& value, MemberHost& host, Text& error);
// The items of a collection object through its enumerator, in its order.
MemberOutcome collectionItems(const Value& collection, std::vector<Value>& items, Text& error);

// Set on the main script thread while a member call or property write runs.
bool comCallInProgress();

}  // namespace vorn::builtins::com
