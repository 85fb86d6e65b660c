// DLL calls through the call entry point: system functions and the
// project's dll_probe.dll (built next to this test), every passing form,
// both calling conventions, and the failures a script can cause.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "builtins/dll/dll_call.h"
#include "language_guard.h"
#include "values/convert.h"

namespace vorn::dll {
namespace {

// Variables by name, arrays by name: what the engine would give.
class FakeHost : public DllCallHost {
 public:
  // Script variables by name; call() looks every argument's text up here first.
  std::map<Text, Value> variables;
  std::map<Text, std::vector<Value>> arrays;
  // Returned as the script folder, where bare DLL names are searched.
  Text folder;
  // Records the last message passed to showStructureTooLarge.
  Text shown;

  // Refuses a name that does not start with a letter or underscore. A literal's text such as "0"
  // or "\"\"" can therefore never be written back.
  Status assign(TextView text, const Value& value) override {
    if (text.empty() || !(std::isalpha(text[0]) || text[0] == u'_')) return Status::failure(u"not a variable");
    variables[Text(text)] = value;
    return Status::ok();
  }
  // Copies the named array's elements out. An unknown name fails with "no array", the message the
  // last bad-input case expects.
  Status arrayElements(TextView text, std::vector<Value>& elements) override {
    auto found = arrays.find(Text(text));
    if (found == arrays.end()) return Status::failure(u"no array");
    elements = found->second;
    return Status::ok();
  }
  // Creates the array or replaces all its elements.
  Status storeArrayElements(TextView text, std::span<const Value> elements) override {
    arrays[Text(text)].assign(elements.begin(), elements.end());
    return Status::ok();
  }
  Text scriptFolder() override { return folder; }
  void showStructureTooLarge(TextView message) override { shown = Text(message); }
};

// Folder of the test executable without a trailing separator; either slash ends the folder part.
Text exeFolder() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  Text text(reinterpret_cast<char16_t*>(path), n);
  return text.substr(0, text.find_last_of(u"\\/"));
}

// One script argument: the text as written and its evaluated value.
struct Argument {
  Text text;
  Value value;
};

// Literals carry the text "0" or "\"\"", which matches no host variable, so their own value is
// used.
Argument arg(int n) { return {u"0", Value::number(n)}; }
Argument arg(double n) { return {u"0", Value::number(n)}; }
Argument arg(const char16_t* s) { return {u"\"\"", Value::text(s)}; }
// A variable argument carries only its name; call() fills in its current value from the host.
Argument var(const char16_t* name) { return {name, Value()}; }

class DllCall : public ::testing::Test {
 protected:
  FakeHost host;
  void SetUp() override { host.folder = exeFolder(); }
  void TearDown() override { endDllRun(); }

  // Calls with the arguments; a VAR argument's value is taken from the
  // host's variables.
  Status call(const char16_t* declaration, std::vector<Argument> args, Value& result) {
    std::vector<Text> texts;
    std::vector<Value> values;
    for (auto& a : args) {
      texts.push_back(a.text);
      auto found = host.variables.find(a.text);
      values.push_back(found != host.variables.end() ? found->second : a.value);
    }
    return callDllFunction(declaration, texts, values, host, result);
  }
  // On a failed conversion these helpers fail the test and return 0 or empty text.
  double number(const Value& v) {
    double d = 0;
    EXPECT_TRUE(toNumber(v, d));
    return d;
  }
  Text text(const Value& v) {
    Text t;
    EXPECT_TRUE(toText(v, t));
    return t;
  }
};

// Declarations take the form name(parameters):return:library; the library may be named with or
// without ".dll". Each case passes numbers as literal arguments.
TEST_F(DllCall, NumbersBothConventions) {
  struct Case {
    const char16_t* declaration;
    std::vector<double> args;
    double expected;
  } cases[] = {
      {u"add_int(long,long):long:dll_probe", {2, -5}, -3},
      {u"add_int_c(int,int):int:dll_probe.dll", {40, 2}, 42},
      {u"sum_ten(long,long,long,long,long,long,long,long,long,long):long:dll_probe",
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 2}, 65},
      {u"half_double(double):double:dll_probe", {5}, 2.5},
      {u"mix_c(float,double,extended,long):double:dll_probe", {0.5, 0.25, 2, 10}, 12.75},
      {u"twice_float(float):float:dll_probe", {1.25}, 2.5},
      {u"extended_third(extended):extended:dll_probe", {9}, 3},
      {u"add_longlong(longlong,longlong):longlong:dll_probe", {4294967296.0, 5}, 4294967301.0},
      {u"add_longlong_c(longlong,longlong):longlong:dll_probe", {-1, -4294967296.0}, -4294967297.0},
      {u"all_ones():dword:dll_probe", {}, 4294967295.0},
      {u"minus_one():long:dll_probe", {}, -1},
      {u"word_echo(word):word:dll_probe", {65535}, 65535},
      {u"word_echo(word):word:dll_probe", {-1}, 65535},
      {u"byte_echo_c(byte):byte:dll_probe", {200}, 200},
      {u"GetSystemMetrics(int):int:user32", {SM_CXSCREEN}, double(GetSystemMetrics(SM_CXSCREEN))},
  };
  // add_longlong shows 64-bit values beyond 32 bits: 4294967296 + 5 = 4294967301. word_echo with
  // -1 gives 65535, so values wrap to the parameter's width. GetSystemMetrics is checked against a
  // direct call.
  for (const Case& c : cases) {
    std::vector<Argument> args;
    for (double a : c.args) args.push_back(arg(a));
    Value result;
    Status s = call(c.declaration, args, result);
    ASSERT_TRUE(s.isOk()) << toUtf8(c.declaration) << ": " << toUtf8(s.message());
    EXPECT_EQ(number(result), c.expected) << toUtf8(c.declaration);
  }
}

