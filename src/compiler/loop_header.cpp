// Reading FOR headers.
#include "compiler/loop_header.h"

#include "compiler/statement_text.h"

namespace vorn::compiler {

// Any `=` outside quotes makes the loop a counting loop; a header without one goes to parseForIn.
bool isCountingFor(TextView rest) { return findOutsideQuotes(rest, u"=") != kNone; }

std::variant<ForCountParts, MessageId> parseCountingFor(TextView rest) {
  size_t equals = findOutsideQuotes(rest, u"=");
  if (equals == kNone) return MessageId::ForEqualsMissing;
  // The variable is the trimmed text before `=`. The step defaults to the text `1` and the offset
  // to NEXT to 0.
  ForCountParts parts{Text(trim(rest.substr(0, equals))), {}, {}, u"1", 0};
  if (parts.variable.empty()) return MessageId::ForVariableMissing;
  size_t to = findWordAtTopLevel(rest, u"TO", equals + 1);
  if (to == kNone) return MessageId::ForToMissing;
  // The start is everything between `=` and TO and keeps its blanks: `I = 1 TO 10` gives ` 1 `.
  parts.start = Text(rest.substr(equals + 1, to - equals - 1));
  size_t endFrom = to + 2;
  // The end begins two characters after TO, skipping at most one space.
  if (endFrom < rest.size() && rest[endFrom] == u' ') ++endFrom;
  size_t step = findWordAtTopLevel(rest, u"STEP", endFrom);
  if (step == kNone) {
    parts.end = Text(rest.substr(endFrom));
  } else {
    size_t endTo = step;
    // Drops one blank before STEP, so `10 STEP 2` gives the end `10`; the step is everything after
    // the four letters.
    if (endTo > endFrom && rest[endTo - 1] == u' ') --endTo;
    parts.end = Text(rest.substr(endFrom, endTo - endFrom));
    parts.step = Text(rest.substr(step + 4));
  }
  return parts;
}

std::variant<ForInParts, MessageId> parseForIn(TextView rest) {
  // The variable comes first, so the first " IN " outside quotes ends it.
  size_t in = findOutsideQuotes(rest, u" IN ");
  if (in == kNone) return MessageId::ForInMissing;
  // The `+ 4` skips the spaced ` IN `; the collection is trimmed.
  ForInParts parts{Text(trim(rest.substr(0, in))), Text(trim(rest.substr(in + 4))), 0};
  if (parts.variable.empty()) return MessageId::ForInVariableMissing;
  return parts;
}

}  // namespace vorn::compiler
