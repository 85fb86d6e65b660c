// The byte view of text the -B functions work on: the text in the system
// ANSI code page (platform/codepage.h), one or two bytes per character.
#pragma once
#include "builtins/builtin_call.h"
#include "platform/text.h"

namespace vorn::builtins::strings {

// The text in the ANSI code page; characters it lacks become its default
// character.
Bytes toAnsi(TextView text);

// Argument `i` in the ANSI code page: a byte string (arguments 1 and 2 keep
// their values) as it is, so half a character cut off by COPYB survives;
// anything else through toAnsi.
Bytes argumentBytes(const BuiltinCall& call, size_t i);

// True when `byte` starts a two-byte character in the code page (932 and the
// other East Asian pages; never in single-byte pages such as 1252).
bool isLeadByte(unsigned codePage, unsigned char byte);
// Bytes of the character starting at `at` (1, or 2 for a lead byte with a
// byte after it).
size_t characterBytes(unsigned codePage, std::string_view bytes, size_t at);
bool hasDoubleByte(unsigned codePage, std::string_view bytes);

// A byte-string result: also sets the frame's byte-string flag, so `+`
// joins the result instead of adding it.
Value byteStringResult(BuiltinCall& call, Bytes bytes);

}  // namespace vorn::builtins::strings
