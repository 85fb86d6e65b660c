// DIM, HASHTBL, BREAK/CONTINUE, DEF_DLL and THREAD parts, read once.
#include "compiler/statement_parts.h"

#include "compiler/dll_declaration.h"
#include "compiler/statement_text.h"
#include "values/reference.h"

namespace vorn::compiler {

namespace {

// Splits one DIM item into name, bounds and values. An item whose reference cannot be split, or
// whose base is empty, is returned with readable set to false so that the run can report it.
DimItem dimItem(TextView item) {
  DimItem out;
  size_t eq = findAtTopLevel(item, u'=', 1);
  TextView left = trim(item.substr(0, eq == kNone ? item.size() : eq));
  out.hasValues = eq != kNone;
  TextView values = out.hasValues ? trim(item.substr(eq + 1)) : TextView();
  ReferenceParts parts;
  if (!splitReference(left, parts) || trim(parts.base).empty()) {
    out.readable = false;
    return out;
  }
  out.name = Text(trim(parts.base));
  // Any `[` on the left makes the item an array. E.g. `A[2] = 1, 2, 3` gives name A, bounds {2}
  // and values {1, 2, 3}, while `X = 5` gives the scalar value `5`.
  out.array = left.find(u'[') != TextView::npos;
  if (!out.array) {
    out.value = Text(values);
    return out;
  }
  for (TextView bound : parts.indices) out.bounds.emplace_back(trim(bound));
  if (out.hasValues)
    for (TextView value : splitAtTopLevel(values, u',')) out.values.emplace_back(trim(value));
  return out;
}

DimParts dimParts(TextView text) {
  TextView operand = trim(text);
  // An array with initial values is taken whole: its commas separate values.
  size_t equals = findOutsideQuotes(operand, u"=", 1);
  // Without this, `A[2] = 1, 2` would be cut at its commas into `A[2] = 1` and `2`.
  bool whole = equals != kNone && operand.find(u'[', 1) != TextView::npos;
  std::vector<TextView> items = whole ? std::vector<TextView>{operand} : splitAtTopLevel(operand, u',');
  DimParts out;
  for (TextView raw : items) {
    TextView item = trim(raw);
    if (!item.empty()) out.items.push_back(dimItem(item));
  }
  return out;
}

// Each comma-separated item gives a name and, after `=`, its options. E.g. `H = X, G` yields H
// with options `X` and G without options.
HashTableParts hashTableParts(TextView text) {
  HashTableParts out;
  for (TextView raw : splitAtTopLevel(trim(text), u',')) {
    TextView item = trim(raw);
    if (item.empty()) continue;
    size_t equals = findOutsideQuotes(item, u"=");
    HashTableItem entry;
    entry.name = Text(trim(item.substr(0, equals == kNone ? item.size() : equals)));
    entry.hasOptions = equals != kNone;
    if (entry.hasOptions) entry.options = Text(trim(item.substr(equals + 1)));
    out.items.push_back(std::move(entry));
  }
  return out;
}

// An optional sign and up to nine decimal digits.
LoopLeaveParts loopLeaveParts(TextView text) {
  LoopLeaveParts out;
  TextView written = trim(text);
  out.written = Text(written);
  if (written.empty()) return out;
  size_t i = 0;
  bool negative = false;
  // A leading sign is consumed; only `-` makes the count negative.
  if (written[i] == u'+' || written[i] == u'-') negative = written[i++] == u'-';
  // At least one digit and at most nine are required, so n stays below 10^9 and cannot overflow.
  out.readable = i < written.size() && written.size() - i <= 9;
  int64_t n = 0;
  for (; out.readable && i < written.size(); ++i) {
    if (written[i] < u'0' || written[i] > u'9') out.readable = false;
    else n = n * 10 + (written[i] - u'0');
  }
  // An unreadable count falls back to 1, e.g. `2x`; `-3` reads as -3, and checking its range is
  // left to later code.
  out.count = out.readable ? (negative ? -n : n) : 1;
  return out;
}

DllParts dllParts(TextView text) {
  TextView operand = trim(text);
  // A leading `DEF_DLL ` (keyword plus blank, compared upper-cased) is stripped before the
  // declaration is read.
  if (operand.size() >= 8 && asciiUpper(operand.substr(0, 8)) == u"DEF_DLL ") operand = trim(operand.substr(8));
  DllParts out;
  out.declaration = dllDeclarationText(operand);
  out.name = Text(dllFunctionName(out.declaration));
  return out;
}

}  // namespace

StatementParts statementParts(StatementKind kind, TextView text) {
  switch (kind) {
    case StatementKind::Dim: return dimParts(text);
    case StatementKind::HashTbl: return hashTableParts(text);
    case StatementKind::Break:
    case StatementKind::Continue: return loopLeaveParts(text);
    case StatementKind::DefDll: return dllParts(text);
    // Kinds without stored parts get std::monostate.
    default: return std::monostate{};
  }
}

Text threadCallOf(TextView value) {
  value = trim(value);
  // The match is case-sensitive and needs the blank, e.g. `THREAD F(1)` gives `F(1)` and
  // `THREADF(1)` gives empty text.
  if (!value.starts_with(u"THREAD ")) return Text();
  return Text(value.substr(7));
}

}  // namespace vorn::compiler
