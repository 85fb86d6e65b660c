// The system ANSI code page: the one conversion the core cannot do by itself.
#pragma once
#include "platform/text.h"

namespace vorn::platform {

// 1252 for Western systems, 932 for Japanese ones, and so on.
unsigned ansiCodePage();

Text decodeAnsi(std::string_view bytes);

// Encodes into the ANSI code page without best-fit substitutions. Returns
// false when some character has no exact form there (the output then holds
// the system's default character in its place).
bool encodeAnsi(TextView text, Bytes& out);

// True when the user interface language is Japanese: picks the Japanese text
// of every message.
bool japaneseLanguage();

}  // namespace vorn::platform
