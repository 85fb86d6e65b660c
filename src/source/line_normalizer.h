// Line normalisation: one physical script line in, one normal-form line out.
// Cuts comments, joins continued lines, trims, folds case outside strings,
// keeps text blocks verbatim and numbers modules and classes.
#pragma once
#include <unordered_map>
#include "platform/text.h"

namespace vorn {

// Module and class numbers of one load, given in order of first appearance
// and shared by every normaliser of that load.
class ModuleNumbers {
 public:
  int numberOf(const Text& name);
  void clear() { numbers_.clear(); }

 private:
  std::unordered_map<Text, int> numbers_;
};

class LineNormalizer {
 public:
  LineNormalizer(ModuleNumbers& modules, bool numberModules)
      : modules_(modules), numberModules_(numberModules) {}

  // A continued line and a comment-only line inside a continuation give an
  // empty line; the joined statement comes out on the line that ends it.
  Text normalize(TextView raw);

  bool inTextBlock() const { return textBlock_; }
  // True while lines ending in `_` are being collected.
  bool continuing() const { return !continuation_.empty(); }
  // True when the last line given ended in `_` and was collected.
  bool lastLineContinued() const { return lastLineContinued_; }

  // Forgets an open continuation or text block, so that neither leaks from
  // one file into the next.
  void startFile();

  void setModuleNumbering(bool on) { numberModules_ = on; }

 private:
  Text normalForm(TextView line, TextView beforeBlankReplacement, TextView keyword);

  ModuleNumbers& modules_;
  bool numberModules_;
  bool textBlock_ = false;
  bool lastLineContinued_ = false;
  Text continuation_;
};

}  // namespace vorn
