// The one scanner every layer reads script text with: literals, nesting,
// top-level separators, words, the GLOBAL. prefix and module members.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "source/script_scanner.h"

namespace vorn {
namespace {

// The not-found index the scanner functions return, the same as TextView::npos.
constexpr size_t npos = TextView::npos;

// Converts parts to UTF-8 so a failed comparison prints readable text; one overload takes views,
// the other owned texts.
std::vector<std::string> utf8(const std::vector<TextView>& parts) {
  std::vector<std::string> out;
  for (TextView part : parts) out.push_back(toUtf8(part));
  return out;
}

std::vector<std::string> utf8(const std::vector<Text>& parts) {
  std::vector<std::string> out;
  for (const Text& part : parts) out.push_back(toUtf8(part));
  return out;
}

struct UseCase {
  const char* text;
  bool uses;
};

// needle is sought in text from index from; at is the expected index, or npos when there is no
// match.
struct FindCase {
  const char* text;
  const char* needle;
  size_t from;
  size_t at;
};

// findOutsideQuotes tracks quote state from the start of the text, not from the start index. So in
// "\"a=b\"=c" from 2, the = at 3 is inside the literal and the answer is 5. An empty needle, or
// one longer than the text, finds nothing.
TEST(ScriptScanner, FindsOutsideQuotesFromAnyStart) {
  const FindCase cases[] = {
      {"A = 1", "=", 0, 2},
      {"\"a=b\" = c", "=", 0, 6},
      {"\"say \"\"x=1\"\"\"=2", "=", 0, 13},  // a doubled quote toggles twice
      {"X // \"//\" y", "//", 0, 2},
      {"PRINT \"//\"", "//", 0, npos},
      {"\"a\" + \"b", "b", 0, npos},  // an open literal runs to the end
      // A start inside a literal still knows it is inside.
      {"\"a=b\"=c", "=", 2, 5},
      {"\"a=b\"=c", "=", 6, npos},
      {"A=1=2", "=", 2, 3},
      {"", "=", 0, npos},
      {"A", "", 0, npos},
      {"A", "AB", 0, npos},
      {"A = B", " = ", 0, 1},
  };
  for (const FindCase& c : cases)
    EXPECT_EQ(findOutsideQuotes(fromUtf8(c.text), fromUtf8(c.needle), c.from), c.at) << c.text << " from " << c.from;
}

// c is one character sought from index from at nesting depth zero.
struct TopLevelCase {
  const char* text;
  char16_t c;
  size_t from;
  size_t at;
};

// findAtTopLevel skips literals and anything inside parentheses or brackets. In F(1.5).X the
// period at 3 is nested, so 6 is returned. A closer with no opener leaves the depth at zero rather
// than below it.
TEST(ScriptScanner, FindsACharacterAtTopLevel) {
  const TopLevelCase cases[] = {
      {"M.X", u'.', 0, 1},
      {"F(1.5).X", u'.', 0, 6},
      {"A[\".\"].B", u'.', 0, 6},
      {"\"a.b\"", u'.', 0, npos},
      {"A = F(B = 1)", u'=', 0, 2},
      {"F(B = 1)", u'=', 0, npos},
      {"H[\"x]\"] = 1", u'=', 0, 8},
      {"A.B.C", u'.', 2, 3},
      // A stray closer is ignored: what follows is still at top level.
      {"A).B", u'.', 0, 2},
      {"A]].B", u'.', 0, 3},
  };
  for (const TopLevelCase& c : cases)
    EXPECT_EQ(findAtTopLevel(fromUtf8(c.text), c.c, c.from), c.at) << c.text;
}

// findOutsideParentheses takes no start index, and only parentheses hide a match. An = inside
// brackets therefore counts: A[X = 1] = 5 gives 4.
TEST(ScriptScanner, FindsAssignmentsOutsideParenthesesOnly) {
  const FindCase cases[] = {
      {"A = 1", "=", 0, 2},
      {"A(1) = 2", "=", 0, 5},
      {"F(A = 1)", "=", 0, npos},
      {"\"a=b\" = 1", "=", 0, 6},
      {"A[X = 1] = 5", "=", 0, 4},  // brackets do not count
      {"A) = 5", "=", 0, 3},        // nor does a stray closer
      {"X := F(A := 1)", ":=", 0, 2},
      {"H[\"k:=v\"] := 1", ":=", 0, 10},
      {"A", ":=", 0, npos},
  };
  for (const FindCase& c : cases)
    EXPECT_EQ(findOutsideParentheses(fromUtf8(c.text), fromUtf8(c.needle)), c.at) << c.text;
}

// closingOf returns the index of the closer for the opener at open, skipping literals. Any closer
// ends the innermost open level whatever its kind: A[1) gives 3, and in A[(] the ] closes the ( so
// the [ is never closed.
TEST(ScriptScanner, FindsTheMatchingCloser) {
  const struct { const char* text; size_t open; size_t close; } cases[] = {
      {"A[1]", 1, 3},
      {"A[F(1, 2)][3]", 1, 9},
      {"A[F(1, 2)][3]", 3, 8},
      {"A[\"]\"]", 1, 5},
      {"A[\"\"\"]\"]", 1, 7},  // a doubled quote inside the literal
      {"A[(]", 1, npos},         // the ] closes the (, the [ stays open
      {"A[1)", 1, 3},           // a ) closes a [ too: the caller looks at which
      {"A[1", 1, npos},
  };
  for (const auto& c : cases) EXPECT_EQ(closingOf(fromUtf8(c.text), c.open), c.close) << c.text << " at " << c.open;
}

// isWholeName accepts one name, which may hold characters such as . $ _ @, optionally followed by
// a single bracketed index and nothing else. Blanks, operators, parentheses, ? or anything after
// the index make it false, and empty text counts as true.
TEST(ScriptScanner, TellsWholeDeclaredNames) {
  const UseCase cases[] = {
      {"A", true},
      {"A[1, 2]", true},
      {"A[I + 1]", true},
      {"A B", false},
      {"A,B", false},
      {"A-B", false},
      {"A(1)", false},
      {"A?", false},
      {"A[1]=2", false},
      {"M.A$_@", true},
      {"", true},  // emptiness is the caller's question
  };
  for (const UseCase& c : cases) EXPECT_EQ(isWholeName(fromUtf8(c.text)), c.uses) << c.text;
}

struct WordCase {
  const char* text;
  const char* word;
  size_t at;
};

// findWordAtTopLevel needs the word to stand alone. A letter, $, _ or @ next to it makes it part
// of a longer name, as in PHOTO, A$TO, A_TO or A@TO. Matches inside literals or parentheses are
// skipped, and an empty word finds nothing.
TEST(ScriptScanner, FindsWholeWordsAtTopLevel) {
  const WordCase cases[] = {
      {"I = 1 TO 5", "TO", 6},
      {"I = 1 TO STEPS", "STEP", npos},
      {"I = PHOTO TO 5", "TO", 10},
      {"I = F(A TO B) TO 3", "TO", 14},
      {"I = \" TO \" TO 3", "TO", 11},
      {"I = A$TO TO 3", "TO", 9},
      {"I = A_TO TO 3", "TO", 9},
      {"I = A@TO TO 3", "TO", 9},
      {"TO", "TO", 0},
      {"X", "", npos},
  };
  for (const WordCase& c : cases) EXPECT_EQ(findWordAtTopLevel(fromUtf8(c.text), fromUtf8(c.word)), c.at) << c.text;
}

struct SplitCase {
  const char* text;
  char16_t separator;
  std::vector<std::string> parts;
};

// splitAtTopLevel cuts only at separators outside literals and nesting, keeping surrounding blanks
// and empty parts. "A;;" gives A and two empty parts, and empty text gives one empty part.
TEST(ScriptScanner, SplitsAtTopLevelKeepingBlanksAndEmptyParts) {
  const SplitCase cases[] = {
      {"A; B ;C", u';', {"A", " B ", "C"}},
      {"A;;", u';', {"A", "", ""}},
      {"", u';', {""}},
      {"PRINT \"a;b\"; F(1; 2)", u';', {"PRINT \"a;b\"", " F(1; 2)"}},
      {"A[1, 2], \"x, y\", (3, 4)", u',', {"A[1, 2]", " \"x, y\"", " (3, 4)"}},
      {"1, 2)", u',', {"1", " 2)"}},
      {"1), 2", u',', {"1)", " 2"}},  // a stray closer does not hide later commas
      {"\"a\"\", b\", c", u',', {"\"a\"\", b\"", " c"}},
  };
  for (const SplitCase& c : cases)
    EXPECT_EQ(utf8(splitAtTopLevel(fromUtf8(c.text), c.separator)), c.parts) << c.text;
}

// splitOutsideQuotes ignores parentheses, so F(1, 2) is split inside the call.
TEST(ScriptScanner, SplitsOutsideQuotesOnlyIgnoringNesting) {
  const SplitCase cases[] = {
      {"A, B", u',', {"A", " B"}},
      {"F(1, 2)", u',', {"F(1", " 2)"}},
      {"\"1, 2\", 3", u',', {"\"1, 2\"", " 3"}},
      {"", u',', {""}},
  };
  for (const SplitCase& c : cases)
    EXPECT_EQ(utf8(splitOutsideQuotes(fromUtf8(c.text), c.separator)), c.parts) << c.text;
}

struct ArgumentCase {
  const char* arguments;
  std::vector<std::string> parts;
};

// splitArguments splits at top-level commas and trims each part. Empty or blank-only text gives no
// parts at all, unlike splitAtTopLevel, but empty parts between or around commas are kept.
TEST(ScriptScanner, SplitsArgumentListsTrimmed) {
  const ArgumentCase cases[] = {
      {"", {}},
      {"   ", {}},
      {" a ", {"a"}},
      {"a, b ,c", {"a", "b", "c"}},
      {"a,", {"a", ""}},
      {",a", {"", "a"}},
      {"a,,b", {"a", "", "b"}},
      {"\"x, y\", 2", {"\"x, y\"", "2"}},
      {"\"say \"\"a, b\"\"\", 2", {"\"say \"\"a, b\"\"\"", "2"}},
      {"\"(\", \")\"", {"\"(\"", "\")\""}},
      {"F(1, 2), 3", {"F(1, 2)", "3"}},
      {"A[1, 2], B[F(3, 4)]", {"A[1, 2]", "B[F(3, 4)]"}},
      {"COPY(TRIM(\" a, b \"), 1), (2, 3)", {"COPY(TRIM(\" a, b \"), 1)", "(2, 3)"}},
      {"1), 2", {"1)", "2"}},
  };
  for (const ArgumentCase& c : cases)
    EXPECT_EQ(utf8(splitArguments(fromUtf8(c.arguments))), c.parts) << c.arguments;
}

// listed says an opening parenthesis was found; closed says its matching closer was found.
struct CallTextCase {
  const char* call;
  const char* name;
  const char* arguments;
  bool listed;
  bool closed;
};

// splitCallText cuts at the first parenthesis. The name is trimmed, while the arguments keep their
// blanks and run to the matching closer, or to the end of the text when it is missing.
TEST(ScriptScanner, CutsCallTextsAtTheFirstParenthesis) {
  const CallTextCase cases[] = {
      {"TRIM(\" a \")", "TRIM", "\" a \"", true, true},
      {"  GETID ( 1, 2 )  ", "GETID", " 1, 2 ", true, true},
      {"SLEEP()", "SLEEP", "", true, true},
      {"COPY(TRIM(A), 2)", "COPY", "TRIM(A), 2", true, true},
      {"COPY(A", "COPY", "A", true, false},
      {"COPY(", "COPY", "", true, false},
      {"COPY", "COPY", "", false, false},
      {"", "", "", false, false},
  };
  for (const CallTextCase& c : cases) {
    const Text call = fromUtf8(c.call);  // the parts view into it
    CallText parts = splitCallText(call);
    EXPECT_EQ(toUtf8(parts.name), c.name) << c.call;
    EXPECT_EQ(toUtf8(parts.arguments), c.arguments) << c.call;
    EXPECT_EQ(parts.listed, c.listed) << c.call;
    EXPECT_EQ(parts.closed, c.closed) << c.call;
  }
}

// RESULT counts only as a whole word outside literals. Part of a longer name, or a member after a
// period, does not count, but the word right after a closed literal does.
TEST(ScriptScanner, FindsWordUsesOutsideLiterals) {
  const UseCase cases[] = {
      {"RESULT = 1", true},
      {"X = RESULT+1", true},
      {"F(RESULT)", true},
      {"PRINT \"TOTAL RESULT IS \" + X", false},
      {"PRINT RESULT\"x\"", true},
      {"RESULTS = 1", false},
      {"MY_RESULT = 1", false},
      {"X = A.RESULT", false},
      {"\"\"RESULT", true},
      {"", false},
  };
  for (const UseCase& c : cases) EXPECT_EQ(usesWordOutsideQuotes(fromUtf8(c.text), u"RESULT"), c.uses) << c.text;
}

struct RewriteCase {
  const char* line;
  const char* rewritten;
  bool paired;
};

// bracketMemberAccess turns the parentheses of a call directly followed by a period into brackets,
// in place and across literals, so X = F(G(1).A) rewrites only the inner call. It returns false
// and leaves the line unchanged when the parentheses around a member access do not pair. Unpaired
// parentheses with no member access still return true.
TEST(ScriptScanner, BracketsCallsBeforeMemberAccess) {
  const RewriteCase cases[] = {
      {"X = F(1).NAME", "X = F[1].NAME", true},
      {"X = F(G(1), 2).A.B(3)", "X = F[G(1), 2].A.B(3)", true},
      {"X = F(1).A + G(2).B", "X = F[1].A + G[2].B", true},
      {"X = F(G(1).A)", "X = F(G[1].A)", true},
      {"PRINT \"F(1).A\"", "PRINT \"F(1).A\"", true},
      {"PRINT F(\")\").A", "PRINT F[\")\"].A", true},
      {"X = (1 + 2", "X = (1 + 2", true},   // no member access: left to the evaluator
      {"X = F(1)).A", "X = F(1)).A", false},
      {"X = (F(1).A", "X = (F(1).A", false},
      {"", "", true},
  };
  for (const RewriteCase& c : cases) {
    Text line = fromUtf8(c.line);
    EXPECT_EQ(bracketMemberAccess(line), c.paired) << c.line;
    EXPECT_EQ(toUtf8(line), c.rewritten) << c.line;
  }
}

struct PrefixCase {
  const char* name;
  const char* stripped;  // without one GLOBAL.
  bool scoped;           // THIS. or GLOBAL.
  bool self;             // THIS.
};

// withoutGlobalPrefix removes one leading GLOBAL. in any case. hasModuleScopePrefix is true for
// GLOBAL. or THIS., and hasThisPrefix only for THIS. A bare GLOBAL or THIS, or GLOBALX., counts
// for neither.
TEST(ScriptScanner, StripsOneGlobalPrefix) {
  const PrefixCase cases[] = {
      {"GLOBAL.TRIM", "TRIM", true, false},
      {"GLOBAL.GLOBAL.TRIM", "GLOBAL.TRIM", true, false},
      {"global.Trim", "Trim", true, false},
      {"GLOBAL.", "", true, false},
      {"GLOBAL", "GLOBAL", false, false},
      {"GLOBALX.TRIM", "GLOBALX.TRIM", false, false},
      {"M.GLOBAL.X", "M.GLOBAL.X", false, false},
      {"THIS.X", "THIS.X", true, true},
      {"this.X", "this.X", true, true},
      {"THIS", "THIS", false, false},
      {"THIS.GLOBAL.X", "THIS.GLOBAL.X", true, true},
      {"TRIM", "TRIM", false, false},
      {"", "", false, false},
  };
  for (const PrefixCase& c : cases) {
    EXPECT_EQ(toUtf8(withoutGlobalPrefix(fromUtf8(c.name))), c.stripped) << c.name;
    EXPECT_EQ(hasModuleScopePrefix(fromUtf8(c.name)), c.scoped) << c.name;
    EXPECT_EQ(hasThisPrefix(fromUtf8(c.name)), c.self) << c.name;
  }
}

struct MemberCase {
  const char* name;
  bool inModuleCode;
  const char* with;  // the WITH target's text; null when it is not a text
  bool member;
};

// The callback decides which names are modules, here only M. A name is a member when one top-level
// period follows a module name, and .X uses the WITH target text. THIS. and a single GLOBAL. count
// only in module code. Periods inside brackets, parentheses and literals are ignored.
TEST(ScriptScanner, TellsModuleMembersFromComMembers) {
  const MemberCase cases[] = {
      {"M.X", false, nullptr, true},
      {"M.X", true, nullptr, true},
      {"OBJ.X", false, nullptr, false},
      {"M.X.Y", false, nullptr, false},  // one period only
      {"X", true, nullptr, false},
      {".X", false, "M", true},
      {".X", false, "OBJ", false},
      {".X", false, nullptr, false},
      {"THIS.X", true, nullptr, true},
      {"THIS.X", false, nullptr, false},
      {"GLOBAL.X", true, nullptr, true},
      {"GLOBAL.X", false, nullptr, false},
      {"GLOBAL.GLOBAL.X", true, nullptr, false},
      // Periods inside brackets, parentheses and literals do not count.
      {"M.A[\"x.y\"]", false, nullptr, true},
      {"M.A[1.5]", false, nullptr, true},
      {"OBJ.ITEM(\"a.b\")", false, nullptr, false},
  };
  for (const MemberCase& c : cases) {
    // with owns the target text so that the view passed by pointer stays valid during the call.
    Text with = c.with ? fromUtf8(c.with) : Text();
    TextView withView = with;
    bool member = namesModuleMember(fromUtf8(c.name), c.inModuleCode, c.with ? &withView : nullptr,
                                    [](TextView m) { return m == u"M"; });
    EXPECT_EQ(member, c.member) << c.name << (c.inModuleCode ? " in module code" : "");
  }
}

}  // namespace
}  // namespace vorn