TEST_F(DllCall, CharactersAndStrings) {
  struct Case {
    const char16_t* declaration;
    std::vector<Argument> args;
    const char16_t* expected;
  } cases[] = {
      {u"char_next(char):char:dll_probe", {arg(u"ab")}, u"b"},
      {u"wchar_next(wchar):wchar:dll_probe", {arg(u"\u3041")}, u"\u3042"},
      {u"ansi_hello():string:dll_probe", {}, u"hello"},
      {u"wide_hello():wstring:dll_probe", {}, u"h\u00e9llo"},
      {u"null_text():pchar:dll_probe", {}, u""},
      {u"ansi_length(string):long:dll_probe", {arg(u"four")}, u"4"},
      {u"ansi_length(pchar):long:dll_probe", {{u"NULL", Value::text(u"x")}}, u"-1"},
      {u"ansi_length(pbyte):long:dll_probe", {{u"v", Value::null()}}, u"-1"},
      {u"wide_length(wstring):long:dll_probe", {arg(u"\u3042\u3044")}, u"2"},
      {u"wide_length(pwchar):long:dll_probe", {{u"null", Value::text(u"x")}}, u"-1"},
      {u"lstrlenW(wstring):int:kernel32", {arg(u"vorn")}, u"4"},
      // A missing export of a string function gives NULL, not an error.
      {u"no_such_export():wstring:dll_probe", {}, u""},
  };
  // A text of "NULL" or "null" passes a null pointer whatever the value, and so does a null value;
  // ansi_length and wide_length report -1 for it.
  for (const Case& c : cases) {
    Value result;
    Status s = call(c.declaration, c.args, result);
    ASSERT_TRUE(s.isOk()) << toUtf8(c.declaration) << ": " << toUtf8(s.message());
    // The missing-export case is picked out by its name and must give a null value rather than
    // text.
    if (Text(c.declaration).starts_with(u"no_such")) {
      EXPECT_TRUE(result.isNull());
      continue;
    }
    EXPECT_EQ(text(result), c.expected) << toUtf8(c.declaration);
  }
}

// With no return type the result becomes empty, replacing the 1 it held.
TEST_F(DllCall, VoidGivesNoValue) {
  Value result = Value::number(1);
  ASSERT_TRUE(call(u"nothing():dll_probe", {}, result).isOk());
  EXPECT_TRUE(result.isEmpty());
}

