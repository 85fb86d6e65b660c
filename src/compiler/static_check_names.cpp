// Names in the check before a run: reading a name, assigning to one, and the
// declarations of a function (parameters, DIM, HASHTBL, implicit locals).
#include <algorithm>
#include "compiler/statement_text.h"
#include "compiler/static_checker.h"
#include "values/declarations.h"
#include "values/expression_parser.h"
#include "values/predefined_names.h"

namespace vorn::compiler {

namespace {

// Readable everywhere besides the predefined and reserved names: the arrays
// built-ins and event handlers fill.
constexpr TextView kResultArrays[] = {u"EVENT_ID",     u"EVENT_PRM",     u"HOTKEY_VK",  u"HOTKEY_MOD",
                                      u"GETDIR_FILES", u"ALL_ITEM_LIST", u"ALL_WIN_ID", u"ALL_OLE_ITEM",
                                      u"ALL_IMG_X",    u"ALL_IMG_Y"};

// Exact text match against the ten names; checkNameText accepts a name found here without any
// declaration.
bool isResultArray(TextView name) {
  return std::find(std::begin(kResultArrays), std::end(kResultArrays), name) != std::end(kResultArrays);
}

// The end of the bracket group opening at `open`, or kNone; a group that a
// `)` closes is no bracket group.
size_t closingBracket(TextView text, size_t open) {
  // Example: in "a[1)" the group opened at `[` is closed by `)`, so kNone comes back.
  size_t close = closingOf(text, open);
  return close != kNone && text[close] == u']' ? close : kNone;
}

// The module a qualified global belongs to: the text before its period.
TextView moduleOf(TextView qualified) {
  // Example: "Mod.x" gives "Mod"; a name without a period gives an empty view, which findGlobal
  // compares with the current frame's module name.
  size_t dot = qualified.find(u'.');
  return dot == TextView::npos ? TextView() : qualified.substr(0, dot);
}

}  // namespace

// Example: "A[1, 2] [3]" gives name "A" and indices "1", "2", "3". A group not closed by `]`, or
// other text after a group as in "A[1" or "A[1] x", gives back the whole reference as the name
// with no indices.
IndexedName splitIndexedName(TextView reference) {
  reference = trim(reference);
  IndexedName out;
  size_t open = findOutsideQuotes(reference, u"[");
  if (open == kNone) {
    out.name = Text(reference);
    return out;
  }
  out.name = Text(trim(reference.substr(0, open)));
  size_t at = open;
  while (at < reference.size()) {
    size_t close = reference[at] == u'[' ? closingBracket(reference, at) : kNone;
    if (close == kNone) {
      out.name = Text(reference);
      out.indices.clear();
      return out;
    }
    TextView inside = reference.substr(at + 1, close - at - 1);
    std::vector<Text> parts = splitArguments(inside);
    // An empty group still counts as one index, so "A[]" has one dimension.
    if (parts.empty()) parts.emplace_back();
    for (Text& part : parts) out.indices.push_back(std::move(part));
    at = close + 1;
    while (at < reference.size() && isBlank(reference[at])) ++at;
  }
  return out;
}

bool StaticChecker::isConstant(TextView name) const {
  return resolveGlobalName(name, frame_->frame,
                           [&](TextView n) { return checked_.globals.constantNames().find(n); }) >= 0;
}

bool StaticChecker::isTextBlock(TextView name) const {
  return resolveGlobalName(name, frame_->frame,
                           [&](TextView n) { return checked_.globals.textBlockNames().find(n); }) >= 0;
}

bool StaticChecker::isConstantOrTextBlock(TextView name) const { return isConstant(name) || isTextBlock(name); }

// An empty message means the name is no reserved word; a non-empty one is reported as it stands
// through failAt.
Text StaticChecker::reservedWordMessage(TextView name) const {
  Text message = checkReservedWord(name, isPredefinedName);
  return message;
}

// Each candidate is tried first as a variable, then as a hash table. A global is hidden when its
// private flag is set and its module differs from the current one; a slot past the end of the
// flags counts as not private.
StaticChecker::GlobalName StaticChecker::findGlobal(TextView name) {
  GlobalName out;
  auto locked = checked_.globals.lock();
  Frame& globals = locked.frame();
  TextView module = frame_->frame.moduleName;
  GlobalNameCandidates candidates = globalNameCandidates(name, frame_->frame);
  for (int i = 0; i < candidates.count; ++i) {
    const Text& candidate = candidates.names[i];
    int32_t slot = globals.findVariable(candidate);
    if (slot >= 0) {
      out.kind = GlobalName::Variable;
      auto& flags = locked.privateVariables();
      out.hidden = slot < static_cast<int32_t>(flags.size()) && flags[slot] && moduleOf(candidate) != module;
      return out;
    }
    int32_t table = globals.findHashTable(candidate);
    if (table >= 0) {
      out.kind = GlobalName::HashTable;
      auto& flags = locked.privateHashTables();
      out.hidden = table < static_cast<int32_t>(flags.size()) && flags[table] && moduleOf(candidate) != module;
      return out;
    }
  }
  return out;
}

void StaticChecker::checkName(const NameReference& site, EvalContext&) { checkNameText(site.reference); }

// Indices are checked before the name. The name is then tried as a local, a global, a constant or
// text block, a reserved or predefined name and a result array, and only then are the specific
// errors and NotDefined chosen.
void StaticChecker::checkNameText(TextView reference) {
  if (stopped()) return;
  IndexedName name = splitIndexedName(reference);
  for (const Text& index : name.indices) {
    if (stopped()) return;
    checkExpression(index);
  }
  if (stopped()) return;
  if (name.name.empty()) return fail(CheckMessage::EmptyName);
  // A local is accepted whatever the number of indices.
  if (frame_->find(name.name)) return;
  GlobalName global = findGlobal(name.name);
  if (global.kind != GlobalName::None) {
    if (global.hidden) return fail(CheckMessage::NotReferable, name.name);
    // Up to two indices pass for a global hash table; three or more fail.
    if (global.kind == GlobalName::HashTable && name.indices.size() > 2) fail(CheckMessage::GlobalHashRead);
    return;
  }
  if (isConstantOrTextBlock(name.name) || isFixedReservedWord(name.name) || isPredefinedName(name.name) ||
      isResultArray(name.name))
    return;
  // Brackets stay in the name only when splitIndexedName fell back to the whole reference, as for
  // "A[1".
  if (name.name.find_first_of(u"[]") != Text::npos) return fail(CheckMessage::BracketSyntax);
  if (name.name.find(u'(') != Text::npos) return fail(CheckMessage::NameWithParenthesis);
  fail(CheckMessage::NotDefined, name.name);
}

// A target that names nothing yet becomes a new local of the current frame, unless explicit names
// are required or it is dotted, a constant, a text block or a reserved word.
void StaticChecker::checkAssignmentTarget(TextView target, TextView value) {
  if (stopped()) return;
  target = trim(target);
  if (!target.empty() && target[0] >= u'0' && target[0] <= u'9') return fail(CheckMessage::TargetStartsWithDigit);
  IndexedName name = splitIndexedName(target);
  for (const Text& index : name.indices) {
    if (stopped()) return;
    checkExpression(index);
  }
  if (stopped()) return;
  if (name.name.empty()) return fail(CheckMessage::EmptyName);
  // "h = HASH_REMOVEALL" with no index is allowed on a hash table.
  const bool removeAll = name.indices.empty() && trim(value) == u"HASH_REMOVEALL";
  if (const CheckFrame::Local* local = frame_->find(name.name)) {
    // A write to a hash table needs exactly one index: "h[k] = v" passes, while "h = v" and
    // "h[a][b] = v" fail.
    if (local->hashTable && name.indices.size() != 1 && !removeAll) fail(CheckMessage::LocalHashWrite);
    return;
  }
  GlobalName global = findGlobal(name.name);
  if (global.kind != GlobalName::None) {
    if (global.hidden) return fail(CheckMessage::NotReferable, name.name);
    if (global.kind == GlobalName::HashTable && name.indices.size() != 1 && !removeAll)
      fail(CheckMessage::GlobalHashWrite);
    return;
  }
  if (isConstantOrTextBlock(name.name)) return fail(CheckMessage::ConstantAssigned);
  if (Text message = reservedWordMessage(name.name); !message.empty()) return failAt(current_, message);
  // With explicitNames set, or for any dotted name, an unknown target is NotDefined instead of
  // being declared.
  if (checked_.options.explicitNames || name.name.find(u'.') != Text::npos)
    return fail(CheckMessage::NotDefined, name.name);
  if (!isWholeName(name.name)) return fail(CheckMessage::BadVariableName, name.name);
  frame_->declare(name.name);
}

// Returns false after reporting the first problem found, in the order reserved word, name shape,
// redefinition; true once the name is declared in the current frame.
bool StaticChecker::declareChecked(TextView name, int dimensions, bool hashTable, bool redefinitionTest) {
  if (Text message = reservedWordMessage(name); !message.empty()) {
    failAt(current_, message);
    return false;
  }
  if (!isWholeName(name) || name.empty()) {
    fail(CheckMessage::BadVariableName, name);
    return false;
  }
  // The redefinition test sees only locals of this frame, constants and text blocks; globals do
  // not count here.
  if (redefinitionTest && (frame_->find(name) || isConstantOrTextBlock(name))) {
    fail(CheckMessage::AlreadyDefined, name);
    return false;
  }
  frame_->declare(name, dimensions, hashTable);
  return true;
}

namespace {

// The number of bounds an item declares: A[3] 1, A[3][4] and A[3, 4] 2.
int dimensionsOf(TextView item) {
  IndexedName name = splitIndexedName(item);
  return static_cast<int>(name.indices.size());
}

// The next `,` or `=` outside quotes, brackets and parentheses.
size_t nextSeparator(TextView text, size_t from) {
  // Gives the nearer of the next top-level `,` and `=` at or after from.
  size_t comma = findAtTopLevel(text, u',', from);
  size_t equals = findAtTopLevel(text, u'=', from);
  return std::min(comma, equals);
}

}  // namespace

// Example: "x = 1, y" declares x, checks "1" and goes on at y. An array item followed by `=` takes
// the whole rest as its value list and ends the walk, so "a[2] = 1, 2, 3" declares a with one
// dimension and checks 1, 2 and 3.
void StaticChecker::checkDim(TextView text) {
  text = trim(text);
  size_t at = 0;
  // Letting at reach the text's end lets a trailing comma, as in "a,", give an empty item, which
  // then fails as a bad name.
  while (at <= text.size() && !stopped()) {
    size_t separator = nextSeparator(text, at);
    TextView item = trim(text.substr(at, separator == kNone ? TextView::npos : separator - at));
    Text spaceless;
    for (char16_t c : item)
      if (!isBlank(c)) spaceless.push_back(c);
    const bool isArray = item.find(u'[') != TextView::npos;
    TextView name = trim(item.substr(0, std::min(item.find(u'['), item.size())));
    if (separator != kNone && text[separator] == u'=') {
      TextView rest = text.substr(separator + 1);
      if (isArray) {
        if (trim(rest).empty()) return fail(CheckMessage::DimValueMissing);
        // The array is declared before its values are checked, so a value can already use the new
        // name.
        if (!declareChecked(name, dimensionsOf(item), false, true)) return;
        for (const Text& value : splitArguments(rest)) {
          if (stopped()) return;
          checkExpression(value);
        }
        return;
      }
      // A scalar's value runs to the next top-level comma, which also starts the next item.
      size_t comma = findAtTopLevel(text, u',', separator + 1);
      TextView value = trim(text.substr(separator + 1, comma == kNone ? TextView::npos : comma - separator - 1));
      if (value.empty()) return fail(CheckMessage::DimValueMissing);
      if (!declareChecked(name, 0, false, true)) return;
      checkExpression(value);
      if (comma == kNone) return;
      at = comma + 1;
      continue;
    }
    // "a[]" fails here, and so does "a[ ]", as blanks are removed first.
    if (spaceless.find(u"[]") != Text::npos) return fail(CheckMessage::DimItemWithBrackets);
    if (!declareChecked(name, isArray ? dimensionsOf(item) : 0, false, true)) return;
    if (separator == kNone) return;
    at = separator + 1;
  }
}

// Any bracket anywhere in the text fails at once. Example: "h, g = 1" declares h and g as hash
// tables; the text after `=` is not checked here.
void StaticChecker::checkHashTable(TextView text) {
  if (text.find_first_of(u"[]") != TextView::npos) return fail(CheckMessage::HashTableBrackets);
  for (TextView item : splitAtTopLevel(text, u',')) {
    if (stopped()) return;
    size_t equals = findOutsideQuotes(item, u"=");
    TextView name = trim(equals == kNone ? item : item.substr(0, equals));
    if (!declareChecked(name, 0, true, true)) return;
  }
}

}  // namespace vorn::compiler
