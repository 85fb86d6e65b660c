// SHIFTARRAY, CALCARRAY and SLICE: work on the elements of an array target
// by position.
#include <algorithm>
#include <cstdint>
#include "builtins/math/array_functions.h"
#include "builtins/math/array_target.h"
#include "builtins/math/math_messages.h"
#include "values/array_data.h"
#include "values/convert.h"

namespace vorn::builtins::math {

namespace {

// The CALC_ constants.
enum CalcMode : int64_t { kCalcAdd = 1, kCalcMin = 2, kCalcMax = 3, kCalcAverage = 4 };

}  // namespace

// Resolves the target, reads its elements, builds the shifted copy and writes it back; the result
// is left untouched. A shift of 0 returns before anything is read or written.
Status shiftArray(BuiltinCall& call, Value&) {
  ArrayTarget target;
  if (Status s = ArrayTarget::resolve(call, call.text(0), target); s.failed()) return s;
  const int64_t n = call.integer(1);
  if (n == 0) return Status::ok();
  std::vector<Value> elements = target.read(call);
  const int64_t c = int64_t(elements.size());
  // Element i goes to i + n; what falls off either end is lost and the
  // places left behind are Empty.
  std::vector<Value> shifted(elements.size());
  // When n is count or more in either direction, every element falls off, so the write leaves the
  // target all Empty. Example with c = 5: n = 2 moves positions 0..2 to 2..4 and leaves 0 and 1
  // Empty; n = -2 starts i at 2 and moves 2..4 to 0..2.
  if (n > -c && n < c) {
    for (int64_t i = std::max<int64_t>(0, -n); i < c && i + n < c; ++i) shifted[size_t(i + n)] = std::move(elements[size_t(i)]);
  }
  return target.write(call, std::move(shifted));
}

// The result stays Empty for a mode outside CALC_ADD..CALC_AVERAGE. Only the positions between the
// clamped from and to are visited, and Empty elements are skipped and not counted.
Status calcArray(BuiltinCall& call, Value& result) {
  ArrayTarget target;
  if (Status s = ArrayTarget::resolve(call, call.text(0), target); s.failed()) return s;
  result = Value();
  const int64_t mode = call.integer(1);
  if (mode < kCalcAdd || mode > kCalcAverage) return Status::ok();

  const int64_t low = target.low();
  const int64_t high = low + int64_t(target.count()) - 1;
  // A negative from becomes 0 and is then raised to low; a given to can only lower high. Example:
  // low 1 and count 4 give high 4, so from -3 and to 10 become 1..4. When from ends above to, no
  // element is visited: Add gives 0 and the other modes give Empty.
  int64_t from = call.given(2) ? std::max<int64_t>(call.integer(2), 0) : low;
  int64_t to = high;
  if (call.given(3) && call.integer(3) < to) to = call.integer(3);
  from = std::max(from, low);

  std::vector<Value> elements = target.read(call);
  // The control word is read once; every addition is classified against it, and a fault it traps
  // ends the call with that fault's message.
  const uint16_t word = currentControlWord();
  double sum = 0, best = 0;
  int64_t counted = 0;
  for (int64_t p = from; p <= to; ++p) {
    const Value& element = elements[size_t(p - low)];
    if (element.isEmpty()) continue;
    double x = 0;
    if (!toNumber(element, x))
      return Status::failure(mathMessage(MathMessage::ConversionFailed, conversionMessage(element, Kind::Double)));
    if (mode == kCalcAdd || mode == kCalcAverage) {
      double total = sum + x;
      FloatFault fault = classifyResult(total, sum, x);
      if (faultTraps(fault, word)) return Status::failure(faultMessage(fault));
      sum = total;
    }
    // The first counted element seeds best in every mode; only Min and Max replace it afterwards.
    if (counted == 0 || (mode == kCalcMin && x < best) || (mode == kCalcMax && x > best)) best = x;
    ++counted;
  }
  // Example for Average: elements 2, Empty, 4 give a sum of 6 and a count of 2, so the result is
  // 3.
  switch (mode) {
    case kCalcAdd: result = Value::number(sum); break;
    case kCalcMin:
    case kCalcMax:
      if (counted > 0) result = Value::number(best);
      break;
    case kCalcAverage:
      if (counted > 0) result = Value::number(sum / double(counted));
      break;
  }
  return Status::ok();
}

// Without a third argument, to is INT32_MAX, which takes the slice to the last element. Example:
// low 0, five elements and from 3 pick positions 3 and 4. When from lies above the last index, the
// list is empty.
Status sliceArray(BuiltinCall& call, Value& result) {
  ArrayTarget target;
  if (Status s = ArrayTarget::resolve(call, call.text(0), target); s.failed()) return s;
  const int64_t from = call.integer(1);
  const int64_t to = call.given(2) ? call.integer(2) : INT32_MAX;
  std::vector<Value> elements = target.read(call);
  std::vector<Value> picked;
  const int64_t low = target.low();
  const int64_t first = std::max(from, low);
  const int64_t last = std::min(to, low + int64_t(elements.size()) - 1);
  for (int64_t p = first; p <= last; ++p) picked.push_back(std::move(elements[size_t(p - low)]));
  result = makeList(std::move(picked));
  return Status::ok();
}

}  // namespace vorn::builtins::math
