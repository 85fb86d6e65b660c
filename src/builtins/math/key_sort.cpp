// The quicksort of QSORT and its three comparisons.
#include "builtins/math/key_sort.h"
#include "platform/natural_order.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include "platform/collate.h"
#include "values/convert.h"

namespace vorn::builtins::math {

namespace {

// One key prepared once, so the sort compares without converting again;
// small, so a million of them stay close in memory. Value order: Empty and
// Null first, then numbers by value (NaN last among them), then texts by
// code unit, then anything else (arrays, objects). The text orders compare
// every element's text.
struct Key {
  double number = 0;
  uint32_t text = 0;  // position in the sorter's texts
  uint8_t rank = 0;
};

// A number as an unsigned integer with the same order as compareNumbers:
// -0 is 0, every NaN one pattern above the infinities, negatives flipped.
uint64_t orderedBits(double x) {
  if (std::isnan(x)) x = std::numeric_limits<double>::quiet_NaN();
  if (x == 0) x = 0;
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return (bits >> 63) ? ~bits : bits | (uint64_t(1) << 63);
}

int compareNumbers(double a, double b) {
  if (a < b) return -1;
  if (a > b) return 1;
  bool nanA = std::isnan(a), nanB = std::isnan(b);
  return nanA == nanB ? 0 : (nanA ? 1 : -1);
}

class Keys {
 public:
  explicit Keys(SortOrder order) : order_(order) {}

  Key make(const Value& value) {
    Key key;
    if (order_ == SortOrder::Value) {
      if (value.isEmpty() || value.isNull()) return key;
      if (value.isNumberKind() || value.is(Kind::Boolean)) {
        key.rank = 1;
        if (!toNumber(value, key.number)) key.number = 0;
        return key;
      }
      if (!value.isText() && !value.isBytes()) {
        key.rank = 3;
        return key;
      }
      key.rank = 2;
    }
    Text text;
    if (!toText(value, text)) text.clear();
    key.text = uint32_t(texts_.size());
    texts_.push_back(std::move(text));
    return key;
  }

  int compare(const Key& a, const Key& b) const {
    switch (order_) {
      case SortOrder::Unicode: return platform::compareLocale(texts_[a.text], texts_[b.text]);
      case SortOrder::Natural: return platform::compareNatural(texts_[a.text], texts_[b.text]);
      case SortOrder::Value: break;
    }
    if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
    if (a.rank == 1) return compareNumbers(a.number, b.number);
    if (a.rank == 2) return texts_[a.text].compare(texts_[b.text]);
    return 0;
  }

 private:
  SortOrder order_;
  std::vector<Text> texts_;
};


template <typename Item, typename Compare>
class Sorter {
 public:
  Sorter(std::vector<Item>& keys, std::vector<uint32_t>& from, Compare compare)
      : keys_(keys), from_(from), compare_(compare) {}

  // Hoare partitioning around the middle key. The smaller side recurses and
  // the larger one loops, so the depth stays logarithmic; the order the two
  // sides are sorted in does not change the result.
  void sort(int64_t left, int64_t right) {
    while (left < right) {
      int64_t i = left, j = right;
      const Item pivot = keys_[size_t((left + right) / 2)];
      while (i <= j) {
        // The bounds checks keep an inconsistent comparison inside the range.
        while (i < right && compare_(keys_[size_t(i)], pivot) < 0) ++i;
        while (j > left && compare_(keys_[size_t(j)], pivot) > 0) --j;
        if (i <= j) {
          if (i != j) {
            std::swap(keys_[size_t(i)], keys_[size_t(j)]);
            std::swap(from_[size_t(i)], from_[size_t(j)]);
          }
          ++i;
          --j;
        }
      }
      if (j - left < right - i) {
        if (left < j) sort(left, j);
        left = i;
      } else {
        if (i < right) sort(i, right);
        right = j;
      }
    }
  }

