// EVAL: script text run in the calling frame: an expression gives its
// value, an assignment "X := value" assigns and "CALL file" calls an
// included script; those two give the empty text.
#include "builtins/argument_text.h"
#include "builtins/builtin_messages.h"
#include "builtins/strings/assign_reference.h"
#include "builtins/strings/string_functions.h"
#include "compiler/static_check_messages.h"
#include "source/include_path.h"
#include "source/quoted_text.h"
#include "source/script_scanner.h"

namespace vorn::builtins::strings {

namespace {

bool startsWithWord(TextView text, TextView word) {
  return text.size() >= word.size() && text.substr(0, word.size()) == word &&
         (text.size() == word.size() || !isIdentifierChar(text[word.size()]));
}

// CALL as the statement makes it: the file expression (evaluated when it
// holds a double quote) names the script by the reader's rules, and its
// include is called in include mode with the argument list. A relative
// path resolves against the current folder, the script's own during a run.
// Only a script the reader included (some CALL statement names it) is part
// of the program; another one is an unknown procedure.
Status callScript(BuiltinCall& call, TextView expression, Value& result) {
  CallTarget target = splitCallArguments(expression);
  Text file = target.file;
  if (file.find(u'"') != Text::npos) {
    Value value;
    if (!call.host().evaluate(file, value)) return Status::silent();
    file = asciiUpper(argumentText(value));
  }
  if (trim(file).empty())
    return Status::failure(builtinMessage(BuiltinMessage::NotAvailable, u"EVAL(CALL " + Text(expression) + u")"));
  Text name = includeNameOf(resolveIncludePath(withScriptExtension(trim(file)), u""));
  switch (call.host().runStatement(BuiltinHost::EngineStatement::Call, name + target.arguments)) {
    case BuiltinHost::StatementOutcome::Done: break;
    case BuiltinHost::StatementOutcome::Failed: return Status::silent();
    case BuiltinHost::StatementOutcome::Unavailable:
      return Status::failure(builtinMessage(BuiltinMessage::NotAvailable, u"EVAL(CALL " + Text(expression) + u")"));
  }
  result = Value::text(u"");
  return Status::ok();
}

// THREAD as the statement starts it; the slot is not delivered.
Status startThread(BuiltinCall& call, TextView text, Value& result) {
  switch (call.host().runStatement(BuiltinHost::EngineStatement::Thread, trim(text.substr(6)))) {
    case BuiltinHost::StatementOutcome::Done: break;
    case BuiltinHost::StatementOutcome::Failed: return Status::silent();
    case BuiltinHost::StatementOutcome::Unavailable:
      return Status::failure(builtinMessage(BuiltinMessage::NotAvailable, u"EVAL(" + Text(text) + u")"));
  }
  result = Value::text(u"");
  return Status::ok();
}

}  // namespace

Status eval(BuiltinCall& call, Value& result) {
  Text text(trim(call.text(0)));
  // Unbalanced parentheses leave the text as written, for the evaluator to refuse.
  static_cast<void>(bracketMemberAccess(text));
  if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"') {
    // One string literal: inner quotes kept as the token the evaluator expands.
    Text literal = u"\"";
    for (char16_t c : TextView(text).substr(1, text.size() - 2)) {
      if (c == u'"') {
        literal += u"<#_DBL>";
      } else {
        literal.push_back(c);
      }
    }
    text = literal + u"\"";
  } else {
    text = upperKeepingMemberCase(text);
  }
  if (startsWithWord(text, u"THREAD")) return startThread(call, text, result);
  if (startsWithWord(text, u"CALL")) return callScript(call, trim(TextView(text).substr(4)), result);
  size_t at = findOutsideParentheses(text, u":=");
  if (at != Text::npos) {
    TextView target = trim(TextView(text).substr(0, at));
    TextView expression = trim(TextView(text).substr(at + 2));
    // An assignment that names no target or gives no value is refused, as
    // the program's own check refuses it in a statement.
    using compiler::CheckMessage;
    if (target.empty()) return Status::failure(checkMessage(CheckMessage::AssignmentWithoutTarget, uiLanguage()));
    if (expression.empty()) return Status::failure(checkMessage(CheckMessage::AssignmentWithoutValue, uiLanguage()));
    Value value;
    if (!call.host().evaluate(expression, value)) return Status::silent();
    if (Status s = assignReference(call, target, value); s.failed()) return s;
    result = Value::text(u"");
    return Status::ok();
  }
  Value value;
  if (!call.host().evaluate(text, value)) return Status::silent();
  result = std::move(value);
  return Status::ok();
}

}  // namespace vorn::builtins::strings
