// One scanner for script text, so that every part of the system reads
// literals, nesting, top-level separators and qualified names alike:
// - a double quote toggles the in-string state; a doubled quote inside a
//   string toggles twice, so it needs no special case;
// - `(` and `[` open and `)` and `]` close one level, counted together; a
//   closer at top level is ignored, so the depth never goes below zero;
// - the quote state always counts from the start of the text, so a search
//   may start anywhere, also inside a literal.
#pragma once
#include <vector>

#include "platform/text.h"

namespace vorn {

// The state of a left-to-right walk.
struct ScanState {
  bool quoted = false;
  int depth = 0;

  bool atTopLevel() const { return !quoted && depth == 0; }
  void step(char16_t c) {
    if (c == u'"') {
      quoted = !quoted;
    } else if (!quoted) {
      if (c == u'(' || c == u'[') ++depth;
      else if ((c == u')' || c == u']') && depth > 0) --depth;
    }
  }
};

// Position of the first `needle` starting outside double quotes at or after
// `from`, or npos. `needle` holds no double quote; an empty one is never found.
size_t findOutsideQuotes(TextView text, TextView needle, size_t from = 0);

// Position of `c` outside quotes, brackets and parentheses at or after `from`.
size_t findAtTopLevel(TextView text, char16_t c, size_t from = 0);

// Position of the first `needle` outside quotes and parentheses, brackets not
// counted: where an assignment (`=`, or `:=` in EVAL) splits. A `)` at top
// level is ignored.
size_t findOutsideParentheses(TextView text, TextView needle);

// Position of the `)` or `]` that closes the `(` or `[` at `open` (the two
// kinds nest together, as everywhere), or npos when the text ends first.
size_t closingOf(TextView text, size_t open);

// Whether a declared name holds none of the characters that end a name
// (blank , + - * / = < > ( ) ! ?) outside its brackets.
bool isWholeName(TextView name);

// Letters (anything beyond ASCII counts as one), digits, `_`, `$` and `@`.
bool isIdentifierChar(char16_t c);

// Position of `word` standing as a whole word (neither neighbour is an
// identifier character) outside quotes, brackets and parentheses.
size_t findWordAtTopLevel(TextView text, TextView word, size_t from = 0);

// Splits at every `separator` outside quotes, brackets and parentheses; parts
// keep their blanks, empty parts are kept too.
std::vector<TextView> splitAtTopLevel(TextView text, char16_t separator);

// Splits at every `separator` outside double quotes only.
std::vector<TextView> splitOutsideQuotes(TextView text, char16_t separator);

// An argument or index list: the parts between top-level commas, trimmed;
// a blank list has no parts, while "a," has two.
std::vector<Text> splitArguments(TextView text);

// A call text NAME(arguments) cut into its name and argument-list text: the
// name is the trimmed text before the first "(" outside quotes, the arguments
// the rest without the final ")". `closed` is false when the text has no "("
// or does not end in ")".
struct CallText {
  TextView name;
  TextView arguments;
  bool listed = false;  // a "(" follows the name
  bool closed = false;
};
CallText splitCallText(TextView call);

// True when `word` occurs outside string literals as a whole word, words being
// separated by blanks and the characters , + - * / = < > ( ) ! ?
bool usesWordOutsideQuotes(TextView text, TextView word);

// `name` without one leading `GLOBAL.` (ASCII case ignored, as built-in names
// are). Only one: `GLOBAL.GLOBAL.X` is `GLOBAL.X`.
TextView withoutGlobalPrefix(TextView name);

// A call or index directly followed by a member access, `f(x).Name`, is
// written `f[x].Name`. Returns false when the parentheses outside quotes do not
// pair up, and the line cannot be rewritten (it is left as it was).
[[nodiscard]] bool bracketMemberAccess(Text& line);

// Whether `name` starts with `THIS.`, or with `THIS.` or `GLOBAL.` (ASCII
// case ignored).
bool hasThisPrefix(TextView name);
bool hasModuleScopePrefix(TextView name);

// Whether a dotted name belongs to a script module rather than to a COM
// object: exactly one period outside quotes and brackets, and M.X with M a
// module, .X inside WITH M, or THIS.X or GLOBAL.X in module code.
// `withText` is the WITH target when it is a text, else null; `isModule`
// tells whether a text names a module.
template <typename IsModule>
bool namesModuleMember(TextView name, bool inModuleCode, const TextView* withText, IsModule&& isModule) {
  const size_t period = findAtTopLevel(name, u'.');
  if (period == TextView::npos || findAtTopLevel(name, u'.', period + 1) != TextView::npos) return false;
  if (period == 0) return withText && isModule(*withText);
  if (inModuleCode && hasModuleScopePrefix(name)) return true;
  return isModule(name.substr(0, period));
}

}  // namespace vorn
