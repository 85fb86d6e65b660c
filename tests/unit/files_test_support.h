// The fixture of the file family's tests: the built-in machinery over a
// scratch folder, call texts built with quoted scratch paths, and every
// file slot freed after each test (the table is the process's).
#pragma once
#include <filesystem>
#include <string>
#include "builtins/files/file_functions.h"
#include "builtins_fixture.h"
#include "scratch_folder.h"
#include "values/convert.h"

namespace vorn::testing {

class FileFunctionsTest : public BuiltinsTest {
 protected:
  void SetUp() override { builtins::files::releaseAllFiles(); }
  void TearDown() override { builtins::files::releaseAllFiles(); }

  // A scratch file's full path as a script string literal.
  std::string q(const std::string& name) const { return "\"" + toUtf8(scratch.file(fromUtf8(name))) + "\""; }
  static std::string quoted(const std::string& value) { return "\"" + value + "\""; }
  static std::string fmt(double n) { return std::to_string(static_cast<long long>(n)); }

  static std::string text(const Value& value) {
    Text out;
    return toText(value, out) ? toUtf8(out) : std::string("<no text>");
  }
  static double number(const Value& value) {
    double out = 0;
    return toNumber(value, out) ? out : -999;
  }

  // Evaluates an expression text in the test's frame.
  Value eval(const std::string& expression) {
    Value out;
    ok = evaluate(fromUtf8(expression), out);
    return out;
  }

  // Opens a scratch file holding `bytes`; the ID, or 0 on failure.
  double openWith(const std::string& name, std::string_view bytes, const std::string& mode) {
    scratch.write(fromUtf8(name), bytes);
    return number(run("FOPEN(" + q(name) + ", " + mode + ")"));
  }

  void remove(const char16_t* name) {
    std::error_code ignored;
    std::filesystem::remove(scratch.native(name), ignored);
  }

  test::ScratchFolder scratch;
};

}  // namespace vorn::testing
