// The compiled program the executor runs: statement texts with their kind
// codes, the parts of block and declaration statements parsed once, and
// where every statement came from. It stays unchanged from the end of the
// compile to the end of the run.
#pragma once
#include <cstdint>
#include <variant>
#include <vector>

#include "compiler/statement_kind.h"
#include "platform/text.h"

namespace vorn::compiler {

// Offsets count from the opening statement to its partner; a negative offset
// means there is none (the compiler writes -1 - opener).
struct IfParts {            // IFB and ELSEIF
  Text condition;
  int nextElseIf;
  int elsePart;
  int endIf;
};
struct ForCountParts {
  Text variable;
  Text start;               // not trimmed; the evaluator trims
  Text end;
  Text step;
  int next;
};
struct ForInParts {
  Text variable;
  Text collection;
  int next;
};
struct WhileParts {
  Text condition;
  int wend;
};
struct RepeatParts {
  Text condition;           // the text of the matching UNTIL
  int until;
};
struct CaseEntry {
  int offset;
  Text list;                // the text after CASE
};
struct SelectParts {
  Text selector;
  std::vector<CaseEntry> cases;
  int defaultPart;          // negative without DEFAULT
  int selend;
};
struct TryParts {
  bool except;              // false: FINALLY
  int handler;              // from TRY to its FINALLY or EXCEPT
  int endTry;               // from the handler to ENDTRY
};
// An unclassified statement holding `=` outside quotes and parentheses.
struct AssignmentParts {
  Text target;
  Text value;
  Text threadCall;          // X = THREAD F(...): the call after the word, else empty
};
// One name of a DIM statement, in the order written. What cannot be read is
// kept for the run to report when it reaches the item.
struct DimItem {
  Text name;
  bool readable = true;     // false: brackets or quotes do not balance, or no name
  bool array = false;       // written with brackets
  std::vector<Text> bounds; // trimmed; an empty first one comes from the values
  bool hasValues = false;   // `=` follows
  std::vector<Text> values; // an array's initial values, trimmed (empty: Empty)
  Text value;               // a scalar's initial value
};
struct DimParts {
  std::vector<DimItem> items;
};
struct HashTableItem {
  Text name;
  bool hasOptions = false;
  Text options;             // the flags expression after `=`
};
struct HashTableParts {
  std::vector<HashTableItem> items;
};
// BREAK n and CONTINUE n.
struct LoopLeaveParts {
  Text written;             // the count as written, trimmed (empty: 1)
  bool readable = true;     // false: not a whole number
  int64_t count = 1;
};
// A DEF_DLL the run meets again: the declaration as the DLL table keeps it.
struct DllParts {
  Text declaration;
  Text name;
};

using StatementParts = std::variant<std::monostate, IfParts, ForCountParts, ForInParts,
                                    WhileParts, RepeatParts, SelectParts, TryParts,
                                    AssignmentParts, DimParts, HashTableParts, LoopLeaveParts,
                                    DllParts>;

// Where a statement came from: its line in its file and the source text of
// that line (the part, for a line split at `;`).
struct Origin {
  int line = 0;
  Text text;
  size_t file = 0;          // index into CompiledProgram::files
};

struct CompiledProgram {
  std::vector<Text> statements;
  std::vector<StatementKind> kinds;       // the main script's kind table
  std::vector<StatementParts> parts;
  std::vector<Origin> origins;
  // Include name of each file; entry 0 is the main file, whose name is empty.
  std::vector<Text> files{Text()};

  size_t size() const { return statements.size(); }
  // The "line,text" form of an origin, as error reports and tools show it.
  Text originEntry(size_t statement) const;
};

}  // namespace vorn::compiler
