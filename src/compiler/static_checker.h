// The checker behind checkProgram (static_check.h): one object per check,
// answering the evaluator's check-mode seams. Its work is split by job:
// static_check.cpp walks functions and statements, static_check_names.cpp
// checks names, assignment targets and declarations, static_check_calls.cpp
// checks calls and COM member use.
#pragma once
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>
#include "builtins/call_check.h"
#include "compiler/static_check.h"
#include "compiler/static_check_messages.h"
#include "values/expression_seams.h"
#include "values/frame.h"

namespace vorn::compiler {

// The locals of one function as the check sees them: names only, with the
// number of dimensions and whether each is a hash table. The Frame carries
// the module name and WITH target the evaluator reads.
class CheckFrame {
 public:
  struct Local {
    int dimensions = 0;
    bool hashTable = false;
  };
  const Local* find(TextView name) const;
  void declare(TextView name, int dimensions = 0, bool hashTable = false);

  Frame frame;
  std::vector<Value> withStack;
  int loopDepth = 0;

 private:
  std::unordered_map<Text, Local> locals_;
};

// A reference cut into its name and index texts: A[1][2] and A[1, 2] both
// give A with "1" and "2". A suffix that is not a run of bracket groups
// leaves the whole text as the name.
struct IndexedName {
  Text name;
  std::vector<Text> indices;
};
IndexedName splitIndexedName(TextView reference);

class StaticChecker : public StaticCheckSeam,
                      public CallSeam,
                      public ErrorReporter,
                      public builtins::BuiltinCheckHost {
 public:
  StaticChecker(const CheckedProgram& checked, Language language);
  std::optional<CompileError> run();

  // StaticCheckSeam: the evaluator met a name, member or call.
  void checkName(const NameReference& site, EvalContext& context) override;
  void checkMember(TextView reference, EvalContext& context) override;
  void checkCall(const CallSite& site, EvalContext& context) override;
  // CallSeam: never called in check mode; module names decide member reads.
  bool call(const CallSite&, EvalContext&, Value&) override { return false; }
  bool isModuleName(TextView name) const override;
  // ErrorReporter: only the first problem counts.
  void report(TextView message) override;
  // BuiltinCheckHost.
  void checkExpression(TextView text) override;
  bool isConstantOrTextBlock(TextView name) const override;
  Text reservedWordMessage(TextView name) const override;

 private:
  // --- static_check.cpp: the walk ---
  void checkFunction(int32_t function);
  void walkFunction(int32_t function);
  // The module of a function's qualified name; empty outside modules.
  Text moduleOfFunction(TextView name) const;
  bool declareParameters(size_t declaration);
  void checkStatement(size_t statement);
  void checkLoopLeave(TextView count, CheckMessage outside, CheckMessage wrong);
  void checkWith(TextView object);
  void checkNumeric(TextView text, CheckMessage problem, bool condition = false);

  // --- static_check_names.cpp ---
  void checkNameText(TextView reference);
  void checkAssignmentTarget(TextView target, TextView value);
  void checkDim(TextView text);
  void checkHashTable(TextView text);
  // Declares a local after the reserved-word, name and definition tests;
  // false when one failed (reported).
  bool declareChecked(TextView name, int dimensions, bool hashTable, bool redefinitionTest);
  void checkPlainStatement(TextView text);

  // --- static_check_calls.cpp ---
  void checkCallText(TextView text, bool threadMode, bool includeMode);
  void checkUserParameters(int32_t function, size_t argumentCount, TextView calledAs);
  void checkArrayArgument(TextView argument, const Parameter& parameter);
  void checkMemberText(TextView reference);
  void checkMethodCall(TextView text);
  void checkPropertyTarget(TextView target);

  // --- shared helpers ---
  bool stopped() const { return error_.has_value(); }
  void fail(CheckMessage id, TextView detail = {});
  void failAt(size_t statement, Text message);
  // Evaluates in check mode in the current frame; false when it failed.
  bool evaluateChecked(TextView text, Value& out, bool condition = false);
  int32_t findFunction(TextView name, bool exact) const;
  bool isModuleMember(TextView dottedName) const;
  bool isConstant(TextView name) const;
  bool isTextBlock(TextView name) const;
  struct GlobalName {
    enum Kind { None, Variable, HashTable } kind = None;
    bool hidden = false;  // module-private, seen from outside its module
  };
  GlobalName findGlobal(TextView name);

  const CheckedProgram& checked_;
  const CompiledProgram& program_;
  Language language_;
  std::unique_ptr<CheckFrame> frame_;
  size_t current_ = 0;
  int nesting_ = 0;  // check-mode evaluations inside each other
  std::optional<CompileError> error_;
  // Functions whose parameter list (defaults, VAR) passed once already.
  std::vector<bool> defaultsChecked_;
};

}  // namespace vorn::compiler
