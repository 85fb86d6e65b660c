// BETWEENSTR: the text between the n-th from-text and the to-text after it.
#include "builtins/strings/string_functions.h"
#include "builtins/strings/text_units.h"

namespace vorn::builtins::strings {

namespace {

struct Found {
  size_t begin = 0, end = 0;  // the text between, as unit offsets
};

// Forward: repeat n times: the from-text at or after `at`, the to-text after
// it. Between repetitions the search goes on after the to-text, or with
// `overlap` right after the from-text.
bool searchForward(TextView text, TextView from, TextView to, int64_t n, bool overlap, Found& out) {
  size_t at = 0;
  for (int64_t k = 0; k < n; ++k) {
    size_t f = from.empty() ? at : text.find(from, at);
    if (f == TextView::npos) return false;
    size_t afterFrom = f + from.size();
    size_t t = to.empty() ? text.size() : text.find(to, afterFrom);
    if (t == TextView::npos) return false;
    out = {afterFrom, t};
    size_t next = overlap ? afterFrom : t + to.size();
    if (next == at && k > 0) break;  // nothing moves: every further round finds the same
    at = next;
  }
  return true;
}

// From the end: the roles swap: the to-text is found first, searching
// backwards, and the from-text before it.
bool searchBackward(TextView text, TextView from, TextView to, int64_t n, bool overlap, Found& out) {
  size_t limit = text.size();  // matches must end at or before this
  for (int64_t k = 0; k < n; ++k) {
    size_t t;
    if (to.empty()) {
      t = limit;
    } else {
      if (limit < to.size()) return false;
      t = text.rfind(to, limit - to.size());
      if (t == TextView::npos) return false;
    }
    size_t f;
    if (from.empty()) {
      f = 0;
    } else {
      if (t < from.size()) return false;
      f = text.rfind(from, t - from.size());
      if (f == TextView::npos) return false;
    }
    out = {f + from.size(), t};
    size_t next = overlap ? t : f;
    if (next == limit && k > 0) break;
    limit = next;
  }
  return true;
}

}  // namespace

Status betweenStr(BuiltinCall& call, Value& result) {
  const Text& original = call.text(0);
  Text text = original, from = call.text(1), to = call.text(2);
  if (!call.host().sameStr()) {
    upperAsciiInPlace(text);
    upperAsciiInPlace(from);
    upperAsciiInPlace(to);
  }
  foldYenInPlace(text);
  foldYenInPlace(from);
  foldYenInPlace(to);
  int64_t n = call.integer(3);
  bool overlap = call.integer(4) != 0;
  Found found;
  bool ok = n < 0 ? searchBackward(text, from, to, n == INT64_MIN ? INT64_MAX : -n, overlap, found)
                  : searchForward(text, from, to, n == 0 ? 1 : n, overlap, found);
  result = ok ? Value::text(original.substr(found.begin, found.end - found.begin)) : Value::empty();
  return Status::ok();
}

}  // namespace vorn::builtins::strings
