// The language switch, read from any thread.
#include "platform/language.h"
#include <atomic>
#include "platform/codepage.h"

namespace vorn {

namespace {

// -1 until first read or set: the system's language decides then.
std::atomic<int> languageSwitch{-1};

}  // namespace

Language uiLanguage() {
  int value = languageSwitch.load(std::memory_order_relaxed);
  if (value < 0) {
    value = platform::japaneseLanguage() ? 1 : 0;
    int expected = -1;
    if (!languageSwitch.compare_exchange_strong(expected, value)) value = expected;
  }
  return value == 1 ? Language::Japanese : Language::English;
}

void setUiLanguage(Language language) {
  languageSwitch.store(language == Language::Japanese ? 1 : 0, std::memory_order_relaxed);
}

}  // namespace vorn
