// Declaration checks and registration of constants, text blocks, hash
// tables and global variables.
#include "values/declarations.h"
#include <algorithm>
#include <array>
#include "source/script_scanner.h"
#include "values/declare.h"
#include "values/hash_table.h"
#include "values/memory_errors.h"
#include "values/messages.h"

namespace vorn {

namespace {

// Holds 31 names: three system variables, the four word operators, NULL to TRY_ERRLINE, and the
// sixteen G_TIME_* names. Matching is exact text comparison.
constexpr std::array<const char16_t*, 31> kFixedReservedWords = {
    u"COM_ERR_FLG", u"G_IMG_X", u"G_IMG_Y", u"AND", u"OR", u"XOR", u"MOD", u"NULL",
    u"NOTHING", u"EMPTY", u"TRUE", u"FALSE", u"RESULT", u"TRY_ERRMSG", u"TRY_ERRLINE",
    u"G_TIME_YY", u"G_TIME_MM", u"G_TIME_DD", u"G_TIME_HH", u"G_TIME_NN", u"G_TIME_SS",
    u"G_TIME_ZZ", u"G_TIME_WW", u"G_TIME_YY4", u"G_TIME_YY2", u"G_TIME_MM2", u"G_TIME_DD2",
    u"G_TIME_HH2", u"G_TIME_NN2", u"G_TIME_SS2", u"G_TIME_ZZ2",
};

bool isGlobalVariable(GlobalStore& globals, TextView name) {
  // The lock is a temporary, so it is held only for this one lookup.
  return globals.lock().frame().findVariable(name) >= 0;
}

bool isGlobalHashTable(GlobalStore& globals, TextView name) {
  return globals.lock().frame().findHashTable(name) >= 0;
}

bool validVariableName(TextView name) { return !name.empty() && isWholeName(name); }

// A scalar matches only an empty bound list. An array matches when it has the same number of
// dimensions and each upper bound is equal. For example, dimensions with uppers 3 and 4 match
// bounds {3, 4} but not {3} or {4, 3}.
bool sameShape(const Variable& variable, std::span<const int64_t> bounds) {
  if (!variable.isArray) return bounds.empty();
  const auto& dims = variable.array().dimensions();
  if (dims.size() != bounds.size()) return false;
  for (size_t i = 0; i < dims.size(); ++i)
    if (dims[i].upper() != bounds[i]) return false;
  return true;
}

}  // namespace

bool isFixedReservedWord(TextView name) {
  return std::any_of(kFixedReservedWords.begin(), kFixedReservedWords.end(),
                     [&](const char16_t* word) { return name == word; });
}

Text checkReservedWord(TextView name, const PredefinedCheck& predefined) {
  // predefined may be an empty function; it is only called when set.
  if (isFixedReservedWord(name) || (predefined && predefined(name)))
    return messageText(Message::ReservedWord, name);
  return {};
}

bool sameValue(const Value& a, const Value& b) {
  // Kinds must match first, so Integer 1 and Double 1 differ. Arrays are equal only when they
  // share the same payload. Objects compare by payload. Doubles use ==, so NaN never equals
  // itself.
  if (a.code() != b.code()) return false;
  if (a.isText()) return a.textPayload() == b.textPayload();
  if (a.isBytes()) return a.bytesPayload() == b.bytesPayload();
  if (a.isArray()) return &a.arrayPayload() == &b.arrayPayload();
  if (a.isObject()) return a.objectPayload() == b.objectPayload();
  switch (a.kind()) {
    case Kind::Empty: case Kind::Null:
      return true;
    case Kind::Double: case Kind::Date:
      return a.realPayload() == b.realPayload();
    case Kind::Single:
      return a.singlePayload() == b.singlePayload();
    default:
      return a.integerPayload() == b.integerPayload();
  }
}

Text defineConstant(GlobalStore& globals, TextView name, const Value& value, const PredefinedCheck& predefined) {
  // A clash with a variable, text block or hash table is reported before the reserved-word check.
  if (isGlobalVariable(globals, name) || globals.textBlockNames().find(name) >= 0 ||
      isGlobalHashTable(globals, name))
    return messageText(Message::AlreadyDefined, name);
  if (Text reserved = checkReservedWord(name, predefined); !reserved.empty()) return reserved;
  int32_t position = globals.constantNames().find(name);
  if (position < 0) {
    // constantNames and constantValues are parallel lists, so a name's position also indexes its
    // value.
    globals.constantNames().add(name);
    globals.constantValues().push_back(value);
    return {};
  }
  // A repeated CONST with the same kind and value is accepted and changes nothing. A different
  // value is a conflicting definition.
  if (sameValue(globals.constantValues()[position], value)) return {};
  return messageText(Message::MultiplexDefinition, name);
}

Text defineTextBlock(GlobalStore& globals, TextView name, const PredefinedCheck& predefined) {
  // A text block cannot be defined twice, even with the same name, unlike a constant.
  if (globals.textBlockNames().find(name) >= 0 || isGlobalVariable(globals, name) ||
      globals.constantNames().find(name) >= 0 || isGlobalHashTable(globals, name))
    return messageText(Message::AlreadyDefined, name);
  if (Text reserved = checkReservedWord(name, predefined); !reserved.empty()) return reserved;
  globals.textBlockNames().add(name);
  // The empty entry keeps textBlocks parallel to textBlockNames.
  globals.textBlocks().emplace_back();
  return {};
}

Text declareHashTable(Frame& frame, TextView name, int64_t options, TextView optionText, int32_t& position) {
  // Any bit outside the two hash flags rejects the whole declaration, and the frame is left
  // untouched.
  if (options & ~(kHashCaseCare | kHashSort)) return messageText(Message::SpecifiedWrong, optionText);
  position = frame.findHashTable(name);
  if (position >= 0) {
    // Re-declaring an existing table empties it but keeps its original options, even when the new
    // options differ.
    frame.hashTable(position).clear();
    return {};
  }
  position = frame.addHashTable(name, (options & kHashCaseCare) != 0, (options & kHashSort) != 0);
  return {};
}

Text declareGlobalHashTable(GlobalStore& globals, TextView name, int64_t options, TextView optionText,
                            bool modulePrivate, int32_t& position) {
  // The lock is held across the lookup, the insertion and the private flag, so the three steps
  // happen together.
  GlobalStore::Locked locked = globals.lock();
  int32_t before = locked.frame().hashTableCount();
  Text error = declareHashTable(locked.frame(), name, options, optionText, position);
  // Only a new table grows the count. A re-declared table keeps the private flag it was first
  // given.
  if (error.empty() && locked.frame().hashTableCount() > before) {
    // privateHashTables is kept as long as the frame's table list, one flag per position.
    locked.privateHashTables().resize(locked.frame().hashTableCount());
    locked.privateHashTables()[position] = modulePrivate;
  }
  return error;
}

Text declareGlobalVariable(GlobalStore& globals, const GlobalDeclaration& d, const PredefinedCheck& predefined,
                           int32_t& slot) {
  // Reserved words are refused before any conflict check, unlike in defineConstant.
  if (Text reserved = checkReservedWord(d.name, predefined); !reserved.empty()) return reserved;
  bool exists = isGlobalVariable(globals, d.name);
  if (globals.textBlockNames().find(d.name) >= 0 || globals.constantNames().find(d.name) >= 0 ||
      isGlobalHashTable(globals, d.name) || (d.inModule && exists))
    return messageText(Message::AlreadyDefinedVariable, d.name);

  GlobalStore::Locked locked = globals.lock();
  Frame& frame = locked.frame();
  if (!exists) {
    std::vector<Dimension> shape;
    // A bound that failed to evaluate counts as having bounds, so it reaches the bounds message
    // and is not taken for a scalar.
    bool hasBounds = !d.bounds.empty() || d.boundsFailed;
    if (hasBounds && (d.boundsFailed || !ArrayData::shapeFromUpperBounds(d.bounds, shape)))
      return messageText(Message::BadBoundsItem, d.item);
    if (!validVariableName(d.name)) return messageText(Message::BadVariableName, d.name);
    // Before the run, out of memory is this declaration's error, at its line.
    Status declared = Status::ok();
    try {
      // A shape within the element limit can still exceed memory. The bad_alloc becomes this
      // declaration's error text instead of escaping.
      declared = declareVariable(frame, intern(d.name), d.bounds, &slot);
    } catch (const std::bad_alloc& e) {
      return escapedErrorText(e);
    }
    if (declared.failed()) return messageText(Message::BadBoundsItem, d.item);
    // privateVariables grows with the frame, one flag per slot. DIM marks the variable
    // module-private and PUBLIC does not.
    locked.privateVariables().resize(frame.variableCount());
    locked.privateVariables()[slot] = d.isDim;
    return {};
  }
  slot = frame.findVariable(d.name);
  // With OPTPUBLIC in force, any second PUBLIC of an existing name is an error. Without it, a
  // repeat is accepted only with the same shape.
  if (d.optPublic) return messageText(Message::GlobalRedeclared, d.name);
  if (d.boundsFailed || !sameShape(frame.variable(slot), d.bounds))
    return messageText(Message::GlobalRedeclaredBounds, d.name);
  return {};
}

}  // namespace vorn
