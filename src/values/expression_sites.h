// The places in a parsed expression that reach outside the evaluator: a name
// to read and a call to dispatch. Each site lives as long as its parsed
// expression, so the layer that answers it may keep what it found in the
// site's cache and skip the search the next time.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>
#include "platform/text.h"
#include "values/variable_store.h"

namespace vorn {

class Expression;

// Filled by whoever answers a call site. Relaxed atomics: script threads
// share parsed expressions, and a stale entry only costs a search.
struct SiteCache {
  static constexpr uint32_t kNone = UINT32_MAX;
  mutable std::atomic<uint32_t> symbol{kNone};
  mutable std::atomic<int32_t> slot{-1};
};

// NAME, NAME[i][j], NAME[i, j], M.NAME, THIS.NAME, .NAME ...
struct NameReference {
  NameReference(TextView reference, TextView name, bool indexed)
      : reference(reference), name(name), indexed(indexed), store(name) {}
  Text reference;  // the whole text, for messages about the reference
  Text name;       // up to the first "[" of an indexed reference
  bool indexed;
  // The variable store's interned name and slot hints.
  mutable NameSite store;
};

// NAME(arguments) as written; the arguments are parsed already, so the
// dispatcher evaluates them without scanning their text again, or takes a
// text where a parameter wants one (arrays, include arguments).
struct CallSite {
  CallSite();
  ~CallSite();
  Text text;           // the whole call, trimmed
  Text name;           // up to the first "("
  Text argumentText;   // between the parentheses
  std::vector<Text> argumentTexts;  // split at top-level commas, trimmed
  std::vector<std::unique_ptr<Expression>> arguments;  // parallel
  SiteCache cache;
};

}  // namespace vorn
