// QSORT(array, order, array2, ..., array9): sorts the key array and reorders
// up to eight companion arrays the same way.
#include "builtins/math/array_functions.h"
#include <algorithm>
#include "builtins/math/array_target.h"
#include "builtins/math/key_sort.h"

namespace vorn::builtins::math {

namespace {

// The QSRT_ constants: 0/1 value order, 2/3 locale order, 4/5 natural
// order; odd ones descend. Other orders sort ascending by value.
SortOrder orderOf(int64_t code) {
  if (code == 2 || code == 3) return SortOrder::Unicode;
  if (code == 4 || code == 5) return SortOrder::Natural;
  return SortOrder::Value;
}

bool descending(int64_t code) { return code == 1 || code == 3 || code == 5; }

// Arguments 1, 2 and at most eight companions.
constexpr size_t kMostArguments = 10;

}  // namespace

Status qsortArray(BuiltinCall& call, Value&) {
  if (call.count() > kMostArguments) return Status::ok();
  std::vector<ArrayTarget> targets(1);
  if (Status s = ArrayTarget::resolve(call, call.text(0), targets[0]); s.failed()) return s;
  for (size_t i = 2; i < call.count(); ++i) {
    ArrayTarget companion;
    if (Status s = ArrayTarget::resolve(call, call.text(i), companion); s.failed()) return s;
    targets.push_back(std::move(companion));
  }

  std::vector<std::vector<Value>> lists;
  for (const ArrayTarget& target : targets) lists.push_back(target.read(call));
  const std::vector<Value>& keys = lists[0];
  size_t n = keys.size();
  while (n > 0 && keys[n - 1].isEmpty()) --n;
  if (n < 2) return Status::ok();

  const int64_t code = call.integer(1);
  std::vector<uint32_t> from = sortPermutation(keys, n, orderOf(code));
  if (descending(code)) std::reverse(from.begin(), from.end());

  for (size_t t = 0; t < targets.size(); ++t) {
    std::vector<Value>& list = lists[t];
    // A shorter companion counts as filled with Empty up to the key length;
    // only its own elements go back.
    std::vector<Value> sorted(n);
    for (size_t k = 0; k < n; ++k)
      if (from[k] < list.size()) sorted[k] = std::move(list[from[k]]);
    if (n == list.size()) {
      list = std::move(sorted);
    } else {
      for (size_t k = 0; k < n && k < list.size(); ++k) list[k] = std::move(sorted[k]);
    }
    if (Status s = targets[t].write(call, std::move(list)); s.failed()) return s;
  }
  return Status::ok();
}

}  // namespace vorn::builtins::math
