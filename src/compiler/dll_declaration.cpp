// Type names, checks and registration of DEF_DLL declarations.
#include "compiler/dll_declaration.h"

#include "compiler/statement_text.h"

namespace vorn::compiler {

namespace {

// Several names share one code, and the table is searched from the top.
struct TypeRow {
  TextView name;
  int code;
};

constexpr TypeRow kTypes[] = {
    {u"INT", 1},      {u"BOOL", 1},     {u"LONG", 1},      {u"FLOAT", 2},     {u"DOUBLE", 3},
    {u"STRING", 4},   {u"PCHAR", 5},    {u"PBYTE", 5},     {u"WORD", 6},      {u"DWORD", 7},
    {u"UINT", 7},     {u"HWND", 7},     {u"HMENU", 7},     {u"BYTE", 8},      {u"BOOLEAN", 8},
    {u"CHAR", 9},     {u"WCHAR", 10},   {u"LONGLONG", 11}, {u"EXTENDED", 12}, {u"WSTRING", 13},
    {u"PWCHAR", 14},  {u"VOID", 16},    {u"VARIANT", 17},  {u"SAFEARRAY", 18}, {u"{", 20},
    {u"}", 21},
};

// True only when a blank follows the word, so "VARIANT" is not read as VAR followed by "IANT".
// Letters compare ignoring ASCII case.
bool startsWithWord(TextView text, TextView word) {
  return text.size() > word.size() && equalsIgnoreAsciiCase(text.substr(0, word.size()), word) &&
         isBlank(text[word.size()]);
}

}  // namespace

// A linear scan that returns the code of the first row whose name matches, ignoring ASCII case, or
// 0 when no row matches.
int dllTypeCode(TextView typeName) {
  for (const TypeRow& row : kTypes)
    if (equalsIgnoreAsciiCase(row.name, typeName)) return row.code;
  return 0;
}

// Only the listed codes refuse arrays. Every other code returns true, including 0, 20 and 21, so
// callers must reject those codes first, as checkDllParameterTypes does.
bool dllTypeTakesArray(int code) {
  switch (code) {
    case 4: case 5: case 9: case 10: case 13: case 14: case 16: case 17: case 18:
      return false;
    default:
      return true;
  }
}

// Only spaces between the brackets are closed up: "INT[  ]" becomes "INT[]". A `[` followed by
// anything else is copied unchanged.
Text dllDeclarationText(TextView qualifiedOperand) {
  Text out;
  TextView text = trim(qualifiedOperand);
  for (size_t i = 0; i < text.size(); ++i) {
    // `[` followed by blanks and `]` closes up.
    if (text[i] == u'[') {
      size_t j = i + 1;
      while (j < text.size() && text[j] == u' ') ++j;
      if (j < text.size() && text[j] == u']') {
        out += u"[]";
        // Setting i to the `]` makes the loop's ++i step past it.
        i = j;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// "F(INT):LONG" gives "F". Text with none of the four characters is returned whole, trimmed.
TextView dllFunctionName(TextView declaration) {
  size_t end = declaration.find_first_of(u"( :;");
  return trim(declaration.substr(0, end == TextView::npos ? declaration.size() : end));
}

void registerDllFunction(GlobalStore& globals, TextView qualifiedOperand, bool replaceKnown) {
  // The name is read from the normalised text, so the stored declaration and its key come from the
  // same string.
  Text declaration = dllDeclarationText(qualifiedOperand);
  Text name(dllFunctionName(declaration));
  registerDllDeclaration(globals, std::move(declaration), name, replaceKnown);
}

// The name table and the declaration list stay parallel because a new name is added to both
// together. That is why the name's position can index dllDeclarations. A known name is rewritten
// only when replaceKnown is set and its text differs.
void registerDllDeclaration(GlobalStore& globals, Text declaration, TextView name, bool replaceKnown) {
  int32_t position = globals.dllFunctionNames().find(name);
  if (position < 0) {
    globals.dllFunctionNames().add(name);
    globals.dllDeclarations().push_back(std::move(declaration));
  } else if (replaceKnown && globals.dllDeclarations()[position] != declaration) {
    globals.dllDeclarations()[position] = std::move(declaration);
  }
}

// Without `(` nothing is checked. The text after it is cut at `,`, `)`, `{` and `}`. Each piece is
// checked as a type, and each brace is also checked alone as a token of its own.
std::optional<Text> checkDllParameterTypes(TextView declaration, Language language) {
  size_t open = declaration.find(u'(');
  if (open == TextView::npos) return std::nullopt;
  TextView list = declaration.substr(open + 1);
  size_t start = 0;
  auto checkToken = [&](TextView raw) -> std::optional<Text> {
    TextView token = trim(raw);
    if (token.empty()) return std::nullopt;
    TextView type = token;
    // VAR is removed first and then a trailing `[]`, so "VAR LONG[]" is looked up as LONG with
    // array set.
    if (startsWithWord(type, u"VAR")) type = trim(type.substr(3));
    bool array = type.size() >= 2 && type.substr(type.size() - 2) == u"[]";
    if (array) type = trim(type.substr(0, type.size() - 2));
    int code = dllTypeCode(type);
    // A bare brace is a known type, but a brace written with `[]` is a bad type.
    if (code == 0 || (array && (code == 20 || code == 21)))
      return message(MessageId::DllBadType, language, token);
    if (array && !dllTypeTakesArray(code)) return message(MessageId::DllNoArray, language, token);
    return std::nullopt;
  };
  // The loop runs one step past the end and treats that step as a comma, so the last piece is
  // checked too.
  for (size_t i = 0; i <= list.size(); ++i) {
    bool end = i == list.size();
    char16_t c = end ? u',' : list[i];
    if (c != u',' && c != u')' && c != u'{' && c != u'}') continue;
    TextView token = trim(list.substr(start, i - start));
    // The return type and the DLL file follow the parameter list.
    if (token.find_first_of(u":;.") != TextView::npos) return std::nullopt;
    if (auto error = checkToken(token)) return error;
    if (c == u'{' || c == u'}') {
      if (auto error = checkToken(list.substr(i, 1))) return error;
    }
    start = i + 1;
  }
  return std::nullopt;
}

}  // namespace vorn::compiler
