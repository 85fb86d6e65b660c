// Function and module tables, and the parameter lists of declaration lines.
#include "compiler/function_table.h"

#include <string>

#include "compiler/statement_text.h"

namespace vorn::compiler {

namespace {

// A leading "VAR " is matched case-sensitively and needs the space. The default is split off
// before brackets are looked at. "VAR a[] = 1" gives default "1", array set, and name "a".
Parameter readParameter(TextView text) {
  Parameter parameter;
  parameter.text = Text(text);
  TextView rest = text;
  if (rest.size() > 4 && rest.substr(0, 4) == u"VAR ") {
    parameter.byReference = true;
    rest = trim(rest.substr(4));
  }
  size_t equals = findOutsideQuotes(rest, u"=", 1);
  if (equals != kNone) {
    parameter.hasDefault = true;
    parameter.defaultText = Text(trim(rest.substr(equals + 1)));
    rest = trim(rest.substr(0, equals));
  }
  size_t bracket = rest.find(u'[');
  if (bracket != TextView::npos) {
    parameter.isArray = true;
    rest = trim(rest.substr(0, bracket));
  }
  parameter.name = Text(rest);
  return parameter;
}

}  // namespace

// "F(a, VAR b)" gives "a" and "VAR b". The empty piece after `)` ends the list, and "F()" gives no
// parameters.
std::vector<Parameter> parseParameters(TextView declaration) {
  std::vector<Parameter> parameters;
  size_t open = declaration.find(u'(');
  if (open == TextView::npos) return parameters;
  TextView list = declaration.substr(open + 1);
  bool inQuote = false;
  size_t start = 0;
  for (size_t i = 0; i <= list.size(); ++i) {
    bool end = i == list.size();
    // Toggling at each quote keeps commas and brackets inside a quoted default from splitting the
    // item.
    if (!end && list[i] == u'"') inQuote = !inQuote;
    if (!end && (inQuote || (list[i] != u'(' && list[i] != u',' && list[i] != u')'))) continue;
    TextView item = trim(list.substr(start, i - start));
    if (item.empty()) break;
    parameters.push_back(readParameter(item));
    start = i + 1;
  }
  return parameters;
}

// A duplicate name is refused and its record is not stored. This keeps each name's position equal
// to its record's index.
bool FunctionTable::add(TextView qualifiedName, FunctionRecord record) {
  if (names_.find(qualifiedName) >= 0) return false;
  names_.add(qualifiedName);
  records_.push_back(std::move(record));
  return true;
}

// A procedure declared at statement 12 gives "2,12".
Text FunctionTable::recordText(int32_t position) const {
  const FunctionRecord& r = records_[position];
  std::string text = std::to_string(static_cast<int>(r.kind)) + "," + std::to_string(r.statement);
  return Text(text.begin(), text.end());
}

void FunctionTable::clear() {
  names_.clear();
  records_.clear();
}

// Like FunctionTable::add, a refused name stores no number, so positions and numbers stay aligned.
bool ModuleTable::add(TextView name, int32_t number) {
  if (names_.find(name) >= 0) return false;
  names_.add(name);
  numbers_.push_back(number);
  return true;
}

void ModuleTable::clear() {
  names_.clear();
  numbers_.clear();
}

}  // namespace vorn::compiler
