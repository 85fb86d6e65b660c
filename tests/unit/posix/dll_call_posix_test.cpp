// The host build reads DLL declarations but cannot call them.
#include <gtest/gtest.h>

#include "builtins/dll/dll_call.h"
#include "language_guard.h"

namespace vorn::dll {
namespace {

// Every host call succeeds or returns nothing, so any message the test sees comes from
// callDllFunction itself.
class NoHost : public DllCallHost {
 public:
  Status assign(TextView, const Value&) override { return Status::ok(); }
  Status arrayElements(TextView, std::vector<Value>&) override { return Status::ok(); }
  Status storeArrayElements(TextView, std::span<const Value>) override { return Status::ok(); }
  Text scriptFolder() override { return {}; }
  void showStructureTooLarge(TextView) override {}
};

// Each declaration is checked in both languages: a well-formed one reports that DLL calls need
// Windows, and an unclosed structure reports its syntax error. result starts as 5 and must come
// back empty either way.
TEST(DllCallHost, ReportsThatDllCallsNeedWindows) {
  struct Case { const char16_t* declaration; const char16_t* english; const char16_t* japanese; } cases[] = {
      {u"Sleep(dword):kernel32", u"DLL calls need Windows: Sleep", u"DLL呼び出しはWindowsでのみ使えます: Sleep"},
      {u"F({long):x", u"SyntaxError-60", u"{構造体}が正しく閉じていません"},
  };
  NoHost host;
  // One argument, given both as text and as a number, so the well-formed Sleep declaration gets
  // its dword argument.
  std::vector<Text> texts{u"1"};
  std::vector<Value> values{Value::number(1)};
  for (Language language : {Language::English, Language::Japanese}) {
    LanguageGuard guard(language);
    for (const Case& c : cases) {
      Value result = Value::number(5);
      Status s = callDllFunction(c.declaration, texts, values, host, result);
      EXPECT_EQ(s.message(), language == Language::English ? c.english : c.japanese);
      EXPECT_TRUE(result.isEmpty());
    }
  }
}

}  // namespace
}  // namespace vorn::dll
