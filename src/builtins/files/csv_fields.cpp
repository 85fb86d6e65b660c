// Cutting, unquoting and replacing CSV fields.
#include "builtins/files/csv_fields.h"

namespace vorn::builtins::files {

namespace {

// Tabs stay, so a leading tab still separates an empty first field: "  \tx " trims to "\tx".
bool isTrimmed(char16_t c) { return c != u'\t' && isBlank(c); }

// Quotes are added only when a character needs them. With a comma separator, a"b becomes "a""b",
// and "ab" is returned unchanged.
Text quoteValue(TextView value, char16_t separator) {
  bool needsQuotes = false;
  for (char16_t c : value)
    if (c == u'"' || c == separator || c == u'\r' || c == u'\n') needsQuotes = true;
  if (!needsQuotes) return Text(value);
  Text out = u"\"";
  for (char16_t c : value) {
    if (c == u'"') out += u'"';
    out += c;
  }
  return out + u"\"";
}

}  // namespace

TextView trimKeepingTabs(TextView text) {
  size_t start = 0, end = text.size();
  while (start < end && isTrimmed(text[start])) ++start;
  while (end > start && isTrimmed(text[end - 1])) --end;
  return text.substr(start, end - start);
}

FieldCut cutField(TextView text, char16_t separator, int64_t quoteMode) {
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    // Each quote toggles the quoted state, so the line "a,b",c cuts into the field "a,b" (with its
    // quotes) and the rest c.
    if (c == u'"' && quoteMode != kQuotesIgnored) quoted = !quoted;
    else if (c == separator && !quoted) return {text.substr(0, i), text.substr(i + 1)};
  }
  // A trailing separator also leaves an empty rest, so "a," and "a" cut alike.
  return {text, TextView()};
}

Text readField(FieldPosition& at, int64_t wanted, char16_t separator, int64_t quoteMode) {
  Text field;
  while (at.column < wanted) {
    TextView rest = trimKeepingTabs(at.rest);
    // If the line runs out before column `wanted`, the column jumps there and the field is empty.
    // For "a,b" from column 0 with wanted 2, the first pass reads a and the second reads b.
    if (rest.empty()) {
      at.rest.clear();
      at.column = wanted;
      return Text();
    }
    FieldCut cut = cutField(rest, separator, quoteMode);
    field = Text(trimKeepingTabs(cut.field));
    // The copy is built before it is assigned, because cut.rest points into at.rest's own buffer.
    at.rest = Text(cut.rest);
    ++at.column;
  }
  return field;
}

QuoteResult applyQuoteMode(TextView field, int64_t quoteMode) {
  TextView trimmed = trim(field);
  if (quoteMode == kQuotesStripped) {
    // The quotes are stripped only when the sole other quote is the last character: "a" gives a,
    // while "a"b" is kept as written.
    if (trimmed.size() >= 2 && trimmed.front() == u'"' && trimmed.find(u'"', 1) == trimmed.size() - 1)
      return {Text(trimmed.substr(1, trimmed.size() - 2)), true};
  } else if (quoteMode == kQuotesDoubled) {
    if (trimmed.size() >= 2 && trimmed.front() == u'"') {
      TextView inner = trimmed.substr(1);
      // The leading quote always goes, the trailing one only if present, and each "" pair
      // collapses: "a""b" gives a"b.
      if (inner.back() == u'"') inner.remove_suffix(1);
      Text out;
      out.reserve(inner.size());
      for (size_t i = 0; i < inner.size(); ++i) {
        out += inner[i];
        if (inner[i] == u'"' && i + 1 < inner.size() && inner[i + 1] == u'"') ++i;
      }
      return {std::move(out), false};
    }
  }
  // Any other mode, or a field that does not match, comes back untrimmed.
  return {Text(field), false};
}

Text replaceField(TextView line, int64_t column, TextView value, char16_t separator, int64_t quoteMode) {
  Text prefix;
  TextView rest = line;
  // Missing fields are padded with empty ones: the line "a" with column 3 builds the prefix "a,",
  // and the result is "a,,X".
  for (int64_t i = 1; i < column; ++i) {
    FieldCut cut = cutField(rest, separator, quoteMode);
    if (i > 1) prefix += separator;
    prefix += cut.field;
    rest = cut.rest;
  }
  rest = cutField(rest, separator, quoteMode).rest;  // the old field goes
  Text out = std::move(prefix);
  // Column 2 needs its separator even after an empty first field, so ",b" becomes ",X". Column 1
  // gets no separator.
  if (!out.empty() || column == 2) out += separator;
  out += quoteMode == kQuotesDoubled ? quoteValue(value, separator) : Text(value);
  // The fields after the replaced one are kept only when they are not all blank.
  if (!trim(rest).empty()) {
    out += separator;
    out += rest;
  }
  return out;
}

}  // namespace vorn::builtins::files
