// DEF_DLL records and the check of their parameter types.
#include <gtest/gtest.h>

#include "compiler/dll_declaration.h"
#include "declarations_support.h"

namespace vorn::compiler::test {
namespace {

// Four DEF_DLL lines, one of them inside module M, give four names in declaration order. The
// module one is qualified as "M.Beep". The stored declaration drops the DEF_DLL keyword, and
// "long[ ]" is kept as "long[]". The lookup of "GETTICK" shows that names match regardless of
// case.
TEST(DeclarationDll, RecordsNameAndDeclaration) {
  DeclarationFixture f;
  CompileResult r = f.compile(mainBody({u"DEF_DLL MessageBoxW(hwnd, wstring, wstring, uint):int:user32.dll",
                                        u"DEF_DLL GetTick():dword:kernel32",
                                        u"DEF_DLL Fill(var long[ ], {long, long}):void:x.dll"},
                                       {u"MODULE M 1", u"DEF_DLL Beep(dword,dword):bool:kernel32", u"ENDMODULE"}));
  // The streamed message is built only when the assertion fails, which is exactly when the marker
  // exists, so dereferencing it there is valid.
  ASSERT_FALSE(firstMarker(r.program, Language::English)) << narrow(firstMarker(r.program, Language::English)->message);
  NameTable& names = f.globals.dllFunctionNames();
  ASSERT_EQ(names.size(), 4);
  EXPECT_EQ(names.nameAt(0), u"MessageBoxW");
  EXPECT_EQ(f.globals.dllDeclarations()[0], u"MessageBoxW(hwnd, wstring, wstring, uint):int:user32.dll");
  EXPECT_GE(names.find(u"GETTICK"), 0);
  EXPECT_EQ(f.globals.dllDeclarations()[2], u"Fill(var long[], {long, long}):void:x.dll");
  EXPECT_EQ(names.nameAt(3), u"M.Beep");
  EXPECT_EQ(f.globals.dllDeclarations()[3], u"M.Beep(dword,dword):bool:kernel32");
  // The statement stays for the run, which registers it again.
  EXPECT_NE(r.program.statements[1], u"");
}

// When the third argument is false, an existing declaration with the same name is kept. When it is
// true, that declaration is replaced. In both cases the name table keeps one entry.
TEST(DeclarationDll, RunningAgainReplacesAChangedDeclaration) {
  GlobalStore globals;
  registerDllFunction(globals, u"F(long):int:a.dll", false);
  registerDllFunction(globals, u"F(dword):int:a.dll", false);
  EXPECT_EQ(globals.dllDeclarations()[0], u"F(long):int:a.dll");
  registerDllFunction(globals, u"F(dword):int:a.dll", true);
  EXPECT_EQ(globals.dllDeclarations()[0], u"F(dword):int:a.dll");
  EXPECT_EQ(globals.dllFunctionNames().size(), 1);
}

// checkDllParameterTypes gives back an optional message, and value_or(Text()) turns "no error"
// into an empty string so it can be compared. A braced group is checked item by item, which is why
// the unknown "x" inside braces is named. A declaration without parentheses ("F") passes.
TEST(DeclarationDll, TypeChecks) {
  struct Case { const char16_t* declaration; const char16_t* english; const char16_t* japanese; } cases[] = {
      {u"F(long, dword, pchar, var string, double, extended):int:a", u"", u""},
      {u"F(int, bool, float, word, uint, hwnd, hmenu, byte, boolean, char, wchar, longlong, wstring, pwchar, "
       u"variant, safearray, pbyte):int:a", u"", u""},
      {u"F(long[], dword[], var double[]):a.dll", u"", u""},
      {u"F(lng):int:a", u"DEF_DLL:SyntaxError:lng", u"DEF_DLLの定義に間違いがあります:lng"},
      {u"F(long, {long, x}):int:a", u"DEF_DLL:SyntaxError:x", u"DEF_DLLの定義に間違いがあります:x"},
      {u"F(string[]):int:a", u"string[] cannot specify the array", u"string[] は配列指定できません"},
      {u"F(var variant[]):int:a", u"var variant[] cannot specify the array", u"var variant[] は配列指定できません"},
      {u"F():int:a", u"", u""},
      {u"F", u"", u""},
  };
  for (const Case& c : cases) {
    auto english = checkDllParameterTypes(c.declaration, Language::English);
    EXPECT_EQ(narrow(english.value_or(Text())), narrow(c.english)) << narrow(c.declaration);
    auto japanese = checkDllParameterTypes(c.declaration, Language::Japanese);
    EXPECT_EQ(narrow(japanese.value_or(Text())), narrow(c.japanese)) << narrow(c.declaration);
  }
  DeclarationFixture f;
  // The same type check runs during a compile and reports the same English message.
  EXPECT_EQ(narrow(f.firstError(mainBody({u"DEF_DLL F(lng):int:a.dll"}))), "DEF_DLL:SyntaxError:lng");
}

// Types that may not be arrays are checked apart from those that may. An unknown type name gets
// code 0.
TEST(DeclarationDll, TypesThatCannotBeArrays) {
  const char16_t* noArray[] = {u"STRING", u"PCHAR", u"PBYTE", u"CHAR", u"WCHAR", u"WSTRING", u"PWCHAR",
                               u"VOID", u"VARIANT", u"SAFEARRAY"};
  for (const char16_t* type : noArray) EXPECT_FALSE(dllTypeTakesArray(dllTypeCode(type))) << narrow(type);
  const char16_t* arrays[] = {u"INT", u"LONG", u"FLOAT", u"DOUBLE", u"WORD", u"DWORD", u"BYTE", u"LONGLONG",
                              u"EXTENDED"};
  for (const char16_t* type : arrays) EXPECT_TRUE(dllTypeTakesArray(dllTypeCode(type))) << narrow(type);
  EXPECT_EQ(dllTypeCode(u"nonsense"), 0);
}

}  // namespace
}  // namespace vorn::compiler::test