TEST_F(DllCall, ByReferenceValuesAreWrittenBack) {
  host.variables = {{u"I", Value::number(20)}, {u"D", Value::number(1.5)}, {u"W", Value::number(1)},
                    {u"Q", Value::number(4294967296.0)}, {u"F", Value::number(0)}, {u"B", Value::number(0)},
                    {u"U", Value::number(0)}};
  Value result;
  ASSERT_TRUE(call(u"write_long(var long):dll_probe", {var(u"I")}, result).isOk());
  EXPECT_EQ(number(host.variables[u"I"]), 41);
  ASSERT_TRUE(call(u"write_all(var int, var double, var word, var longlong, var float, var byte, var dword):dll_probe",
                   {var(u"I"), var(u"D"), var(u"W"), var(u"Q"), var(u"F"), var(u"B"), var(u"U")}, result)
                  .isOk());
  // Write-backs keep each type's width: W comes back as 65535 and U as 4294967294 as unsigned
  // values.
  struct { const char16_t* name; double expected; } expected[] = {
      {u"I", -7}, {u"D", 6}, {u"W", 65535}, {u"Q", 4294967297.0}, {u"F", 0.5}, {u"B", 200}, {u"U", 4294967294.0}};
  for (auto& e : expected) EXPECT_EQ(number(host.variables[e.name]), e.expected) << toUtf8(e.name);

  // "NULL" passes a null pointer and leaves nothing to write back.
  struct { Argument argument; double isNull; } nulls[] = {
      {{u"NULL", Value()}, 1}, {{u"I", Value::null()}, 1}, {{u"I", Value::number(3)}, 0}};
  for (auto& c : nulls) {
    host.variables.erase(u"I");
    ASSERT_TRUE(call(u"is_null(var long):long:dll_probe", {c.argument}, result).isOk());
    EXPECT_EQ(number(result), c.isNull) << toUtf8(c.argument.text);
  }
}

// The written text is cut at the NUL: ten dots come back as "xyz", not as ten characters.
TEST_F(DllCall, StringsByReferenceHoldTheTextUpToTheNul) {
  host.variables = {{u"S", Value::text(u"..........")}, {u"T", Value::text(u"....")}};
  Value result;
  ASSERT_TRUE(call(u"fill_ansi(var string):dll_probe", {var(u"S")}, result).isOk());
  EXPECT_EQ(text(host.variables[u"S"]), u"xyz");
  ASSERT_TRUE(call(u"fill_wide(var pwchar):dll_probe", {var(u"T")}, result).isOk());
  EXPECT_EQ(text(host.variables[u"T"]), u"\u3042b");

  // An empty variable as the buffer of a function that writes 600
  // characters: the copy is large enough, and the text comes back whole.
  host.variables[u"E"] = Value::text(u"");
  ASSERT_TRUE(call(u"fill_long(var wstring):dll_probe", {var(u"E")}, result).isOk());
  EXPECT_EQ(text(host.variables[u"E"]).size(), 600u);

  host.variables[u"N"] = Value::text(u"                ");
  host.variables[u"SIZE"] = Value::number(16);
  // N offers 16 characters and SIZE says so. Both the name and the updated size must match a
  // direct call.
  ASSERT_TRUE(call(u"GetComputerNameW(var wstring, var dword):bool:kernel32", {var(u"N"), var(u"SIZE")}, result).isOk());
  wchar_t name[64];
  DWORD size = 64;
  ASSERT_TRUE(GetComputerNameW(name, &size));
  EXPECT_EQ(text(host.variables[u"N"]), Text(reinterpret_cast<char16_t*>(name), size));
  EXPECT_EQ(number(host.variables[u"SIZE"]), size);
}

