// Bodies for built-ins this build does not run: both report a catchable
// error naming the function, after its arguments were prepared as usual.
#include "builtins/builtin_messages.h"
#include "builtins/families.h"

namespace vorn::builtins {

Status notAvailable(BuiltinCall& call, Value&) {
  return Status::failure(builtinMessage(BuiltinMessage::NotAvailable, call.name()));
}

Status notSupported(BuiltinCall& call, Value&) {
  return Status::failure(builtinMessage(BuiltinMessage::NotSupported, call.name()));
}

namespace {
constexpr FamilyEntry kExcelRows[] = {
    {BuiltinId::Xlgetdata, notSupported}, {BuiltinId::Xlsetdata, notSupported}, {BuiltinId::Xlactivate, notSupported},
    {BuiltinId::Xlsheet, notSupported},   {BuiltinId::Xlopen, notSupported},    {BuiltinId::Xlclose, notSupported},
};
}  // namespace

const FamilyDescriptor kExcelFamily = {kExcelRows};

}  // namespace vorn::builtins
