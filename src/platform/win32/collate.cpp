// Ordering through CompareStringW with the user's default locale.
#include "platform/collate.h"
#include <shlwapi.h>
#include "platform/win32/wide.h"

namespace vorn::platform {

int compareLocale(TextView a, TextView b) {
  auto wide = [](TextView t) { return reinterpret_cast<const wchar_t*>(t.data()); };
  // Lengths beyond INT_MAX cannot occur: texts live in a 32-bit process.
  int result = CompareStringW(LOCALE_USER_DEFAULT, 0, wide(a), static_cast<int>(a.size()), wide(b),
                              static_cast<int>(b.size()));
  if (result == 0) return a.compare(b);  // the system refused: fall back to code units
  return result - CSTR_EQUAL;
}

int compareLogical(TextView a, TextView b) {
  // StrCmpLogicalW needs terminated strings.
  std::wstring left = toWide(a), right = toWide(b);
  return StrCmpLogicalW(left.c_str(), right.c_str());
}

}  // namespace vorn::platform
