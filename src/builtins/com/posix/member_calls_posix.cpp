// The host build has no COM objects: every member expression fails as a
// COM error saying so.
#include "builtins/com/member_calls.h"
#include "values/expression_messages.h"

namespace vorn::builtins::com {

namespace {

MemberOutcome unavailable(TextView text, Text& error) {
  error = expressionMessage(ExpressionMessage::MembersUnavailable, text);
  return MemberOutcome::ComError;
}

}  // namespace

MemberOutcome readMember(TextView reference, MemberHost&, Value&, Text& error) {
  return unavailable(reference, error);
}

MemberOutcome callMember(TextView name, TextView, bool, MemberHost&, Value&, Text& error) {
  return unavailable(name, error);
}

MemberOutcome putMember(TextView target, const Value&, MemberHost&, Text& error) { return unavailable(target, error); }

MemberOutcome collectionItems(const Value&, std::vector<Value>&, Text& error) { return unavailable(u"FOR IN", error); }

bool comCallInProgress() { return false; }

}  // namespace vorn::builtins::com
