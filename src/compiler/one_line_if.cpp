// One-line IF expansion. Keyword searches skip string literals, so
// `IF A THEN PRINT "WHAT IF X"` is a plain one-line IF.
#include "compiler/one_line_if.h"

#include "compiler/statement_text.h"

namespace vorn::compiler {

namespace {

// The earlier of " KEYWORD " and ")KEYWORD " outside quotes; `at` is where
// the part before it ends (the `)` stays with that part), `after` where the
// text after the keyword starts.
struct KeywordAt {
  size_t at = kNone;
  size_t after = kNone;
};

KeywordAt findSeparatingKeyword(TextView text, TextView spaced, TextView bracketed) {
  size_t spacedAt = findOutsideQuotes(text, spaced);
  size_t bracketedAt = findOutsideQuotes(text, bracketed);
  if (spacedAt == kNone && bracketedAt == kNone) return {};
  if (bracketedAt != kNone && (spacedAt == kNone || bracketedAt < spacedAt))
    return {bracketedAt + 1, bracketedAt + bracketed.size()};
  return {spacedAt, spacedAt + spaced.size()};
}

}  // namespace

std::vector<Text> expandOneLineIf(TextView statement, const DeclarationScope& scope,
                                  Language language) {
  if (scope.insideFunction && scope.procedure && usesWordOutsideQuotes(statement, u"RESULT"))
    return {marker(MessageId::ResultInProcedure, language, scope.functionName)};

  TextView text = splitFirstWord(statement).rest;
  for (TextView nested : {u" IF ", u" IFB ", u" ELSEIF "})
    if (findOutsideQuotes(text, nested) != kNone)
      return {marker(MessageId::OneLineIfNested, language)};
  size_t semicolon = findOutsideQuotes(text, u";");
  if (semicolon != kNone) {
    if (semicolon + 1 != text.size()) return {marker(MessageId::OneLineIfMulti, language)};
    text = trim(text.substr(0, semicolon));
  }

  TextView condition = text, thenPart, elsePart;
  KeywordAt then = findSeparatingKeyword(text, u" THEN ", u")THEN ");
  if (then.at != kNone) {
    condition = text.substr(0, then.at);
    TextView body = text.substr(then.after);
    if (body.substr(0, 5) == u"ELSE ") {
      elsePart = body.substr(5);
    } else {
      KeywordAt otherwise = findSeparatingKeyword(body, u" ELSE ", u")ELSE ");
      if (otherwise.at != kNone) {
        thenPart = body.substr(0, otherwise.at);
        elsePart = body.substr(otherwise.after);
      } else {
        thenPart = body;
      }
    }
  } else if (findSeparatingKeyword(text, u" ELSE ", u")ELSE ").at != kNone) {
    return {marker(MessageId::OneLineIfElseWithoutThen, language)};
  }
  thenPart = trim(thenPart);
  elsePart = trim(elsePart);

  std::vector<Text> out;
  out.push_back(u"IFB " + Text(trim(condition)));
  if (thenPart.empty() && elsePart.empty()) return out;  // opens a block, like IFB
  out.emplace_back(thenPart.empty() ? kNoOperation : thenPart);
  out.emplace_back(u"ELSE");
  out.emplace_back(elsePart.empty() ? kNoOperation : elsePart);
  out.emplace_back(u"ENDIF");
  return out;
}

}  // namespace vorn::compiler
