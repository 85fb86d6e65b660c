// The string family's rows. A result too large for memory or past the text
// limit throws; the dispatch turns that into the script error.
#include "builtins/strings/string_functions.h"

namespace vorn::builtins::strings {

namespace {

constexpr FamilyEntry kRows[] = {
    {BuiltinId::Copy, copy},          {BuiltinId::Length, length},
    {BuiltinId::Pos, pos},            {BuiltinId::Chknum, chkNum},
    {BuiltinId::Val, val},            {BuiltinId::Format, format},
    {BuiltinId::Chgmoj, replace},     {BuiltinId::Trim, trimText},
    {BuiltinId::Chr, chr},            {BuiltinId::Asc, asc},
    {BuiltinId::Token, token},        {BuiltinId::Lengthb, lengthBytes},
    {BuiltinId::Copyb, copyBytes},    {BuiltinId::Posb, posBytes},
    {BuiltinId::Isunicode, isUnicode}, {BuiltinId::Strconv, strConv},
    {BuiltinId::Encode, encode},      {BuiltinId::Decode, decode},
    {BuiltinId::Replace, replace},    {BuiltinId::Ascb, ascBytes},
    {BuiltinId::Vartype, varType},    {BuiltinId::Betweenstr, betweenStr},
    {BuiltinId::Eval, eval},          {BuiltinId::Chrb, chrBytes},
    {BuiltinId::Split, split},        {BuiltinId::Join, join},
    {BuiltinId::Lengths, lengthUnits},
};

}  // namespace

const FamilyDescriptor kStringFamily = {kRows};

}  // namespace vorn::builtins::strings
