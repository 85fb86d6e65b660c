// Sets the language switch for one test and restores it afterwards, so tests
// that check message texts pass on a Japanese system too.
#pragma once
#include "platform/language.h"

namespace vorn {

class LanguageGuard {
 public:
  explicit LanguageGuard(Language language) { setUiLanguage(language); }
  ~LanguageGuard() { setUiLanguage(saved_); }
  LanguageGuard(const LanguageGuard&) = delete;
  LanguageGuard& operator=(const LanguageGuard&) = delete;

 private:
  Language saved_ = uiLanguage();
};

}  // namespace vorn
