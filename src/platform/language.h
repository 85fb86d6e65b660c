// The language switch: every text a user sees exists in Japanese and in
// English, and this one switch picks which. It starts from the system's user
// interface language; start-up may set it, and so may tests.
#pragma once

namespace vorn {

enum class Language { English, Japanese };

Language uiLanguage();
void setUiLanguage(Language language);
inline bool japaneseUi() { return uiLanguage() == Language::Japanese; }

}  // namespace vorn