TEST_F(DllCall, WindowTextIntoABuffer) {
  // A top-level STATIC window with a known caption; its handle goes to the call as a number.
  HWND window = CreateWindowW(L"STATIC", L"probe caption", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  host.variables[u"BUF"] = Value::text(Text(40, u' '));
  Value result;
  Status s = call(u"GetWindowTextW(hwnd, var wstring, int):int:user32",
                  {arg(double(reinterpret_cast<uintptr_t>(window))), var(u"BUF"), arg(40)}, result);
  // The window is destroyed before the status is checked, so a failed call does not leave it
  // behind.
  DestroyWindow(window);
  ASSERT_TRUE(s.isOk()) << toUtf8(s.message());
  // 13 is the length of "probe caption".
  EXPECT_EQ(number(result), 13);
  EXPECT_EQ(text(host.variables[u"BUF"]), u"probe caption");
}

// Variants work both ways. A long 21 comes back as a variant 42, and script values map to VT
// codes, with -1 for a null pointer from "NULL" or a null value.
TEST_F(DllCall, VariantsBothWays) {
  Value result;
  ASSERT_TRUE(call(u"variant_twice(long):variant:dll_probe", {arg(21)}, result).isOk());
  EXPECT_EQ(number(result), 42);
  struct { Argument argument; double vt; } types[] = {
      {arg(1.5), VT_R8}, {arg(u"x"), VT_BSTR}, {{u"T", Value::boolean(true)}, VT_BOOL},
      {{u"E", Value()}, VT_EMPTY}, {{u"NULL", Value::number(1)}, -1}, {{u"N", Value::null()}, -1}};
  for (auto& c : types) {
    ASSERT_TRUE(call(u"variant_type(variant):long:dll_probe", {c.argument}, result).isOk());
    EXPECT_EQ(number(result), c.vt) << toUtf8(c.argument.text);
  }
  // An integer 4 passed by reference comes back as the double 4.5, so the variable's type changes
  // too.
  host.variables[u"V"] = Value::integer(4);
  ASSERT_TRUE(call(u"variant_to_double(var variant):dll_probe", {var(u"V")}, result).isOk());
  EXPECT_TRUE(host.variables[u"V"].isDouble());
  EXPECT_EQ(number(host.variables[u"V"]), 4.5);
  // The system's own conversion, writing a text into the first VARIANT.
  host.variables[u"OUT"] = Value();
  // Arguments: destination by reference, source 42, flags 0, target type VT_BSTR. Result 0 is S_OK
  // and OUT holds "42".
  ASSERT_TRUE(call(u"VariantChangeType(var variant, variant, word, word):long:oleaut32",
                   {var(u"OUT"), arg(42), arg(0), arg(int(VT_BSTR))}, result).isOk());
  EXPECT_EQ(number(result), 0);
  EXPECT_EQ(text(host.variables[u"OUT"]), u"42");
}

// Array elements are copied in and then back out. A is written back even without "var", and the
// text "1.25" in D is converted, so 0.5 + 1.25 = 1.75.
TEST_F(DllCall, ArraysAreCopiedBothWays) {
  host.arrays[u"A"] = {Value::number(1), Value::number(2), Value::number(3)};
  host.arrays[u"D"] = {Value::number(0.5), Value::text(u"1.25")};
  host.arrays[u"B"] = {Value::number(3), Value::number(15)};
  Value result;
  ASSERT_TRUE(call(u"times_ten(long[], long):dll_probe", {var(u"A"), arg(3)}, result).isOk());
  std::vector<double> got;
  for (auto& v : host.arrays[u"A"]) got.push_back(number(v));
  EXPECT_EQ(got, (std::vector<double>{10, 20, 30}));
  ASSERT_TRUE(call(u"sum_doubles_c(double[], long):double:dll_probe", {var(u"D"), arg(2)}, result).isOk());
  EXPECT_EQ(number(result), 1.75);
  ASSERT_TRUE(call(u"square_bytes(var byte[], long):dll_probe", {var(u"B"), arg(2)}, result).isOk());
  // 15 squared is 225, written back into B's second element.
  EXPECT_EQ(number(host.arrays[u"B"][1]), 225);
}

// Each member of a {...} structure takes its own script argument, in member order. Members given
// by variables receive the values the callee left there.
TEST_F(DllCall, StructuresFollowTheirLayout) {
  host.variables = {{u"X", Value::number(0)}, {u"Y", Value::number(0)}};
  Value result;
  // A point filled by the system comes back into both members.
  ASSERT_TRUE(call(u"GetCursorPos({long,long}):bool:user32", {var(u"X"), var(u"Y")}, result).isOk());
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(number(host.variables[u"X"]), p.x);
  EXPECT_EQ(number(host.variables[u"Y"]), p.y);

  host.variables = {{u"L", Value::number(-1)}, {u"T", Value::number(-1)}, {u"R", Value::number(-1)},
                    {u"BT", Value::number(-1)}};
  // RECT's four members map to L, T, R and BT; only right and bottom are compared.
  ASSERT_TRUE(call(u"SystemParametersInfoW(uint, uint, {long,long,long,long}, uint):bool:user32",
                   {arg(SPI_GETWORKAREA), arg(0), var(u"L"), var(u"T"), var(u"R"), var(u"BT"), arg(0)}, result)
                  .isOk());
  RECT area;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  EXPECT_EQ(number(host.variables[u"R"]), area.right);
  EXPECT_EQ(number(host.variables[u"BT"]), area.bottom);

  // BYTE, WORD, DOUBLE: natural offsets 0, 2, 8; packed 0, 1, 3.
  host.variables = {{u"B", Value::number(21)}, {u"W", Value::number(0)}, {u"D", Value::number(0)}};
  ASSERT_TRUE(call(u"natural_fill({byte, word, double}):long:dll_probe", {var(u"B"), var(u"W"), var(u"D")}, result)
                  .isOk());
  EXPECT_EQ(number(host.variables[u"W"]), 42);
  EXPECT_EQ(number(host.variables[u"D"]), 42.5);
  // The PACK suffix selects the packed offsets, so the same three variables are filled through a
  // different layout.
  ASSERT_TRUE(call(u"packed_fill({byte, word, double}):dll_probe PACK", {var(u"B"), var(u"W"), var(u"D")}, result)
                  .isOk());
  EXPECT_EQ(number(host.variables[u"W"]), 1021);
  EXPECT_EQ(number(host.variables[u"D"]), 1021.25);

  // Literal members are passed and not written back.
  ASSERT_TRUE(call(u"inline_sum({string, long}):long:dll_probe", {arg(u"abc"), arg(1000)}, result).isOk());
  EXPECT_EQ(number(result), 'a' + 'b' + 'c' + 1000);
  ASSERT_TRUE(call(u"pointer_member({var string, long}):long:dll_probe", {arg(u"abcd"), arg(7)}, result).isOk());
  EXPECT_EQ(number(result), 407);
  // 'a' + 'b' + 5 = 200.
  ASSERT_TRUE(call(u"wide_inline({wstring, word}):long:dll_probe", {arg(u"ab"), arg(5)}, result).isOk());
  EXPECT_EQ(number(result), 'a' + 'b' + 5);

  host.variables = {{u"X", Value::number(1)}, {u"Y", Value::number(2)}};
  // A nested structure flattens in order: 10, then X and Y as the inner pair. X comes back 2 and Y
  // 11.
  ASSERT_TRUE(call(u"nested_swap({long, {long, long}}):dll_probe", {arg(10), var(u"X"), var(u"Y")}, result).isOk());
  EXPECT_EQ(number(host.variables[u"X"]), 2);
  EXPECT_EQ(number(host.variables[u"Y"]), 11);
}

// Every faulting probe call ends in the same script error. English messages are pinned so the text
// can be compared.
TEST_F(DllCall, FaultsBecomeScriptErrors) {
  LanguageGuard english(Language::English);
  struct Case { const char16_t* declaration; std::vector<Argument> args; } cases[] = {
      {u"fault_write(long):long:dll_probe", {arg(0)}},
      {u"fault_read_c():long:dll_probe", {}},
      {u"bad_text():string:dll_probe", {}},
      {u"recurse_forever(long):long:dll_probe", {arg(0)}},
  };
  // Twice each: the process and its exception chain survive every fault.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      Value result;
      Status s = call(c.declaration, c.args, result);
      EXPECT_EQ(s.message(), u"DLL:Does not fit the type of the argument") << toUtf8(c.declaration);
    }
  }
  Value result;
  // An ordinary call still works after all the faults.
  ASSERT_TRUE(call(u"add_int(long,long):long:dll_probe", {arg(1), arg(2)}, result).isOk());
  EXPECT_EQ(number(result), 3);
}

