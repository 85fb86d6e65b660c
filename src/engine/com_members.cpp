/*
 * Lets the COM member layer evaluate and assign through the engine, decides whether a failed
 * member stops the script, and serves member reads for a frame runner. Each call builds an
 * EngineMemberHost over the context, frame and global store.
 */
#include "engine/com_members.h"
#include "values/expression_cache.h"
#include "values/expression_messages.h"
#include "values/expression_tree.h"
#include "values/variable_store.h"

namespace vorn::engine {

bool EngineMemberHost::evaluate(TextView text, Value& out) { return evaluateText(text, context_, false, out); }

// Works only with an expression cache. The target must parse fully as a name, or as a member that
// has a name form. Its indices are evaluated in order before the store.
bool EngineMemberHost::assign(TextView target, const Value& value) {
  if (!context_.cache) return false;
  const Expression& parsed = context_.cache->get(target);
  if (!parsed.root || parsed.leftover || parsed.root->malformed) return false;
  const NameNode* name = nullptr;
  if (parsed.root->kind == NodeKind::Name) {
    name = static_cast<const NameNode*>(parsed.root.get());
  } else if (parsed.root->kind == NodeKind::Member) {
    name = static_cast<const MemberNode&>(*parsed.root).asName.get();
  }
  // Any rejected target returns false without a report.
  if (!name || name->isEmptyWord) return false;
  std::vector<Value> indices(name->indices.size());
  for (size_t k = 0; k < indices.size(); ++k)
    if (!vorn::evaluate(*name->indices[k], context_, false, indices[k])) return false;
  Status status = assignVariable(frame_, globals_, name->site.store, name->site.name, name->site.reference, indices, value,
                                 AssignOptions{name->site.indexed, false});
  // Only a failed store is reported here; the parse failures above are not.
  if (status.hasMessage()) {
    context_.reporter.report(status.message());
    return false;
  }
  return true;
}

// Reported means the message is already out. Any other failure is noted on the members state first
// and is then ignored or reported as a COM error.
bool memberDone(builtins::com::MemberOutcome outcome, const Text& error, EvalContext& context) {
  using builtins::com::MemberOutcome;
  if (outcome == MemberOutcome::Done) return true;
  if (outcome == MemberOutcome::Reported) return false;
  context.members.noteError();
  if (context.members.errorsIgnored()) return true;
  context.reporter.report(expressionMessage(ExpressionMessage::ComError, error));
  return false;
}

}  // namespace vorn::engine

#include "engine/frame_runner.h"

namespace vorn::engine {

bool FrameMembers::read(TextView reference, EvalContext& context, Value& out, Text& error) {
  Frame* frame = context.frame.record();
  // Without a frame record, the read is handed to NoMembers.
  if (!frame) return NoMembers().read(reference, context, out, error);
  EngineMemberHost host(context, *frame, shared_.run.globals);
  return builtins::com::readMember(reference, host, out, error) == builtins::com::MemberOutcome::Done;
}

}  // namespace vorn::engine
