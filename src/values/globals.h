// The engine-wide tables of one program: the global frame (PUBLIC variables,
// module-level DIM variables and public HASHTBLs), the module-private flags,
// CONST values, TEXTBLOCK texts and the DEF_DLL names.
//
// Locking: the global frame and the privacy flags are shared by every
// script thread and are reached only through lock(), which holds the global
// variable lock for as long as the returned handle lives. Take it after the
// local lookup failed, copy what you need and let it go; call nothing else
// under it (in particular not the evaluator, which may read globals too).
// Constants and text blocks are filled by the declaration pass before the
// first statement runs and only read during the run, so they need no lock;
// the DLL names have dllLock() (DEF_DLL runs again as a statement).
#pragma once
#include <mutex>
#include <vector>
#include "values/frame.h"
#include "values/name_table.h"

namespace vorn {

class GlobalStore {
 public:
  class Locked {
   public:
    Frame& frame() { return store_.frame_; }
    // One flag per global variable slot / global hash table: declared with
    // DIM inside a MODULE or CLASS.
    std::vector<bool>& privateVariables() { return store_.privateVariables_; }
    std::vector<bool>& privateHashTables() { return store_.privateHashTables_; }

   private:
    friend class GlobalStore;
    explicit Locked(GlobalStore& store) : guard_(store.lock_), store_(store) {}
    std::unique_lock<std::mutex> guard_;
    GlobalStore& store_;
  };

  GlobalStore() = default;
  GlobalStore(const GlobalStore&) = delete;
  GlobalStore& operator=(const GlobalStore&) = delete;

  Locked lock() { return Locked(*this); }
  // The global frame's generation (Frame::generation), read without the lock.
  uint64_t variableGeneration() const { return frame_.generation(); }

  NameTable& constantNames() { return constantNames_; }
  std::vector<Value>& constantValues() { return constantValues_; }
  NameTable& textBlockNames() { return textBlockNames_; }
  std::vector<Text>& textBlocks() { return textBlocks_; }
  NameTable& dllFunctionNames() { return dllFunctionNames_; }
  // A DEF_DLL statement may run while script threads call DLL functions:
  // during a run, the DLL names and declarations are read and changed
  // under this lock.
  std::mutex& dllLock() { return dllLock_; }
  // The declaration text of each DLL function, parallel to its name.
  std::vector<Text>& dllDeclarations() { return dllDeclarations_; }

  // Empties every table (a new run is being prepared).
  void clear();

 private:
  std::mutex lock_;  // the global variable lock
  Frame frame_{NameCase::Folded};
  std::vector<bool> privateVariables_;
  std::vector<bool> privateHashTables_;

  NameTable constantNames_;
  std::vector<Value> constantValues_;
  NameTable textBlockNames_;
  std::vector<Text> textBlocks_;
  NameTable dllFunctionNames_;
  std::vector<Text> dllDeclarations_;
  std::mutex dllLock_;
};

// The names a global lookup tries, in order. In module code a plain X is
// first tried as M.X; THIS.X means M.X; GLOBAL.X means X; .X names a member
// of the innermost WITH target. A ".X" whose WITH target is not a text
// cannot be resolved at all (count 0).
struct GlobalNameCandidates {
  Text names[2];
  int count = 0;
};
GlobalNameCandidates globalNameCandidates(TextView name, const Frame& frame);

// ResolveGlobalName: the first candidate `find` knows (find returns a
// position or -1), else -1.
template <typename Find>
int32_t resolveGlobalName(TextView name, const Frame& frame, Find&& find) {
  GlobalNameCandidates candidates = globalNameCandidates(name, frame);
  for (int i = 0; i < candidates.count; ++i) {
    int32_t position = find(TextView(candidates.names[i]));
    if (position >= 0) return position;
  }
  return -1;
}

}  // namespace vorn
