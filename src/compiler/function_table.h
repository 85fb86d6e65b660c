// The tables of user functions and modules the declaration pass fills and the
// call dispatch and static check read: qualified names, the kind and
// declaration statement of each function, its parameters parsed once, and the
// module numbers. They stay unchanged from the end of the compile to the end
// of the run.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/text.h"
#include "values/name_table.h"

namespace vorn::compiler {

enum class FunctionKind : uint8_t { Function = 1, Procedure = 2 };

struct Parameter {
  Text name;                // without VAR, default and brackets
  Text defaultText;         // the expression after `=`, empty without one
  bool hasDefault = false;
  bool byReference = false; // VAR
  bool isArray = false;     // declared with `[`
  Text text;                // as written, trimmed
};

struct FunctionRecord {
  FunctionKind kind = FunctionKind::Function;
  size_t statement = 0;     // the declaration line
  Text declaration;         // its text, for reports
  std::vector<Parameter> parameters;
};

// The parameters of a declaration line: the text after the first `(`, split
// at `(`, `,` and `)` outside quotes, each item trimmed; the list ends at the
// first empty item.
std::vector<Parameter> parseParameters(TextView declaration);

class FunctionTable {
 public:
  // False when the name is known already.
  bool add(TextView qualifiedName, FunctionRecord record);
  // Position of a function, or -1. Names compare through ASCII upper-casing.
  int32_t find(TextView qualifiedName) const { return names_.find(qualifiedName); }
  const FunctionRecord& record(int32_t position) const { return records_[position]; }
  const Text& nameAt(int32_t position) const { return names_.nameAt(position); }
  int32_t size() const { return names_.size(); }
  // The record as the engine lists it: kind, a comma, the statement number.
  Text recordText(int32_t position) const;
  void clear();

 private:
  NameTable names_;
  std::vector<FunctionRecord> records_;
};

class ModuleTable {
 public:
  // False when the name is known already.
  bool add(TextView name, int32_t number);
  int32_t find(TextView name) const { return names_.find(name); }
  const Text& nameAt(int32_t position) const { return names_.nameAt(position); }
  int32_t numberAt(int32_t position) const { return numbers_[position]; }
  int32_t size() const { return names_.size(); }
  void clear();

 private:
  NameTable names_;
  std::vector<int32_t> numbers_;
};

// Everything a compile declares outside the value store.
struct DeclarationTables {
  FunctionTable functions;
  ModuleTable modules;
  void clear() {
    functions.clear();
    modules.clear();
  }
};

}  // namespace vorn::compiler
