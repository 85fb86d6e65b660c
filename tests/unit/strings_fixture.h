// The string functions called as a script calls them: the real argument
// preparation and evaluator over a frame, with OPTION SAMESTR and the
// language switch set per test, and results shown as short texts.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "builtins_fixture.h"
#include "language_guard.h"
#include "values/array_data.h"
#include "values/convert.h"
#include "values/number_text.h"

namespace vorn::testing {

// A value as the tests compare it: texts as they are, numbers in general
// form, and the other kinds marked: <empty>, <null>, <bool:True>,
// <bytes:61 62>, <array:a|b> (kind code when not 8204), <kind N:text>.
inline std::string show(const Value& value) {
  if (value.isEmpty()) return "<empty>";
  if (value.isNull()) return "<null>";
  if (value.isText()) return toUtf8(value.textPayload());
  if (value.isDouble()) return toUtf8(formatNumber(value.realPayload()));
  if (value.is(Kind::Boolean)) return value.integerPayload() ? "<bool:True>" : "<bool:False>";
  if (value.isBytes()) {
    std::string out = "<bytes:";
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char b : value.bytesPayload()) {
      if (out.back() != ':') out += ' ';
      out += hex[b >> 4];
      out += hex[b & 15];
    }
    return out + ">";
  }
  if (value.isArray()) {
    std::string out = "<array";
    if (value.code() != (kArrayFlag | code(Kind::Variant))) out += " " + std::to_string(value.code());
    out += ":";
    bool first = true;
    for (const Value& element : value.arrayPayload().elements()) {
      if (!first) out += "|";
      out += show(element);
      first = false;
    }
    return out + ">";
  }
  Text text;
  (void)toText(value, text);
  return "<kind " + std::to_string(value.code()) + ":" + toUtf8(text) + ">";
}

class StringsTest : public BuiltinsTest {
 public:
  bool sameStr() const override { return sameStrOption; }

  // The result of one call, or "error: MESSAGE" when it failed.
  std::string call(const std::string& text) {
    reports.clear();
    frame.byteStringFlag = false;
    Value result = run(text);
    if (!ok) return "error: " + lastReport();
    return show(result);
  }

  void setVariable(TextView name, Value value) {
    frame.variable(frame.slotOrAdd(intern(name))).value = std::move(value);
  }
  Value variable(TextView name) {
    int32_t slot = frame.findVariable(name);
    return slot < 0 ? Value::text(u"(undeclared)") : frame.variable(slot).value;
  }

  bool sameStrOption = false;
  LanguageGuard english{Language::English};
};

// One row of a table: a call and what it gives.
struct CallCase {
  const char* call;
  const char* expected;
};

}  // namespace vorn::testing
