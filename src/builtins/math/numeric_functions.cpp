// The numeric group's bodies, RANDOM and SET8087CW.
#include <chrono>
#include <mutex>
#include <random>
#include "builtins/math/array_functions.h"
#include "builtins/math/math_messages.h"
#include "builtins/math/numeric_math.h"
#include "values/float_control.h"

namespace vorn::builtins::math {

namespace {

// One generator for the process, seeded once from the high-resolution
// clock; script threads share it under its lock.
class RandomSource {
 public:
  RandomSource() : engine_(uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

  double unit() {
    std::lock_guard<std::mutex> guard(lock_);
    return double(engine_() >> 11) * 0x1p-53;
  }
  // Uniform over 0 .. n - 1; precondition n >= 1.
  uint32_t below(uint32_t n) {
    std::lock_guard<std::mutex> guard(lock_);
    return std::uniform_int_distribution<uint32_t>(0, n - 1)(engine_);
  }

 private:
  std::mutex lock_;
  std::mt19937_64 engine_;
};

RandomSource& randomSource() {
  static RandomSource source;
  return source;
}

}  // namespace

Status numericFunction(BuiltinCall& call, Value& result) {
  const double arguments[3] = {call.number(0), call.number(1), call.number(2)};
  return computeNumeric(call.id(), arguments, currentControlWord(), result);
}

Status randomNumber(BuiltinCall& call, Value& result) {
  if (!call.given(0)) {
    result = Value::number(randomSource().unit());
    return Status::ok();
  }
  const int64_t n = call.integer(0);
  if (n < INT32_MIN || n > INT32_MAX) return Status::failure(mathMessage(MathMessage::RangeCheck));
  // A negative n mirrors the positive range: n + 1 .. 0.
  const uint32_t span = uint32_t(n < 0 ? -n : n);
  int64_t drawn = span == 0 ? 0 : int64_t(randomSource().below(span));
  result = Value::integer(int32_t(n < 0 ? -drawn : drawn));
  return Status::ok();
}

Status setControlWord(BuiltinCall& call, Value&) {
  const int64_t word = call.integer(0);
  if (word < 0 || word > 0xFFFF) return Status::failure(mathMessage(MathMessage::RangeCheck));
  setCurrentControlWord(word == 0 ? kDefaultControlWord : uint16_t(word));
  return Status::ok();
}

}  // namespace vorn::builtins::math
