// Locale text mapping through LCMapStringW of the user's default locale.
#include "platform/text_map.h"
#include "platform/win32/wide.h"

namespace vorn::platform {

bool mapText(TextView text, uint32_t flags, Text& out) {
  out.clear();
  if (text.empty()) return true;
  auto wide = reinterpret_cast<const wchar_t*>(text.data());
  int length = static_cast<int>(text.size());
  int n = LCMapStringW(LOCALE_USER_DEFAULT, flags, wide, length, nullptr, 0);
  if (n <= 0) return false;
  out.resize(size_t(n));
  n = LCMapStringW(LOCALE_USER_DEFAULT, flags, wide, length, reinterpret_cast<wchar_t*>(out.data()), n);
  if (n <= 0) return false;
  out.resize(size_t(n));
  return true;
}

Text upperCaseSameLength(TextView text) {
  Text out(text);
  // CharUpperBuffW maps unit for unit, so positions stay comparable.
  if (!out.empty()) CharUpperBuffW(reinterpret_cast<wchar_t*>(out.data()), static_cast<DWORD>(out.size()));
  return out;
}

}  // namespace vorn::platform
