// Parts of DIM, HASHTBL, BREAK/CONTINUE, DEF_DLL and `X = THREAD F()` read
// once by the compiler, so the run never cuts their text.
#include <gtest/gtest.h>

#include "compiler_test_support.h"

namespace vorn::compiler::test {
namespace {

// Returns the parts of the expected alternative at one statement. On a mismatch it records a
// failure and returns a shared default value, so the caller's loop keeps running.
template <typename Parts>
const Parts& partsOf(const CompileResult& result, size_t index, const char16_t* statement) {
  const auto* parts = std::get_if<Parts>(&result.program.parts.at(index));
  if (!parts) ADD_FAILURE() << narrow(statement) << ": no parts of the expected kind";
  static const Parts none{};
  return parts ? *parts : none;
}

// One DIM item written as: NAME, '!' for unreadable, bounds in [] joined by
// '|', then "=" and the value(s) joined by '|'.
std::string describe(const DimItem& item) {
  // An unreadable item prints as '!' alone; an array with values prints values, not value.
  if (!item.readable) return "!";
  std::string out = narrow(item.name);
  if (item.array) {
    out += "[";
    for (size_t i = 0; i < item.bounds.size(); ++i) out += (i ? "|" : "") + narrow(item.bounds[i]);
    out += "]";
  }
  if (!item.hasValues) return out;
  out += "=";
  if (!item.array) return out + narrow(item.value);
  for (size_t i = 0; i < item.values.size(); ++i) out += (i ? "|" : "") + narrow(item.values[i]);
  return out;
}

// Each case is one DIM line at statement 1, compared item by item through describe. Commas inside
// brackets, parentheses or quotes do not split items, and bounds are trimmed. An empty item is
// dropped, and an item after an unreadable one is still read. An array with values takes the rest
// of the line and keeps empty values; with X = 1, A[2] the whole rest becomes X's value.
TEST(CompilerStatementParts, DimItems) {
  struct Case {
    const char16_t* statement;
    std::vector<std::string> items;
  } cases[] = {
      {u"DIM A", {"A"}},
      {u"DIM A, B , C", {"A", "B", "C"}},
      {u"DIM A[3]", {"A[3]"}},
      {u"DIM A[ N + 1 ][2], B", {"A[N + 1|2]", "B"}},
      {u"DIM A[2, 3]", {"A[2|3]"}},
      {u"DIM X = 5, Y = \"a,b\"", {"X=5", "Y=\"a,b\""}},
      {u"DIM X = F(1, 2), Y", {"X=F(1, 2)", "Y"}},
      // An array with values takes the rest whole: its commas part values.
      {u"DIM A[] = 1, , \"x,y\" , 4", {"A[]=1||\"x,y\"|4"}},
      {u"DIM A[2] = 1, 2", {"A[2]=1|2"}},
      {u"DIM A[][2] = 1, 2, 3", {"A[|2]=1|2|3"}},
      {u"DIM X = 1, A[2]", {"X=1, A[2]"}},
      {u"DIM S = \"[\"", {"S=\"[\""}},
      {u"DIM A[1]], B", {"!", "B"}},
      {u"DIM A[2, B", {"A[2, B[]"}},  // no closing bracket: a name, declared as written
      {u"DIM A[1], [2], C", {"A[1]", "!", "C"}},
      {u"DIM A, , B", {"A", "B"}},
      {u"DIM X =", {"X="}},
  };
  // With no closing bracket, the item's name keeps the whole unclosed text and the item is marked
  // as an array with no bounds printed.
  for (const auto& c : cases) {
    CompileResult result = compile(mainFile({c.statement}));
    ASSERT_FALSE(result.error) << narrow(c.statement);
    ASSERT_EQ(result.program.kinds.at(1), StatementKind::Dim) << narrow(c.statement);
    std::vector<std::string> items;
    for (const DimItem& item : partsOf<DimParts>(result, 1, c.statement).items) items.push_back(describe(item));
    EXPECT_EQ(items, c.items) << narrow(c.statement);
  }
}

// The options of a HASHTBL item keep their whole text, OR included. Commas inside parentheses stay
// in the options, empty items are dropped, and a bare '=' gives empty options.
TEST(CompilerStatementParts, HashTableItems) {
  struct Case {
    const char16_t* statement;
    std::vector<std::string> items;  // NAME or NAME=OPTIONS
  } cases[] = {
      {u"HASHTBL H", {"H"}},
      {u"HASHTBL H, G", {"H", "G"}},
      {u"HASHTBL H = HASH_CASECARE, G = HASH_SORT OR HASH_CASECARE", {"H=HASH_CASECARE", "G=HASH_SORT OR HASH_CASECARE"}},
      {u"HASHTBL H = F(1, 2) , , G", {"H=F(1, 2)", "G"}},
      {u"HASHTBL H =", {"H="}},
  };
  for (const auto& c : cases) {
    CompileResult result = compile(mainFile({c.statement}));
    ASSERT_EQ(result.program.kinds.at(1), StatementKind::HashTbl) << narrow(c.statement);
    std::vector<std::string> items;
    for (const HashTableItem& item : partsOf<HashTableParts>(result, 1, c.statement).items)
      items.push_back(narrow(item.name) + (item.hasOptions ? "=" + narrow(item.options) : ""));
    EXPECT_EQ(items, c.items) << narrow(c.statement);
  }
}

// Each BREAK or CONTINUE sits inside WHILE TRUE, so it is statement 2. No argument gives count 1
// and empty written text. A signed whole number up to 999999999, zero or negative, is readable;
// 1000000000, a name, a fraction or a lone sign is not. written keeps the argument as given either
// way.
TEST(CompilerStatementParts, LoopLeaveCounts) {
  struct Case {
    const char16_t* statement;
    bool readable;
    int64_t count;
    const char16_t* written;
  } cases[] = {
      {u"BREAK", true, 1, u""},
      {u"BREAK 2", true, 2, u"2"},
      {u"CONTINUE 3", true, 3, u"3"},
      {u"BREAK +2", true, 2, u"+2"},
      {u"BREAK -1", true, -1, u"-1"},
      {u"BREAK 0", true, 0, u"0"},
      {u"BREAK 999999999", true, 999999999, u"999999999"},
      {u"BREAK 1000000000", false, 1, u"1000000000"},
      {u"CONTINUE X", false, 1, u"X"},
      {u"BREAK 1.5", false, 1, u"1.5"},
      {u"BREAK -", false, 1, u"-"},
  };
  for (const auto& c : cases) {
    CompileResult result = compile(mainFile({u"WHILE TRUE", c.statement, u"WEND"}));
    const auto& parts = partsOf<LoopLeaveParts>(result, 2, c.statement);
    EXPECT_EQ(parts.readable, c.readable) << narrow(c.statement);
    // The count is compared only when the argument is readable.
    if (c.readable) EXPECT_EQ(parts.count, c.count) << narrow(c.statement);
    EXPECT_EQ(parts.written, c.written) << narrow(c.statement);
  }
}

// The declaration is the text after DEF_DLL with the spaces inside an empty [] removed and other
// spacing kept. The name is the text before '('.
TEST(CompilerStatementParts, DllDeclarations) {
  struct Case {
    const char16_t* statement;
    const char16_t* declaration;
    const char16_t* name;
  } cases[] = {
      {u"DEF_DLL MessageBoxW(hwnd, wstring, wstring, uint): int: user32",
       u"MessageBoxW(hwnd, wstring, wstring, uint): int: user32", u"MessageBoxW"},
      {u"DEF_DLL Fill(var long[  ], int):bool:probe.dll", u"Fill(var long[], int):bool:probe.dll", u"Fill"},
      {u"DEF_DLL GetTickCount():dword:kernel32", u"GetTickCount():dword:kernel32", u"GetTickCount"},
  };
  for (const auto& c : cases) {
    CompileResult result = compile(mainFile({c.statement}));
    ASSERT_EQ(result.program.kinds.at(1), StatementKind::DefDll) << narrow(c.statement);
    const auto& parts = partsOf<DllParts>(result, 1, c.statement);
    EXPECT_EQ(narrow(parts.declaration), narrow(c.declaration));
    EXPECT_EQ(narrow(parts.name), narrow(c.name));
  }
}

// threadCall is the call text after a THREAD keyword on the right of an assignment, indexed
// targets included. A word that only starts with THREAD, THREAD inside a string, or THREAD with
// nothing after it gives empty text.
TEST(CompilerStatementParts, ThreadCallOfAnAssignment) {
  struct Case {
    const char16_t* statement;
    const char16_t* call;  // empty: no thread start
  } cases[] = {
      {u"X = THREAD F(1, 2)", u"F(1, 2)"},
      {u"X[1] = THREAD M.F()", u"M.F()"},
      {u"X = THREADS(1)", u""},
      {u"X = \"THREAD F()\"", u""},
      {u"X = THREAD", u""},
  };
  for (const auto& c : cases) {
    CompileResult result = compile(mainFile({c.statement}));
    EXPECT_EQ(narrow(partsOf<AssignmentParts>(result, 1, c.statement).threadCall), narrow(c.call))
        << narrow(c.statement);
  }
}

}  // namespace
}  // namespace vorn::compiler::test