 private:
  std::vector<Item>& keys_;
  std::vector<uint32_t>& from_;
  Compare compare_;
};

}  // namespace


std::vector<uint32_t> sortPermutation(std::span<const Value> values, size_t n, SortOrder order) {
  std::vector<uint32_t> from(n);
  for (size_t k = 0; k < n; ++k) from[k] = uint32_t(k);
  if (n < 2) return from;
  // Keys that are all numbers (the common case) become integers in the
  // numbers' order, which compare in one instruction.
  if (order == SortOrder::Value) {
    std::vector<uint64_t> plain(n);
    size_t k = 0;
    for (; k < n; ++k) {
      const Value& v = values[k];
      double x = 0;
      if (v.isDouble()) x = v.realPayload();
      else if (v.is(Kind::Integer)) x = double(v.integerPayload());
      else if (!(v.isNumberKind() || v.is(Kind::Boolean)) || !toNumber(v, x)) break;
      plain[k] = orderedBits(x);
    }
    if (k == n) {
      auto compare = [](uint64_t a, uint64_t b) { return a < b ? -1 : (a > b ? 1 : 0); };
      Sorter<uint64_t, decltype(compare)>(plain, from, compare).sort(0, int64_t(n) - 1);
      return from;
    }
  }
  Keys made(order);
  std::vector<Key> keys;
  keys.reserve(n);
  for (size_t k = 0; k < n; ++k) keys.push_back(made.make(values[k]));
  auto compare = [&made](const Key& a, const Key& b) { return made.compare(a, b); };
  Sorter<Key, decltype(compare)>(keys, from, compare).sort(0, int64_t(n) - 1);
  return from;
}

namespace {

double fromOrderedBits(uint64_t bits) {
  bits = (bits >> 63) ? bits & ~(uint64_t(1) << 63) : ~bits;
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

constexpr uint64_t kSignBit = uint64_t(1) << 63;

// One least-significant-digit pass: the keys in `keys` placed into `other`
// by the digit at `shift`, `count` holding how many keys have each digit
// value (mask + 1 of them); the placed keys end in `keys`. A digit the same
// in every key needs no pass.
template <typename Key, typename Count>
void radixPass(std::vector<Key>& keys, std::vector<Key>& other, Count* count, int shift, Key mask) {
  const size_t n = keys.size();
  if (count[(keys[0] >> shift) & mask] == n) return;
  Count at = 0;
  for (size_t b = 0; b <= size_t(mask); ++b) {
    const Count c = count[b];
    count[b] = at;
    at += c;
  }
  const Key* from = keys.data();
  Key* to = other.data();
  for (size_t k = 0; k < n; ++k) {
    const Key key = from[k];
    to[count[(key >> shift) & mask]++] = key;
  }
  keys.swap(other);
}

// Least significant digit first, over the `bits` low bits of the keys in
// as few passes of at most 11 bits as cover them (2048 counters stay in
// the cache). `keys` and `other` hold n keys each; the sorted keys end in
// `keys`.
template <typename Key>
void radixSort(std::vector<Key>& keys, std::vector<Key>& other, int bits) {
  constexpr int kMostBits = 11;
  const int passes = (bits + kMostBits - 1) / kMostBits;
  if (passes == 0) return;
  const int width = (bits + passes - 1) / passes;
  const Key mask = Key((Key(1) << width) - 1);
  std::vector<size_t> counts(size_t(passes) << width);
  for (Key key : keys)
    for (int d = 0; d < passes; ++d) ++counts[(size_t(d) << width) + ((key >> (width * d)) & mask)];
  for (int d = 0; d < passes; ++d) radixPass(keys, other, &counts[size_t(d) << width], width * d, mask);
}

int bitsOf(uint64_t x) {
  int bits = 0;
  for (; x != 0; x >>= 1) ++bits;
  return bits;
}

// The sort's buffers stay with the thread between calls: fresh memory of
// this size costs a page fault per page on every call.
template <typename Key>
std::vector<Key>& scratch(int which, size_t n) {
  thread_local std::vector<Key> buffers[2];
  buffers[which].resize(n);
  return buffers[which];
}

// Doubles that hold whole numbers up to 2^53 convert to 64-bit integers
// exactly and in order: their keys are the integers, which for numbers
// drawn from a small range span few bits (few radix passes), where the
// bit patterns of the same doubles span nearly all 64.
constexpr double kLargestExact = 9007199254740992.0;  // 2^53

// The key of a whole number in unsigned order; false for an element that is
// no such number (or not of the first element's kind).
template <WholeNumberSort::Keys keys>
inline bool wholeKey(const Value& v, uint64_t& key) {
  if constexpr (keys == WholeNumberSort::Keys::Integers) {
    if (!v.is(Kind::Integer)) return false;
    key = uint64_t(v.integerPayload()) ^ kSignBit;
    return true;
  } else {
    if (!v.isDouble()) return false;
    double x = v.realPayload();
    if constexpr (keys == WholeNumberSort::Keys::WholeDoubles) {
      // NaN fails both bounds; -0 is refused, as it is beside the bits below.
      if (!(x >= -kLargestExact && x <= kLargestExact) || x != std::trunc(x) || (x == 0 && std::signbit(x)))
        return false;
      key = uint64_t(int64_t(x)) ^ kSignBit;
    } else {
      if (std::isnan(x) || (x == 0 && std::signbit(x))) return false;
      key = orderedBits(x);
    }
    return true;
  }
}

bool wholeKey(const Value& v, WholeNumberSort::Keys keys, uint64_t& key) {
  switch (keys) {
    case WholeNumberSort::Keys::Integers: return wholeKey<WholeNumberSort::Keys::Integers>(v, key);
    case WholeNumberSort::Keys::WholeDoubles: return wholeKey<WholeNumberSort::Keys::WholeDoubles>(v, key);
    case WholeNumberSort::Keys::DoubleBits: break;
  }
  return wholeKey<WholeNumberSort::Keys::DoubleBits>(v, key);
}

// The first read of the elements: their range, and, while every key lies
// within 2^31 of the first one, the keys as 32-bit offsets from it (the
// sign bit flipped, so they sort unsigned) with the counts of their three
// 11-bit digits, so the radix sort needs no pass of its own to count.
enum class FirstRead : uint8_t { Refused, Fraction, Wide, Offsets };
constexpr int kDigitBits = 11;
constexpr uint32_t kDigitMask = (1u << kDigitBits) - 1;
using DigitCounts = std::vector<uint32_t>;  // 3 << kDigitBits

template <WholeNumberSort::Keys keys>
FirstRead readKeys(std::span<const Value> elements, std::vector<uint32_t>& offsets, DigitCounts& counts,
                   uint64_t& low, uint64_t& high, uint64_t& first) {
  uint64_t key = 0;
  if (!wholeKey<keys>(elements[0], key))
    return keys == WholeNumberSort::Keys::WholeDoubles && elements[0].isDouble() ? FirstRead::Fraction
                                                                                 : FirstRead::Refused;
  low = high = first = key;
  bool held = true;
  uint32_t* out = offsets.data();
  uint32_t* count = counts.data();
  const size_t n = elements.size();
  for (size_t k = 0; k < n; ++k) {
    __builtin_prefetch(&elements[std::min(k + 64, n - 1)]);
    if (!wholeKey<keys>(elements[k], key))
      return keys == WholeNumberSort::Keys::WholeDoubles && elements[k].isDouble() ? FirstRead::Fraction
                                                                                   : FirstRead::Refused;
    low = std::min(low, key);
    high = std::max(high, key);
    const int64_t offset = int64_t(key - first);
    held &= offset == int64_t(int32_t(offset));
    const uint32_t biased = uint32_t(offset) ^ 0x80000000u;
    out[k] = biased;
    ++count[biased & kDigitMask];
    ++count[(1 << kDigitBits) + ((biased >> kDigitBits) & kDigitMask)];
    ++count[(2 << kDigitBits) + (biased >> (2 * kDigitBits))];
  }
  return held ? FirstRead::Offsets : FirstRead::Wide;
}

// The radix passes over offsets whose digits the first read counted.
void sortCounted(std::vector<uint32_t>& keys, std::vector<uint32_t>& other, DigitCounts& counts) {
  for (int d = 0; d < 3; ++d) radixPass(keys, other, &counts[size_t(d) << kDigitBits], kDigitBits * d, kDigitMask);
}

template <WholeNumberSort::Keys keys>
inline Value fromWholeKey(uint64_t key) {
  if constexpr (keys == WholeNumberSort::Keys::Integers) return Value::integer(int32_t(int64_t(key ^ kSignBit)));
  else if constexpr (keys == WholeNumberSort::Keys::WholeDoubles) return Value::number(double(int64_t(key ^ kSignBit)));
  else return Value::number(fromOrderedBits(key));
}

}  // namespace

bool WholeNumberSort::sort(std::span<const Value> elements) {
  n_ = elements.size();
  if (n_ < 2 || n_ > UINT32_MAX) return false;
  keys_ = elements[0].isDouble() ? Keys::WholeDoubles : Keys::Integers;
  std::vector<uint32_t>& offsets = scratch<uint32_t>(0, n_);
  thread_local DigitCounts counts;
  uint64_t high = 0, first = 0;
  FirstRead read = FirstRead::Refused;
  for (;;) {
    counts.assign(size_t(3) << kDigitBits, 0);
    switch (keys_) {
      case Keys::Integers: read = readKeys<Keys::Integers>(elements, offsets, counts, low_, high, first); break;
      case Keys::WholeDoubles: read = readKeys<Keys::WholeDoubles>(elements, offsets, counts, low_, high, first); break;
      case Keys::DoubleBits: read = readKeys<Keys::DoubleBits>(elements, offsets, counts, low_, high, first); break;
    }
    if (read != FirstRead::Fraction) break;
    // A double with a fraction (or beyond 2^53): the doubles are sorted by
    // their bits.
    keys_ = Keys::DoubleBits;
  }
  if (read == FirstRead::Refused) return false;
  if (read == FirstRead::Offsets) {
    // The offsets from the first key, sign flipped, are the keys less
    // first - 2^31.
    low_ = first - 0x80000000u;
    narrow_ = true;
    sortCounted(offsets, scratch<uint32_t>(1, n_), counts);
    return true;
  }
  uint64_t key = 0;
  narrow_ = high - low_ <= UINT32_MAX;
  if (narrow_) {
    // Keys within 2^32 of each other sort as 32-bit offsets from the lowest:
    // half the memory to move.
    for (size_t k = 0; k < n_; ++k) offsets[k] = uint32_t((wholeKey(elements[k], keys_, key), key) - low_);
    radixSort(offsets, scratch<uint32_t>(1, n_), bitsOf(high - low_));
  } else {
    std::vector<uint64_t>& wide = scratch<uint64_t>(0, n_);
    for (size_t k = 0; k < n_; ++k) wide[k] = (wholeKey(elements[k], keys_, key), key) - low_;
    radixSort(wide, scratch<uint64_t>(1, n_), bitsOf(high - low_));
  }
  return true;
}

namespace {

template <WholeNumberSort::Keys keys, typename Key>
void placeKeys(std::span<Value> elements, size_t n, const std::vector<Key>& sorted, uint64_t low, bool descending) {
  if (descending)
    for (size_t k = 0; k < n; ++k) elements[n - 1 - k] = fromWholeKey<keys>(low + sorted[k]);
  else
    for (size_t k = 0; k < n; ++k) elements[k] = fromWholeKey<keys>(low + sorted[k]);
}

template <typename Key>
void placeKeys(WholeNumberSort::Keys keys, std::span<Value> elements, size_t n, const std::vector<Key>& sorted,
               uint64_t low, bool descending) {
  switch (keys) {
    case WholeNumberSort::Keys::Integers:
      return placeKeys<WholeNumberSort::Keys::Integers>(elements, n, sorted, low, descending);
    case WholeNumberSort::Keys::WholeDoubles:
      return placeKeys<WholeNumberSort::Keys::WholeDoubles>(elements, n, sorted, low, descending);
    case WholeNumberSort::Keys::DoubleBits:
      return placeKeys<WholeNumberSort::Keys::DoubleBits>(elements, n, sorted, low, descending);
  }
}

}  // namespace

void WholeNumberSort::place(std::span<Value> elements, bool descending) const {
  const size_t n = std::min(n_, elements.size());
  if (narrow_) placeKeys(keys_, elements, n, scratch<uint32_t>(0, n_), low_, descending);
  else placeKeys(keys_, elements, n, scratch<uint64_t>(0, n_), low_, descending);
}

bool sortWholeNumbers(std::span<Value> elements, bool descending) {
  WholeNumberSort sorted;
  if (!sorted.sort(elements)) return false;
  sorted.place(elements, descending);
  return true;
}

void applyPermutation(std::span<Value> elements, const std::vector<uint32_t>& from) {
  const size_t n = from.size();
  if (elements.size() < n) {
    std::vector<Value> sorted(elements.size());
    for (size_t k = 0; k < sorted.size(); ++k)
      if (from[k] < elements.size()) sorted[k] = std::move(elements[from[k]]);
    std::move(sorted.begin(), sorted.end(), elements.begin());
    return;
  }
  // Cycle by cycle: each element moves once, with one held aside per cycle.
  std::vector<bool> placed(n);
  for (size_t start = 0; start < n; ++start) {
    if (placed[start] || from[start] == start) continue;
    Value carried = std::move(elements[start]);
    for (size_t k = start;;) {
      placed[k] = true;
      size_t source = from[k];
      if (source == start) {
        elements[k] = std::move(carried);
        break;
      }
      elements[k] = std::move(elements[source]);
      k = source;
    }
  }
}

}  // namespace vorn::builtins::math
