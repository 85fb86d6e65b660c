// The array and math family's rows.
#include "builtins/families.h"
#include "builtins/math/array_functions.h"

namespace vorn::builtins {

namespace {
using namespace math;
// Each row binds a built-in id to its body. The sixteen numeric ids all share numericFunction,
// which passes the call's id on to computeNumeric; that id picks the operation there. RANDOM,
// SET8087CW and the five array functions each have a body of their own.
constexpr FamilyEntry kMathRows[] = {
    {BuiltinId::Int, numericFunction},     {BuiltinId::Abs, numericFunction},
    {BuiltinId::Zcut, numericFunction},    {BuiltinId::Round, numericFunction},
    {BuiltinId::Sqrt, numericFunction},    {BuiltinId::Power, numericFunction},
    {BuiltinId::Sin, numericFunction},     {BuiltinId::Cos, numericFunction},
    {BuiltinId::Tan, numericFunction},     {BuiltinId::Exp, numericFunction},
    {BuiltinId::Ln, numericFunction},      {BuiltinId::Logn, numericFunction},
    {BuiltinId::Ceil, numericFunction},    {BuiltinId::Arcsin, numericFunction},
    {BuiltinId::Arccos, numericFunction},  {BuiltinId::Arctan, numericFunction},
    {BuiltinId::Random, randomNumber},     {BuiltinId::Set8087cw, setControlWord},
    {BuiltinId::Resize, resizeArray},      {BuiltinId::Shiftarray, shiftArray},
    {BuiltinId::Calcarray, calcArray},     {BuiltinId::Slice, sliceArray},
    {BuiltinId::Qsort, qsortArray},
};
}  // namespace

// The math family handed to the built-in table, holding only the rows above.
const FamilyDescriptor kMathFamily = {kMathRows};

}  // namespace vorn::builtins