TEST_F(DllCall, AFaultOnAScriptThreadIsCaughtThere) {
  LanguageGuard english(Language::English);
  Text fault, sum;
  // The fault happens on a separate thread with its own host and must be caught there. The lists
  // are then reused with a second argument, so add_int(0, 5) must still give "5".
  std::thread worker([&] {
    FakeHost own;
    Value result;
    std::vector<Text> texts{u"0"};
    std::vector<Value> values{Value::number(0)};
    fault = callDllFunction(u"fault_write(long):long:dll_probe", texts, values, own, result).message();
    texts.push_back(u"0");
    values.push_back(Value::number(5));
    Status s = callDllFunction(u"add_int(long,long):long:dll_probe", texts, values, own, result);
    sum = s.isOk() ? text(result) : s.message();
  });
  worker.join();
  EXPECT_EQ(fault, u"DLL:Does not fit the type of the argument");
  EXPECT_EQ(sum, u"5");
}

TEST_F(DllCall, ACalleeThatPopsTooMuchLeavesTheCallerIntact) {
  Value result;
  // Called three times in a row, so a damaged caller stack would show up on a later call.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(call(u"over_pop():long:dll_probe", {}, result).isOk());
    EXPECT_EQ(number(result), 42);
  }
}

// Each bad input gives its message in both languages. Library and export names and the SyntaxError
// codes read the same in both.
TEST_F(DllCall, BadInputGivesClearErrors) {
  struct Case {
    const char16_t* declaration;
    std::vector<Argument> args;
    const char16_t* english;
    const char16_t* japanese;
  } cases[] = {
      {u"f(long):long:no_such_library_here", {arg(1)}, u"Not DLL: no_such_library_here",
       u"Not DLL: no_such_library_here"},
      {u"no_such_export(long):long:dll_probe", {arg(1)}, u"Not DLL Function: no_such_export",
       u"Not DLL Function: no_such_export"},
      {u"add_int(long,long):long:", {arg(1), arg(2)}, u"SyntaxError-61", u"SyntaxError-61"},
      {u"add_int({long,long):long:dll_probe", {arg(1), arg(2)}, u"SyntaxError-60", u"{構造体}が正しく閉じていません"},
      {u"add_int(long,long):long:dll_probe", {arg(1)}, u"DLL:Wrong number of arguments: add_int takes 2",
       u"DLL:引数の数が違います: add_int の引数は 2 個です"},
      {u"add_int(long,long):long:dll_probe", {arg(1), arg(2), arg(3)},
       u"DLL:Wrong number of arguments: add_int takes 2", u"DLL:引数の数が違います: add_int の引数は 2 個です"},
      {u"add_int(long,long):long:dll_probe", {arg(u"abc"), arg(2)}, u"DLL:Does not fit the type of the argument",
       u"DLL:引数の型が合いません"},
      {u"add_int(long,long):long:dll_probe", {arg(1e10), arg(2)}, u"DLL:Does not fit the type of the argument",
       u"DLL:引数の型が合いません"},
      {u"add_int(long,long):long:dll_probe", {{u"NULL", Value::null()}, arg(2)},
       u"DLL:Does not fit the type of the argument", u"DLL:引数の型が合いません"},
      {u"add_int(var char, long):long:dll_probe", {arg(u"a"), arg(2)}, u"Error", u"Error"},
      {u"add_int(long,long):lng:dll_probe", {arg(1), arg(2)}, u"Definition of the return value of DLL is wrong",
       u"DLLの戻り値の定義が間違っています"},
      {u"times_ten(long[], long):dll_probe", {var(u"NOARRAY"), arg(1)}, u"no array", u"no array"},
  };
  // Each language is pinned by its own guard for its round of cases.
  for (Language language : {Language::English, Language::Japanese}) {
    LanguageGuard guard(language);
    for (const Case& c : cases) {
      Value result;
      Status s = call(c.declaration, c.args, result);
      EXPECT_EQ(s.message(), language == Language::English ? c.english : c.japanese) << toUtf8(c.declaration);
    }
  }
}

