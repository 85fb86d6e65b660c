// vorn.exe splits its command line itself (shell32 would cost its start);
// the split must stay the one CommandLineToArgvW makes.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <random>
#include "host/command_line.h"
#include "platform/win32/wide.h"

namespace vorn::host {
namespace {

std::vector<Text> shellSplit(const std::wstring& line) {
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(line.c_str(), &count);
  std::vector<Text> arguments;
  for (int i = 1; argv && i < count; ++i) arguments.push_back(platform::fromWide(argv[i], wcslen(argv[i])));
  LocalFree(argv);
  return arguments;
}

// Lines built from the characters the rules are about, so every run of
// backslashes, quotes and blanks meets every other.
TEST(CommandLineSplit, MatchesTheShellOnGeneratedLines) {
  const wchar_t alphabet[] = L"ab \t\"\"\\\\\n";
  std::mt19937 random(20261213);
  std::uniform_int_distribution<size_t> pick(0, wcslen(alphabet) - 1), length(0, 12);
  int differences = 0;
  for (int i = 0; i < 20000 && differences < 5; ++i) {
    // An empty line gives the shell's program path, not the rules under test.
    std::wstring line = L"p";
    for (size_t n = length(random); n > 0; --n) line += alphabet[pick(random)];
    if (i % 3 == 0) line[0] = L'"';
    Text text = platform::fromWide(line.c_str(), line.size());
    std::vector<Text> expected = shellSplit(line);
    if (splitCommandLine(text) != expected) {
      ++differences;
      ADD_FAILURE() << "line [" << toUtf8(text) << "]";
    }
  }
}

}  // namespace
}  // namespace vorn::host
