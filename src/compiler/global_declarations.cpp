// CONST, PUBLIC, module-level DIM and global HASHTBL at compile time.
#include "compiler/global_declarations.h"

#include <vector>

#include "compiler/statement_text.h"
#include "values/convert.h"
#include "values/declare.h"
#include "values/messages.h"
#include "values/reference.h"

namespace vorn::compiler {

namespace {

// Inside module M, the name x becomes "M.x". Outside a module it stays as written.
Text qualified(const GlobalDeclarationContext& c, TextView name) {
  return c.module.empty() ? Text(name) : Text(c.module) + u"." + Text(name);
}

// The word is matched case-sensitively and must be followed by exactly a space.
bool startsWithWord(TextView text, TextView word) {
  return text.size() > word.size() && text.substr(0, word.size()) == word && text[word.size()] == u' ';
}

// One item of PUBLIC or DIM: NAME or NAME[bounds], maybe `= values`.
struct GlobalItem {
  TextView whole;
  TextView name;
  std::vector<TextView> boundTexts;
  bool hasBounds = false;
  bool hasValues = false;
  TextView values;
};

// False when the reference cannot be split, or when brackets appear but the split finds no
// trailing index. In that case name and bounds are not to be relied on. The `=` is searched for at
// top level with findAtTopLevel.
bool readItem(TextView text, GlobalItem& item) {
  item.whole = text;
  size_t equals = findAtTopLevel(text, u'=', 1);
  TextView left = text;
  if (equals != kNone) {
    item.hasValues = true;
    item.values = trim(text.substr(equals + 1));
    left = trim(text.substr(0, equals));
  }
  ReferenceParts parts;
  if (!splitReference(left, parts)) return false;
  item.name = trim(parts.base);
  item.hasBounds = left.find(u'[') != TextView::npos;
  item.boundTexts = parts.indices;
  // Bounds that do not end the name cannot be read.
  return !item.hasBounds || parts.indexed;
}

// Upper bounds of an item; an omitted first bound is computed from the
// number of initial values.
bool evaluateBounds(const GlobalDeclarationContext& c, const GlobalItem& item, size_t valueCount,
                    std::vector<int64_t>& bounds) {
  // Only the first bound may be empty. Its 0 is a placeholder that omittedFirstBound replaces
  // using the value count and the later bounds. Any failed evaluation or toIndex conversion fails
  // the whole item.
  bool firstOmitted = false;
  for (size_t i = 0; i < item.boundTexts.size(); ++i) {
    TextView text = trim(item.boundTexts[i]);
    if (text.empty()) {
      if (i != 0) return false;
      firstOmitted = true;
      bounds.push_back(0);
      continue;
    }
    Value value;
    Text error;
    int64_t bound = 0;
    if (!c.evaluator.evaluate(text, value, error) || !toIndex(value, bound)) return false;
    bounds.push_back(bound);
  }
  if (firstOmitted) {
    std::vector<int64_t> later(bounds.begin() + 1, bounds.end());
    if (!omittedFirstBound(static_cast<int64_t>(valueCount), later, bounds[0])) return false;
  }
  return true;
}

Text storeInitialValues(const GlobalDeclarationContext& c, int32_t slot, const GlobalItem& item) {
  std::vector<TextView> texts = splitAtTopLevel(item.values, u',');
  // The lock is held only to read whether the slot is an array. It is taken again after evaluation
  // for the write.
  bool isArray = c.globals.lock().frame().variable(slot).isArray;
  // A scalar keeps only its first text, so "x = 1, 2" stores 1.
  if (!isArray) texts.resize(1);
  std::vector<Value> values;
  values.reserve(texts.size());
  for (TextView text : texts) {
    text = trim(text);
    Value value;
    Text error;
    // All values are evaluated before anything is written, so a failing expression leaves the
    // variable unchanged. An empty text leaves a default Value.
    if (!text.empty() && !c.evaluator.evaluate(text, value, error)) return error;
    values.push_back(std::move(value));
  }
  GlobalStore::Locked locked = c.globals.lock();
  Variable& variable = locked.frame().variable(slot);
  if (!variable.isArray) {
    variable.value = std::move(values[0]);
    return {};
  }
  ArrayData& array = variable.arrayForWrite();
  for (size_t i = 0; i < values.size(); ++i) {
    // Values up to the array's size are already stored when the excess is reported.
    if (i >= array.size()) return messageText(Message::TooManyInitialValues);
    array.at(i) = std::move(values[i]);
  }
  return {};
}

// A leading "DIM " is dropped. An unreadable item is still passed to declareGlobalVariable with
// boundsFailed set, named by its whole text.
Text declareItem(const GlobalDeclarationContext& c, TextView text, bool isDim) {
  if (startsWithWord(text, u"DIM")) text = trim(text.substr(4));
  GlobalItem item;
  bool readable = readItem(text, item);
  // "x =" with nothing after the sign is a syntax error.
  if (item.hasValues && item.values.empty()) return messageText(Message::SyntaxError7);
  // "a[] = 1, 2, 3" counts 3 values. Without `=` the count is 1.
  size_t valueCount = item.hasValues ? splitAtTopLevel(item.values, u',').size() : 1;
  std::vector<int64_t> bounds;
  bool boundsFailed = !readable || (item.hasBounds && !evaluateBounds(c, item, valueCount, bounds));
  Text name = qualified(c, readable ? item.name : text);
  GlobalDeclaration declaration{name, item.whole, bounds, boundsFailed, !c.module.empty(), isDim, c.optPublic};
  int32_t slot = -1;
  if (Text error = declareGlobalVariable(c.globals, declaration, c.predefined, slot); !error.empty())
    return error;
  if (!item.hasValues) return {};
  return storeInitialValues(c, slot, item);
}

// Characters that cannot stand in a hash table's name.
bool validHashTableName(TextView name) {
  // Rejects an empty name and any name holding one of the listed characters.
  return !name.empty() && name.find_first_of(u",+*/<>()![]?") == TextView::npos;
}

}  // namespace

// The text is split at the first `=` outside quotes. An empty name or an empty expression is a
// syntax error. The value is computed through the evaluator before it is defined under the
// qualified name.
Text declareConstant(const GlobalDeclarationContext& c, TextView operand) {
  size_t equals = findOutsideQuotes(operand, u"=");
  if (equals == kNone) return messageText(Message::SyntaxError1);
  TextView name = trim(operand.substr(0, equals));
  TextView expression = trim(operand.substr(equals + 1));
  if (name.empty() || expression.empty()) return messageText(Message::SyntaxError1);
  Value value;
  Text error;
  if (!c.evaluator.evaluate(expression, value, error)) return error;
  return defineConstant(c.globals, qualified(c, name), value, c.predefined);
}

Text declareGlobals(const GlobalDeclarationContext& c, TextView operand, bool isDim) {
  // An array with initial values is taken whole: its commas separate values.
  size_t equals = findOutsideQuotes(operand, u"=", 1);
  // The `[` is searched for from the second character. "a[] = 1, 2" becomes one item, while "x =
  // 1, y" without brackets splits into "x = 1" and "y".
  bool whole = equals != kNone && operand.find(u'[', 1) != TextView::npos;
  std::vector<TextView> items = whole ? std::vector<TextView>{operand} : splitAtTopLevel(operand, u',');
  for (TextView item : items) {
    // The first failing item stops the loop. Items declared before it stay declared.
    if (Text error = declareItem(c, trim(item), isDim); !error.empty()) return error;
  }
  return {};
}

Text declareGlobalHashTables(const GlobalDeclarationContext& c, TextView operand, bool modulePrivate) {
  // Without `=`, options stay 0 and the option text stays empty. An option value that toIndex
  // cannot convert is reported together with its text.
  for (TextView raw : splitAtTopLevel(operand, u',')) {
    TextView item = trim(raw);
    size_t equals = findOutsideQuotes(item, u"=");
    TextView name = trim(item.substr(0, equals == kNone ? item.size() : equals));
    if (!validHashTableName(name)) return message(MessageId::HashTableBadName, c.language);
    int64_t options = 0;
    TextView optionText;
    if (equals != kNone) {
      optionText = trim(item.substr(equals + 1));
      Value value;
      Text error;
      if (!c.evaluator.evaluate(optionText, value, error)) return error;
      if (!toIndex(value, options)) return messageText(Message::SpecifiedWrong, optionText);
    }
    int32_t position = -1;
    Text error = declareGlobalHashTable(c.globals, qualified(c, name), options, optionText, modulePrivate, position);
    if (!error.empty()) return error;
  }
  return {};
}

}  // namespace vorn::compiler