TEST_F(DllCall, AnOversizeStructureIsShownAndNotCalled) {
  LanguageGuard english(Language::English);
  std::vector<Argument> args{arg(Text(2049, u'x').c_str())};
  host.variables[u"I"] = Value::number(5);
  args.push_back(var(u"I"));
  Value result;
  ASSERT_TRUE(call(u"write_long({string}, var long):dll_probe", args, result).isOk());
  EXPECT_EQ(host.shown, u"size of structure is up to 2048byte");
  EXPECT_EQ(number(host.variables[u"I"]), 5);
}

TEST_F(DllCall, ADllNextToTheScriptIsFoundByItsBareName) {
  LanguageGuard english(Language::English);
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  Text folder = Text(reinterpret_cast<char16_t*>(temp)) + u"vorn_dll_folder_test";
  CreateDirectoryW(reinterpret_cast<LPCWSTR>(folder.c_str()), nullptr);
  Text copy = folder + u"\\probe_copy.dll";
  Text original = exeFolder() + u"\\dll_probe.dll";
  // FALSE lets the copy overwrite one left by an earlier run.
  ASSERT_TRUE(CopyFileW(reinterpret_cast<LPCWSTR>(original.c_str()), reinterpret_cast<LPCWSTR>(copy.c_str()), FALSE));
  Value result;
  host.folder = u"C:\\";
  EXPECT_EQ(call(u"minus_one():long:probe_copy", {}, result).message(), u"Not DLL: probe_copy");
  host.folder = folder;
  Status s = call(u"minus_one():long:probe_copy", {}, result);
  EXPECT_TRUE(s.isOk()) << toUtf8(s.message());
  // The run is ended first so the copied DLL can be deleted and its folder removed.
  endDllRun();
  DeleteFileW(reinterpret_cast<LPCWSTR>(copy.c_str()));
  RemoveDirectoryW(reinterpret_cast<LPCWSTR>(folder.c_str()));
}

}  // namespace
}  // namespace vorn::dll
