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

// Every target is stored apart from the others and can be changed where it
// lies. Two targets naming one variable are sorted through copies instead,
// so that each is reordered from its own elements as read.
bool sortableInPlace(const std::vector<ArrayTarget>& targets) {
  for (size_t i = 0; i < targets.size(); ++i) {
    if (!targets[i].changeableInPlace()) return false;
    for (size_t j = 0; j < i; ++j)
      if (targets[i].storageKey() != 0 && targets[i].storageKey() == targets[j].storageKey()) return false;
  }
  return true;
}

size_t withoutTrailingEmpty(std::span<const Value> keys) {
  size_t n = keys.size();
  while (n > 0 && keys[n - 1].isEmpty()) --n;
  return n;
}

Status sortThroughCopies(BuiltinCall& call, const std::vector<ArrayTarget>& targets, int64_t code) {
  std::vector<std::vector<Value>> lists;
  for (const ArrayTarget& target : targets) lists.push_back(target.read(call));
  size_t n = withoutTrailingEmpty(lists[0]);
  if (n < 2) return Status::ok();
  std::vector<uint32_t> from = sortPermutation(lists[0], n, orderOf(code));
  if (descending(code)) std::reverse(from.begin(), from.end());
  for (size_t t = 0; t < targets.size(); ++t) {
    applyPermutation(lists[t], from);
    if (Status s = targets[t].write(call, std::move(lists[t])); s.failed()) return s;
  }
  return Status::ok();
}

}  // namespace

// Sorted where the arrays are stored: a declared array or a variable's
// array value that nothing else shares is reordered without a copy.
Status qsortArray(BuiltinCall& call, Value&) {
  if (call.count() > kMostArguments) return Status::ok();
  std::vector<ArrayTarget> targets(1);
  if (Status s = ArrayTarget::resolve(call, call.text(0), targets[0]); s.failed()) return s;
  for (size_t i = 2; i < call.count(); ++i) {
    ArrayTarget companion;
    if (Status s = ArrayTarget::resolve(call, call.text(i), companion); s.failed()) return s;
    targets.push_back(std::move(companion));
  }
  const int64_t code = call.integer(1);
  if (!sortableInPlace(targets)) return sortThroughCopies(call, targets, code);

  if (targets.size() == 1) {
    if (orderOf(code) == SortOrder::Value) {
      // Whole numbers are sorted from a shared hold and written back whole:
      // an array another variable shares is not copied before it is
      // overwritten. Trailing Empty elements stay Empty.
      WholeNumberSort whole;
      bool sorted = false;
      {
        Value keys = targets[0].snapshot(call);
        std::span<const Value> elements =
            std::span<const Value>(keys.arrayPayload().elements()).subspan(targets[0].first(), targets[0].count());
        size_t n = withoutTrailingEmpty(elements);
        if (n < 2) return Status::ok();
        sorted = whole.sort(elements.first(n));
      }
      if (sorted) {
        targets[0].changeInPlace(call, [&](std::span<Value> elements) { whole.place(elements, descending(code)); },
                                 true);
        return Status::ok();
      }
    }
    targets[0].changeInPlace(call, [&](std::span<Value> elements) {
      size_t n = withoutTrailingEmpty(elements);
      if (n < 2) return;
      std::vector<uint32_t> from = sortPermutation(elements, n, orderOf(code));
      if (descending(code)) std::reverse(from.begin(), from.end());
      applyPermutation(elements, from);
    });
    return Status::ok();
  }

  std::vector<uint32_t> from;
  {
    // Read through a shared hold, let go before anything is changed.
    Value keys = targets[0].snapshot(call);
    std::span<const Value> elements =
        std::span<const Value>(keys.arrayPayload().elements()).subspan(targets[0].first(), targets[0].count());
    size_t n = withoutTrailingEmpty(elements);
    if (n < 2) return Status::ok();
    from = sortPermutation(elements, n, orderOf(code));
  }
  if (descending(code)) std::reverse(from.begin(), from.end());
  for (ArrayTarget& target : targets)
    target.changeInPlace(call, [&](std::span<Value> elements) { applyPermutation(elements, from); });
  return Status::ok();
}

}  // namespace vorn::builtins::math
