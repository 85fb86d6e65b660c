// Reading DEF_DLL declarations into call plans, and placing their items.
#include "builtins/dll/dll_plan.h"

#include <mutex>
#include <unordered_map>

#include "builtins/dll/dll_call.h"
#include "compiler/dll_declaration.h"
#include "platform/codepage.h"

namespace vorn::dll {

namespace {

// Compares the tail ignoring ASCII case; false when text is shorter than tail.
bool endsWithUpper(TextView text, TextView tail) {
  return text.size() >= tail.size() && equalsIgnoreAsciiCase(text.substr(text.size() - tail.size()), tail);
}

// Keeps only the first failure: later calls leave the error and its detail as they are, so a plan
// reports the earliest problem found.
void fail(DllPlan& plan, DllMessage message, TextView detail = {}) {
  if (!plan.error) {
    plan.error = message;
    plan.errorDetail = Text(detail);
  }
}

// One parameter token: "[VAR ]TYPE[[]]".
DllItem readParameter(DllPlan& plan, TextView token) {
  DllItem item;
  item.typeText = Text(token);
  TextView type = token;
  // VAR counts only when a blank follows it, so a type name that merely begins with those letters
  // stays whole.
  if (type.size() > 3 && equalsIgnoreAsciiCase(type.substr(0, 3), u"VAR") && isBlank(type[3])) {
    item.byReference = true;
    type = trim(type.substr(3));
  }
  if (type.size() >= 2 && type.substr(type.size() - 2) == u"[]") {
    item.array = true;
    type = trim(type.substr(0, type.size() - 2));
  }
  int code = compiler::dllTypeCode(type);
  item.code = static_cast<uint8_t>(code);
  // The open, close and void codes are among the codes refused as parameter types.
  bool valid = code != 0 && code != 15 && code != kVoid && code != kOpen && code != kClose;
  // A by-reference char or wide char is refused, and so is an array of a type dllTypeTakesArray
  // rejects.
  if (item.byReference && (code == kChar || code == kWChar)) valid = false;
  if (item.array && !compiler::dllTypeTakesArray(code)) valid = false;
  if (!valid) fail(plan, DllMessage::InvalidType);
  // A safe array passes the type check but is reported as not supported, with the token as the
  // detail.
  if (valid && code == kSafeArray) fail(plan, DllMessage::NotSupported, token);
  return item;
}

// Splits the list at commas and braces; each text between separators becomes a parameter item and
// each brace an open or close item, all in one flat list that records depths.
void readParameters(DllPlan& plan, TextView list) {
  int depth = 0;
  int arrays = 0;
  std::vector<int8_t> open;
  size_t start = 0;
  auto take = [&](TextView raw) {
    TextView token = trim(raw);
    if (token.empty()) return;
    DllItem item = readParameter(plan, token);
    item.depth = static_cast<uint8_t>(depth);
    // Argument numbers count every parameter across all structure levels in written order, so
    // structure members take arguments too.
    item.argument = static_cast<int16_t>(plan.argumentCount++);
    if (item.array) ++arrays;
    plan.items.push_back(std::move(item));
  };
  for (size_t i = 0; i <= list.size(); ++i) {
    // A comma is assumed past the end, so the last token is taken.
    char16_t c = i == list.size() ? u',' : list[i];
    if (c != u',' && c != u'{' && c != u'}') continue;
    take(list.substr(start, i - start));
    start = i + 1;
    if (c == u'{') {
      DllItem item;
      item.code = kOpen;
      // An open item records the depth outside it and gets the next structure number from 1. For
      // example, "INT,{INT,INT}" gives INT at depth 0, { as structure 1 at depth 0, two INTs at
      // depth 1, then } at depth 0.
      item.depth = static_cast<uint8_t>(depth++);
      item.structure = static_cast<int8_t>(++plan.structureCount);
      item.typeText = u"{";
      open.push_back(item.structure);
      plan.items.push_back(std::move(item));
      if (plan.structureCount > kMaxStructures || depth > kMaxDepth) fail(plan, DllMessage::ArgumentType);
    } else if (c == u'}') {
      // A stray } is reported and skipped, and the depth stays as it was.
      if (open.empty()) {
        fail(plan, DllMessage::StructureNotClosed);
        continue;
      }
      DllItem item;
      item.code = kClose;
      item.depth = static_cast<uint8_t>(--depth);
      item.structure = open.back();
      item.typeText = u"}";
      open.pop_back();
      plan.items.push_back(std::move(item));
    }
  }
  if (!open.empty()) fail(plan, DllMessage::StructureNotClosed);
  if (plan.argumentCount > kMaxParameters || arrays > kMaxArrays) fail(plan, DllMessage::ArgumentType);
}

}  // namespace

DllPlan parseDllPlan(TextView declaration) {
  DllPlan plan;
  TextView text = trim(declaration);
  // The PACK marker, and a ":" left before it.
  if (endsWithUpper(text, u" PACK") || endsWithUpper(text, u":PACK")) {
    plan.packed = true;
    text = trim(text.substr(0, text.size() - 5));
    if (!text.empty() && text.back() == u':') text = trim(text.substr(0, text.size() - 1));
  }
  plan.name = Text(compiler::dllFunctionName(text));
  TextView rest;
  size_t open = text.find(u'(');
  size_t nameEnd = text.find_first_of(u"( :;");
  // A parameter list is read only when ( is the first of "(", blank, ":" or ";", that is, directly
  // after the name; with no ) the rest of the text becomes the list.
  if (open != TextView::npos && open == nameEnd) {
    size_t close = text.find(u')', open);
    if (close == TextView::npos) close = text.size();
    readParameters(plan, text.substr(open + 1, close - open - 1));
    rest = close < text.size() ? text.substr(close + 1) : TextView();
  } else {
    rest = nameEnd == TextView::npos ? TextView() : text.substr(nameEnd);
  }
  rest = trim(rest);
  if (!rest.empty() && rest.front() == u':') rest = trim(rest.substr(1));
  // "type:dll" or "dll" alone (no return value).
  size_t colon = rest.find(u':');
  TextView returnText = u"VOID";
  // For example, "INT:x.dll" gives the return type INT and the DLL name x.dll.
  if (colon != TextView::npos) {
    returnText = trim(rest.substr(0, colon));
    plan.dllName = Text(trim(rest.substr(colon + 1)));
  } else {
    plan.dllName = Text(rest);
  }
  int code = compiler::dllTypeCode(returnText);
  plan.returnCode = static_cast<uint8_t>(code);
  // Unlike a parameter, VOID is a valid return type.
  plan.returnValid = code != 0 && code != 15 && code != kOpen && code != kClose;
  if (plan.returnValid && code == kSafeArray) fail(plan, DllMessage::NotSupported, returnText);

  // The export: the name after a module prefix.
  TextView exportName = plan.name;
  // Only the part after the last dot is exported, so "A.Func" looks up Func.
  if (size_t dot = exportName.rfind(u'.'); dot != TextView::npos) exportName = exportName.substr(dot + 1);
  Bytes ansi;
  (void)platform::encodeAnsi(exportName, ansi);
  plan.exportName = std::move(ansi);
  return plan;
}

namespace {

// Looks plans up by view, so a call allocates nothing to find its plan.
struct ViewHash {
  using is_transparent = void;
  size_t operator()(TextView text) const { return std::hash<TextView>{}(text); }
};

}  // namespace

// Each distinct declaration text is parsed once and the plan shared; the mutex serialises lookups.
// A plan stays valid for callers already holding it after a clear, since they share ownership.
std::shared_ptr<const DllPlan> dllPlanFor(TextView declaration) {
  static std::mutex lock;
  static std::unordered_map<Text, std::shared_ptr<const DllPlan>, ViewHash, std::equal_to<>> plans;
  std::lock_guard guard(lock);
  auto found = plans.find(declaration);
  if (found != plans.end()) return found->second;
  auto plan = std::make_shared<const DllPlan>(parseDllPlan(declaration));
  // Declarations are few; a script that makes new ones without end (a
  // DEF_DLL run again with changing text) must not grow the cache forever.
  if (plans.size() >= 4096) plans.clear();
  plans.emplace(Text(declaration), plan);
  return plan;
}

// Sizes in bytes; every code not listed takes 4.
uint32_t dllTypeSize(uint8_t code) {
  switch (code) {
    case kDouble: case kLongLong: return 8;
    case kExtended: return 10;
    case kWord: case kWChar: return 2;
    case kByte: case kChar: return 1;
    default: return 4;
  }
}

uint32_t dllTypeAlignment(uint8_t code) {
  switch (code) {
    case kDouble: case kLongLong: case kExtended: return 8;
    case kWord: case kWChar: return 2;
    case kByte: case kChar: return 1;
    default: return 4;
  }
}

// Places each item in a block: block 0 holds the top-level parameters, and each structure uses the
// block of its own number. used[b] is the next free byte of block b.
bool layoutDllCall(const DllPlan& plan, const std::function<uint32_t(size_t)>& inlineBytes,
                   DllLayout& layout) {
  layout.slots.assign(plan.items.size(), DllSlot{});
  layout.used.fill(0);
  layout.structureTooLarge = false;
  std::vector<int8_t> current{0};
  auto place = [&](DllSlot& slot, uint32_t size, uint32_t alignment) {
    int8_t buffer = current.back();
    uint32_t& used = layout.used[buffer];
    // Rounds up to the alignment; for example, used 5 with alignment 4 gives offset 8.
    uint32_t offset = (used + alignment - 1) / alignment * alignment;
    if (uint64_t(offset) + size > kBlockBytes) {
      // Overflowing a structure's block sets structureTooLarge; overflowing the parameter block
      // fails without setting it.
      if (buffer != 0) layout.structureTooLarge = true;
      return false;
    }
    slot.buffer = buffer;
    slot.offset = offset;
    slot.size = size;
    used = offset + size;
    return true;
  };
  for (size_t i = 0; i < plan.items.size(); ++i) {
    const DllItem& item = plan.items[i];
    DllSlot& slot = layout.slots[i];
    if (item.code == kOpen) {
      current.push_back(item.structure);
      continue;
    }
    if (item.code == kClose) {
      current.pop_back();
      // A close item takes a 4-byte slot in the enclosing block, placed after the structure's
      // block has been left.
      if (!place(slot, 4, 4)) return false;
      continue;
    }
    bool top = current.back() == 0;
    if (top) {
      // Every parameter starts at a multiple of 4 and takes whole slots.
      uint32_t size = item.byReference || item.array ? 4 : dllTypeSize(item.code);
      // A top-level double takes 8, a byte is rounded up to 4, and the 10-byte extended type
      // becomes 12.
      if (!place(slot, (size + 3) / 4 * 4, 4)) return false;
      continue;
    }
    uint32_t size = 4;
    uint32_t alignment = 4;
    if (!item.byReference && !item.array) {
      if (isStringType(item.code)) {
        // A string member inside a structure is stored inline, sized by inlineBytes for that
        // item's index.
        size = inlineBytes(i);
        slot.inlineText = true;
      } else {
        size = dllTypeSize(item.code);
        alignment = dllTypeAlignment(item.code);
      }
    }
    // PACK drops member alignment to 1, but parameters keep their 4-byte alignment.
    if (plan.packed) alignment = 1;
    if (!place(slot, size, alignment)) return false;
  }
  return true;
}

bool dllArgumentIsArray(TextView declaration, size_t index) {
  auto plan = dllPlanFor(declaration);
  // Returns the array flag of the first item whose argument number matches; an index beyond every
  // item gives false.
  for (const DllItem& item : plan->items)
    if (item.argument == int(index)) return item.array;
  return false;
}

// Matches NULL after trimming, ignoring ASCII case.
bool isNullText(TextView argumentText) { return equalsIgnoreAsciiCase(trim(argumentText), u"NULL"); }

}  // namespace vorn::dll
