// The COM family's rows and run hooks, and SAFEARRAY, which is portable.
#include "builtins/com/com_family.h"
#include "builtins/com/object_table.h"
#include "values/array_data.h"
#include "values/expression_messages.h"
#include "values/messages.h"

namespace vorn::builtins::com {

namespace {

// Pairs each of the family's built-ins with the body that runs it.
constexpr FamilyEntry kRows[] = {
    {BuiltinId::Createoleobj, createOleObject},
    {BuiltinId::Getactiveoleobj, activeOleObject},
    {BuiltinId::Getoleitem, oleItems},
    {BuiltinId::Safearray, safeArray},
};

// The run's objects are let go before endComRun, the platform's part of the run's end.
void endRun() {
  runObjects().letGoAll();
  endComRun();
}

bool dimension(int64_t low, int64_t high, Dimension& out) {
  // high = low - 1 is a valid empty dimension; below it the bounds are wrong.
  if (low < INT32_MIN || low > INT32_MAX || high < low - 1 || high - low + 1 > ArrayData::kMaxElements) return false;
  // A dimension keeps its lower bound and element count: low 0, high 9 gives {0, 10}.
  out = Dimension{int32_t(low), int32_t(high - low + 1)};
  return true;
}

// The element kinds an array may hold.
bool elementKind(int64_t code, Kind& out) {
  // Only the listed codes are accepted and cast straight to Kind. Any other code, such as 1 or 14,
  // fails the call as BadBounds.
  switch (code) {
    case 0: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13:
    case 16: case 17: case 18: case 19: case 20:
      out = static_cast<Kind>(code);
      return true;
    default: return false;
  }
}

}  // namespace

const FamilyDescriptor kComFamily = {kRows, beginComRun, endRun};

// The flag is set and `failed` is stored before the ignore test, so under COM_ERR_IGN the call
// still succeeds, giving `failed`.
Status comFailure(BuiltinCall& call, TextView error, const Value& failed, Value& result) {
  call.host().noteComError();
  result = failed;
  if (call.host().comErrorsIgnored()) return Status::ok();
  return Status::failure(expressionMessage(ExpressionMessage::ComError, error));
}

// SAFEARRAY(), SAFEARRAY(low, high [, kind]), SAFEARRAY(low1, high1, low2, high2 [, kind]).
Status safeArray(BuiltinCall& call, Value& result) {
  size_t n = call.count();
  std::vector<Dimension> dims;
  int64_t kindCode = code(Kind::Variant);
  if (n == 0) {
    // With no arguments the array has one empty dimension with lower bound 1.
    dims.push_back(Dimension{1, 0});
  } else if (n <= 3) {
    Dimension d;
    // A single argument is the lower bound, with high 0. SAFEARRAY(0) gives one element at 0,
    // while SAFEARRAY(5) fails because 0 is below 5 - 1.
    if (!dimension(call.integer(0), n >= 2 ? call.integer(1) : 0, d))
      return Status::failure(messageText(Message::BadBounds));
    dims.push_back(d);
    if (n == 3) kindCode = call.integer(2);
  } else {
    Dimension d1, d2;
    if (!dimension(call.integer(0), call.integer(1), d1) || !dimension(call.integer(2), call.integer(3), d2))
      return Status::failure(messageText(Message::BadBounds));
    // With four or more arguments there are two dimensions, and the fifth argument is the kind;
    // arguments past five are not read.
    dims = {d1, d2};
    if (n >= 5) kindCode = call.integer(4);
  }
  Kind kind;
  int64_t elements = 0;
  // validShape judges the dimensions together, after each has passed on its own.
  if (!elementKind(kindCode, kind) || !ArrayData::validShape(dims, elements))
    return Status::failure(messageText(Message::BadBounds));
  result = makeArray(std::move(dims), kind);
  return Status::ok();
}

}  // namespace vorn::builtins::com
