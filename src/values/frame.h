// THensuFmt: the frame record of one scope instance (the main body, one call
// of a user function, or the global scope). It holds the scope's variables
// and hash tables, and the per-activation state the evaluator, executor and
// error handling read and write.
//
// Variables are found by Symbol (values/symbols.h). A variable's slot never
// changes once added, so a caller may keep the slot it found as a hint for
// the next lookup at the same place in the program: findSlot(symbol, hint)
// checks the hint with one comparison before it searches.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>
#include "values/hash_table.h"
#include "values/name_table.h"
#include "values/symbols.h"
#include "values/value.h"

namespace vorn {

// The value G_IMG_X and G_IMG_Y hold before any image search.
constexpr int32_t kNoImagePosition = -999999;

// One variable: a scalar holds its value; a declared array (DIM A[3]) holds
// an array Value whose ArrayData has the elements and bounds, shared copy on
// write with any array passed on from it.
struct Variable {
  Value value;
  bool isArray = false;

  const ArrayData& array() const { return value.arrayPayload(); }
  ArrayData& arrayForWrite() { return value.arrayForWrite(); }
};

// What built-in families keep with each activation, read through the
// frame-dependent names: the last image hit (G_IMG_X, G_IMG_Y) and the moment
// of the last GETTIME (G_TIME_*).
struct FamilyFrameState {
  int32_t imageX = kNoImagePosition;
  int32_t imageY = kNoImagePosition;
  double timeStamp = 0;  // OLE date
};

// The per-activation state of a frame record, reset as one when a frame is
// taken for another call.
struct FrameActivation {
  bool abortFlag = false;       // execution of this frame must stop
  bool byteStringFlag = false;  // a byte-string built-in ran in this evaluation
  bool errorFlag = false;       // a read in this frame failed
  bool caughtFlag = false;
  // FOR … IN evaluates its collection: result arrays filled meanwhile carry
  // the suffix "_TMP" (GETDIR_FILES_TMP), so the loop leaves the script's
  // own arrays alone.
  bool collectingForIn = false;
  int32_t currentStatement = 0;  // relative to statementBase
  int32_t statementBase = 0;
  int32_t tryDepth = 0;
  int32_t threadSlot = 0;
  FamilyFrameState families;
  Text resultArrayName;  // the array the running built-in fills
  Text errorMessage;     // TRY_ERRMSG
  Text errorLocation;    // TRY_ERRLINE
  Text moduleName;       // MODULE or CLASS whose code runs here; empty outside
  Value withTarget;      // text naming the innermost WITH object, else Empty
};

class Frame : public FrameActivation {
 public:
  // Hash-table names of a function frame compare exactly; the global frame's
  // fold case like every engine-wide table.
  explicit Frame(NameCase hashNameCase = NameCase::Exact) : hashNameCase_(hashNameCase) {}
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  // --- Variables ---
  // From the names: a Variable's size is no power of two, so counting
  // variables_ would divide.
  int32_t variableCount() const { return static_cast<int32_t>(symbols_.size()); }
  // The slot of a variable, or -1.
  int32_t findSlot(Symbol symbol) const;
  // Same, trying `hint` first; on success the hint holds the slot found.
  int32_t findSlot(Symbol symbol, int32_t& hint) const {
    if (hint >= 0 && hint < variableCount() && symbols_[hint] == symbol) return hint;
    int32_t slot = findSlot(symbol);
    if (slot >= 0) hint = slot;
    return slot;
  }
  int32_t findVariable(TextView name) const;
  // Changes whenever a variable is added or the store cleared; never the
  // same number for two different states of any frame in the process. A
  // site that found no variable here may skip the search while it holds.
  // Atomic: other threads read it without the global variable lock.
  uint64_t generation() const { return generation_.load(std::memory_order_acquire); }
  Symbol symbolAt(int32_t slot) const { return symbols_[slot]; }
  const Text& variableName(int32_t slot) const { return symbolName(symbols_[slot]); }
  Variable& variable(int32_t slot) { return variables_[slot]; }
  const Variable& variable(int32_t slot) const { return variables_[slot]; }
  // Appends a scalar holding Empty. Precondition: findSlot(symbol) < 0.
  int32_t addVariable(Symbol symbol);
  // The slot of the variable, added as an Empty scalar when absent.
  int32_t slotOrAdd(Symbol symbol);

  // --- Hash tables (HASHTBL) ---
  // Position of a hash table of this frame, or -1.
  int32_t findHashTable(TextView name) const;
  HashTable& hashTable(int32_t position) { return *hashTables_[position]; }
  int32_t hashTableCount() const { return static_cast<int32_t>(hashTables_.size()); }
  // Appends a new empty table. Precondition: findHashTable(name) < 0.
  int32_t addHashTable(TextView name, bool caseCare, bool sortKeys);
  // The names of the frame's tables; null before the first HASHTBL.
  const NameTable* hashTableNames() const { return hashNames_.get(); }

  // Empties every variable and hash table (a new run of the global frame).
  void clearStore();
  // The end of a call: every value goes (objects are released now, as with
  // a dropped frame), but the names keep their slots for the next call of
  // the same function. A frame with hash tables is cleared whole.
  void emptyValues();
  // Back to the state of a new frame for another call, keeping the
  // capacity of the variable storage. When the frame's names are exactly
  // `layout`, slot by slot, they stay (their values Empty) and the result is
  // true; otherwise the store is cleared.
  bool reuse(NameCase hashNameCase, std::span<const Symbol> layout = {});

 private:
  static constexpr size_t kLinearSearchLimit = 8;

  // Every variable back to Empty, its slot and name kept.
  void emptyVariables();

  std::vector<Symbol> symbols_;  // slot -> name
  std::vector<Variable> variables_;
  // Symbol -> slot, built once a frame has more variables than a short
  // linear search handles well.
  std::unordered_map<Symbol, int32_t> slots_;
  std::atomic<uint64_t> generation_{nextGeneration()};
  static uint64_t nextGeneration();
  void bumpGeneration();

  NameCase hashNameCase_;
  std::unique_ptr<NameTable> hashNames_;
  std::vector<std::unique_ptr<HashTable>> hashTables_;
};

// Inline, as emptyValues() and reuse(): once per call.
inline void Frame::emptyVariables() {
  for (Variable& variable : variables_) {
    if (!variable.value.isEmpty()) variable.value = Value();
    variable.isArray = false;
  }
}

inline void Frame::emptyValues() {
  if (hashNames_ || !hashTables_.empty()) return clearStore();
  emptyVariables();
}

// Inline: a pooled call frame is made ready once per call.
inline bool Frame::reuse(NameCase hashNameCase, std::span<const Symbol> layout) {
  // The same names in the same slots: no site can tell the kept names from
  // new ones, so the generation stays too.
  bool kept = !hashNames_ && hashTables_.empty() && symbols_.size() == layout.size();
  for (size_t i = 0; kept && i < layout.size(); ++i) kept = symbols_[i] == layout[i];
  if (kept) {
    // A pooled frame comes emptied already (emptyValues): this costs a
    // test per slot.
    emptyVariables();
  } else if (!symbols_.empty() || !slots_.empty() || hashNames_ || !hashTables_.empty()) {
    clearStore();
  }
  hashNameCase_ = hashNameCase;
  static_cast<FrameActivation&>(*this) = FrameActivation{};
  return kept;
}

}  // namespace vorn
