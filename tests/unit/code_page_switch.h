// Puts a code page in force for one test: the host build takes it from
// VORN_CODEPAGE (set here and put back afterwards); on Windows the system's
// code page decides, and a test of another page is skipped (the suite runs
// again under a Japanese system).
#pragma once
#include <cstdlib>
#include <optional>
#include <string>
#include "platform/codepage.h"

namespace vorn::test {

class CodePageSwitch {
 public:
  CodePageSwitch() = default;
  CodePageSwitch(const CodePageSwitch&) = delete;
  CodePageSwitch& operator=(const CodePageSwitch&) = delete;
  ~CodePageSwitch() { restore(); }

  // True when the code page is (now) in force.
  bool use(unsigned page) {
#ifdef _WIN32
    return platform::ansiCodePage() == page;
#else
    if (!changed_) {
      if (const char* old = std::getenv("VORN_CODEPAGE")) saved_ = old;
      changed_ = true;
    }
    ::setenv("VORN_CODEPAGE", std::to_string(page).c_str(), 1);
    return true;
#endif
  }

  void restore() {
#ifndef _WIN32
    if (!changed_) return;
    changed_ = false;
    if (saved_) {
      ::setenv("VORN_CODEPAGE", saved_->c_str(), 1);
    } else {
      ::unsetenv("VORN_CODEPAGE");
    }
#endif
  }

 private:
  std::optional<std::string> saved_;
  bool changed_ = false;
};

}  // namespace vorn::test
