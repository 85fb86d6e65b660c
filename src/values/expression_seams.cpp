// Stand-ins for the layers behind the evaluator's seams.
#include "values/expression_seams.h"
#include "values/expression_messages.h"
#include "values/expression_tree.h"

namespace vorn {

// Defined here, where expression_tree.h makes Expression complete, because destroying CallSite's
// unique_ptr<Expression> members requires it.
CallSite::CallSite() = default;
CallSite::~CallSite() = default;

// Reports through the reporter and fails, leaving result as it was.
bool NoCalls::call(const CallSite& site, EvalContext& context, Value& result) {
  context.reporter.report(expressionMessage(ExpressionMessage::CallsUnavailable, site.text));
  return false;
}

// Only fills error for the caller; nothing is reported or noted as a COM error here.
bool NoMembers::read(TextView reference, EvalContext&, Value&, Text& error) {
  error = expressionMessage(ExpressionMessage::MembersUnavailable, reference);
  return false;
}

}  // namespace vorn
