// GetValue and PutValue on the store: a name read or assigned, with index
// Values the evaluator has already computed from the reference's index texts
// (values/reference.h splits them).
//
// The evaluator keeps one NameSite per name in its parsed expression; the
// site remembers the slots it found, so repeated executions skip the
// lookups (the hints are checked, never trusted).
//
// Reading tries, in order: a local variable, TRUE/FALSE, a global variable
// (under the global lock), and with indices a hash table of the frame, then
// a global one. What remains of GetValue (predefined constants, NULL,
// NOTHING, EMPTY, TRY_ERRMSG, G_TIME_*, text blocks, CONST, and finally
// "It isn't defined") is the caller's, as those tables live elsewhere.
#pragma once
#include <cstdint>
#include "values/globals.h"
#include "values/hash_access.h"

namespace vorn {

struct NameSite {
  explicit NameSite(TextView name) : symbol(intern(name)) {}
  Symbol symbol;
  int32_t localSlot = -1;   // hint for the frame's variables
  int32_t globalSlot = -1;  // hint for the global frame's variables
  // The global frame's generation when no global variable answered this
  // plain name: while it holds, a hash-table access skips that search.
  uint64_t globalMiss = 0;
};

enum class Lookup : uint8_t {
  Found,     // read; `status` tells whether it succeeded
  NotFound,  // no variable or hash table of that name: go on with the rest
};

// `name` is the base name (as in the site), `reference` the whole reference
// text for hash messages. Any failure sets frame.errorFlag; the caller
// reports status.message() unless reading silently.
Lookup readVariable(Frame& frame, GlobalStore& globals, NameSite& site, TextView name, TextView reference,
                    Indices indices, Value& out, Status& status);

struct AssignOptions {
  bool indexed = false;   // the reference ended in ']' (even with no index Values)
  bool noCreate = false;  // an unknown name is not declared as a local scalar
};

// PutValue: a local, then a global, then with indices a hash table of the
// frame or a global one; `h = HASH_REMOVEALL` clears a hash table; an unknown
// plain name becomes a local scalar. Does nothing while the frame aborts. A
// name nothing matches under noCreate fails silently.
Status assignVariable(Frame& frame, GlobalStore& globals, NameSite& site, TextView name, TextView reference,
                      Indices indices, const Value& value, AssignOptions options = {});

// The in-place form of `S = S + tail` for a scalar S holding a text: the
// text grows without a copy while nothing else shares it, which keeps a
// loop of appends linear. NotFound when S is no local or global scalar
// holding a text; the caller then evaluates the assignment in full.
Lookup appendToText(Frame& frame, GlobalStore& globals, NameSite& site, TextView name, TextView tail);

}  // namespace vorn
