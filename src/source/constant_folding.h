// The reader's small constant evaluator: folds the expressions a CALL path or
// a CONST line may use (string and number literals, `+`, parentheses, reader
// constants and the five directory macros) before any script runs.
#pragma once
#include <optional>
#include <unordered_map>
#include "platform/text.h"

namespace vorn {

struct FoldedValue {
  Text text;                   // the value as text, special tokens expanded
  std::optional<double> number;  // set when the value is a number
};

// Constants of one load. The first definition of a name wins.
class ReaderConstants {
 public:
  void clear() { entries_.clear(); }
  void define(TextView name, FoldedValue value);
  const FoldedValue* find(TextView name) const;
  size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<Text, FoldedValue> entries_;
};

struct FoldResult {
  bool ok = false;
  FoldedValue value;  // on failure: the input text, as a string
};

FoldResult foldConstantExpression(TextView expression, const ReaderConstants& constants);

// Records `CONST <name> = <expression>` from a normalised line; a value that
// cannot be folded is kept as its expression text.
void recordReaderConstant(TextView line, ReaderConstants& constants);


}  // namespace vorn
