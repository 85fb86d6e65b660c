// The string family's rows. Every body runs inside one guard: a result too
// large for memory is the script error "Out of memory", never a crash.
#include <new>
#include <stdexcept>
#include "builtins/strings/string_functions.h"
#include "values/messages.h"

namespace vorn::builtins::strings {

namespace {

template <BuiltinFunction body>
Status guarded(BuiltinCall& call, Value& result) {
  try {
    return body(call, result);
  } catch (const std::bad_alloc&) {
    return Status::failure(messageText(Message::OutOfMemory));
  } catch (const std::length_error&) {
    return Status::failure(messageText(Message::OutOfMemory));
  }
}

constexpr FamilyEntry kRows[] = {
    {BuiltinId::Copy, guarded<copy>},          {BuiltinId::Length, guarded<length>},
    {BuiltinId::Pos, guarded<pos>},            {BuiltinId::Chknum, guarded<chkNum>},
    {BuiltinId::Val, guarded<val>},            {BuiltinId::Format, guarded<format>},
    {BuiltinId::Chgmoj, guarded<replace>},     {BuiltinId::Trim, guarded<trimText>},
    {BuiltinId::Chr, guarded<chr>},            {BuiltinId::Asc, guarded<asc>},
    {BuiltinId::Token, guarded<token>},        {BuiltinId::Lengthb, guarded<lengthBytes>},
    {BuiltinId::Copyb, guarded<copyBytes>},    {BuiltinId::Posb, guarded<posBytes>},
    {BuiltinId::Isunicode, guarded<isUnicode>}, {BuiltinId::Strconv, guarded<strConv>},
    {BuiltinId::Encode, guarded<encode>},      {BuiltinId::Decode, guarded<decode>},
    {BuiltinId::Replace, guarded<replace>},    {BuiltinId::Ascb, guarded<ascBytes>},
    {BuiltinId::Vartype, guarded<varType>},    {BuiltinId::Betweenstr, guarded<betweenStr>},
    {BuiltinId::Eval, guarded<eval>},          {BuiltinId::Chrb, guarded<chrBytes>},
    {BuiltinId::Split, guarded<split>},        {BuiltinId::Join, guarded<join>},
    {BuiltinId::Lengths, guarded<lengthUnits>},
};

}  // namespace

const FamilyTable kStringFunctions = kRows;

}  // namespace vorn::builtins::strings
