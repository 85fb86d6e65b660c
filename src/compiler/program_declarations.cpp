// The declaration pass, statement by statement, in the order the language
// gives: text blocks, modules, functions, RESULT, CONST, globals, hash tables,
// module-level statements, DEF_DLL and OPTION.
#include "compiler/program_declarations.h"

#include "compiler/compile_error.h"
#include "compiler/dll_declaration.h"
#include "compiler/global_declarations.h"
#include "compiler/option_statement.h"
#include "compiler/statement_text.h"

namespace vorn::compiler {

namespace {

// Separator placed between the lines of a named text block when it closes.
constexpr TextView kLineBreak = u"\r\n";

// True only when the word is followed by a space: `HASHTBL A` passes, but `HASHTBL` alone or
// `HASHTBLX` does not.
bool startsWithWord(TextView text, TextView word) {
  return text.size() > word.size() && text.substr(0, word.size()) == word && text[word.size()] == u' ';
}

// Names of text blocks and modules.
bool validBlockName(TextView name) { return name.find_first_of(u" ,+*/=<>()![]?") == TextView::npos; }

// Unlike block names, function names may hold blanks, `/` and square brackets. The parameter list
// is cut off before this check.
bool validFunctionName(TextView name) { return name.find_first_of(u",+*=<>()!?") == TextView::npos; }

// Turns an error text returned by the declaration helpers into a marker statement.
Text markerOf(TextView message) { return Text(kMarkerPrefix) + Text(message); }

}  // namespace

// One statement's trip through the steps.
class ProgramDeclarations::Step {
 public:
  // Copies the statement text and splits it once into keyword and operand, which every step reads.
  Step(ProgramDeclarations& pass, CompiledProgram& program, size_t index)
      : p_(pass), program_(program), index_(index), text_(program.statements[index]) {
    Words words = splitFirstWord(text_);
    word_ = Text(words.word);
    operand_ = Text(words.rest);
  }

  std::optional<CompileError> run() {
    // This check must come before the empty and marker test: inside a text block every line, even
    // an empty one or a marker, belongs to the block. A stray ENDTEXTBLOCK also goes there so it
    // can be reported as unpaired.
    if (p_.scope_.insideTextBlock || word_ == u"ENDTEXTBLOCK") {
      textBlockLine();
      return std::nullopt;
    }
    if (text_.empty() || isMarker(text_)) return std::nullopt;
    if (word_ == u"TEXTBLOCK") {
      openTextBlock();
    } else if (word_ == u"MODULE" || word_ == u"CLASS") {
      openModule();
    } else if (word_ == u"ENDMODULE" || word_ == u"ENDCLASS") {
      closeModule();
    } else if (word_ == u"FUNCTION" || word_ == u"PROCEDURE") {
      // Only openFunction can stop the compile; every other step leaves at most a marker.
      return openFunction();
    } else if (word_ == u"FEND") {
      closeFunction();
    } else if (!p_.scope_.insideFunction || checkResult()) {
      declaration();
    }
    return done();
  }

 private:
  Language language() const { return p_.language_; }
  const Text& module() const { return p_.scope_.module; }
  // Inside MODULE `M`, the name `F` becomes `M.F`; outside a module the name stays as written.
  Text qualify(TextView name) const { return module().empty() ? Text(name) : module() + u"." + Text(name); }
  // Module level means a module is open and no function body is.
  bool atModuleLevel() const { return !module().empty() && !p_.scope_.insideFunction; }

  void setStatement(Text text) { program_.statements[index_] = std::move(text); }
  void makeEmpty() { program_.statements[index_].clear(); }
  void setMarker(MessageId id, TextView first = {}) { setStatement(marker(id, language(), first)); }
  void setErrorText(TextView error) {
    // An empty error means success, so the statement stays as the caller left it, usually empty.
    if (!error.empty()) setStatement(markerOf(error));
  }

  std::optional<CompileError> done() {
    // The static check walks functions: a marker at module level needs one
    // to be reached.
    if (!module().empty() && isMarker(program_.statements[index_]) && index_ > 0) {
      // The record starts at the statement before the marker and has that statement's text and no
      // parameters. At index 0 there is no such statement, so nothing is added.
      FunctionRecord record{FunctionKind::Procedure, index_ - 1, program_.statements[index_ - 1], {}};
      p_.t_.tables.functions.add(u"CLASS " + module(), std::move(record));
    }
    return std::nullopt;
  }

  std::optional<CompileError> reportNow(MessageId id, TextView name) {
    // Carries the message, the statement's location text and its index; run() returns it to stop
    // the compile.
    return CompileError{message(id, language(), name), locationText(program_, index_, language()), index_};
  }

  // --- Text blocks ---
  void textBlockLine() {
    if (word_ == u"ENDTEXTBLOCK") {
      if (!operand_.empty()) {
        setMarker(MessageId::TextBlockEndWithText);
      } else if (!p_.scope_.insideTextBlock) {
        setMarker(MessageId::TextBlockEndUnpaired);
      } else {
        closeTextBlock();
        makeEmpty();
      }
      done();
      return;
    }
    // An anonymous block's lines are emptied but not kept.
    if (!p_.anonymousTextBlock_) p_.textBlockLines_.push_back(text_);
    makeEmpty();
  }

  void closeTextBlock() {
    // Only a named block whose definition succeeded gets text, since its position is not -1. Lines
    // A and B join as `A\r\nB`.
    if (!p_.anonymousTextBlock_ && p_.textBlockPosition_ >= 0) {
      Text joined;
      for (size_t i = 0; i < p_.textBlockLines_.size(); ++i) {
        if (i > 0) joined += kLineBreak;
        joined += p_.textBlockLines_[i];
      }
      p_.t_.globals.textBlocks()[p_.textBlockPosition_] = std::move(joined);
    }
    p_.textBlockLines_.clear();
    p_.scope_.insideTextBlock = false;
  }

  void openTextBlock() {
    // An empty operand passes this check and opens an anonymous block.
    if (!validBlockName(operand_)) {
      setMarker(MessageId::TextBlockBadName);
      return;
    }
    makeEmpty();
    p_.textBlockLines_.clear();
    p_.scope_.insideTextBlock = true;
    p_.scope_.textBlockStatement = index_;
    p_.anonymousTextBlock_ = operand_.empty();
    // Reset before defining, so a failed definition leaves no position and the block's lines are
    // discarded at ENDTEXTBLOCK.
    p_.textBlockPosition_ = -1;
    if (!operand_.empty()) {
      Text name = qualify(operand_);
      Text error = defineTextBlock(p_.t_.globals, name, p_.t_.predefined);
      // The store position is looked up by the qualified name right after the definition succeeds.
      if (error.empty()) p_.textBlockPosition_ = p_.t_.globals.textBlockNames().find(name);
      setErrorText(error);
    }
  }

  // --- Modules ---
  void openModule() {
    Words words = splitFirstWord(operand_);
    TextView name = words.word;
    if (!module().empty()) {
      setMarker(MessageId::ModuleNested);
    } else if (name.empty() || !validBlockName(name) || name.find(u'.') != TextView::npos) {
      setMarker(MessageId::ModuleBadName);
    } else if (name == u"THIS" || name == u"GLOBAL") {
      setMarker(MessageId::ProhibitedWord, name);
    } else {
      int32_t number = 0;
      // The optional number after the name must be a 32-bit whole number; anything else gives 0.
      if (!readInteger32(words.rest, number)) number = 0;
      // A name already registered becomes a marker, and the scope stays outside any module.
      if (!p_.t_.tables.modules.add(name, number)) {
        setMarker(MessageId::ModuleTwice);
        return;
      }
      p_.scope_.module = Text(name);
      p_.scope_.moduleStatement = index_;
      // The global frame also holds the open module's name, set under its lock, until ENDMODULE or
      // the next start().
      p_.t_.globals.lock().frame().moduleName = Text(name);
      makeEmpty();
    }
  }

  void closeModule() {
    if (module().empty()) {
      setMarker(MessageId::ModuleEndUnpaired);
      return;
    }
    p_.scope_.module.clear();
    p_.t_.globals.lock().frame().moduleName.clear();
    makeEmpty();
  }

  // --- Functions ---
  std::optional<CompileError> openFunction() {
    DeclarationScope& scope = p_.scope_;
    if (scope.insideFunction) return reportNow(MessageId::FunctionNested, scope.functionName);
    // The name is the operand up to the first `(`, trimmed, or the whole operand when there is no
    // `(`: `F(a, b)` gives `F`.
    TextView name = trim(TextView(operand_).substr(0, operand_.find(u'(')));
    if (!validFunctionName(name) || name.empty()) return reportNow(MessageId::FunctionBadName, name);
    Text qualified = qualify(name);
    FunctionKind kind = word_ == u"FUNCTION" ? FunctionKind::Function : FunctionKind::Procedure;
    FunctionRecord record{kind, index_, text_, parseParameters(text_)};
    // The qualified name must be new, so `M.F` and a global `F` can both exist.
    if (!p_.t_.tables.functions.add(qualified, std::move(record)))
      return reportNow(MessageId::FunctionTwice, qualified);
    scope.insideFunction = true;
    scope.procedure = kind == FunctionKind::Procedure;
    scope.functionName = std::move(qualified);
    // Reset for each function, so RESULT in one body does not count for the next.
    p_.resultUsed_ = false;
    return std::nullopt;
  }

  void closeFunction() {
    DeclarationScope& scope = p_.scope_;
    // A FEND outside a function is left untouched by this pass.
    if (!scope.insideFunction) return;
    // Only a FUNCTION whose body never used RESULT gets the marker, which replaces the FEND
    // statement itself.
    if (!scope.procedure && !p_.resultUsed_) setMarker(MessageId::ResultMissing, scope.functionName);
    scope.insideFunction = false;
    scope.procedure = false;
    scope.functionName.clear();
  }

  // False when the statement became a marker.
  bool checkResult() {
    // Any RESULT outside quotes counts as use. In a FUNCTION the statement then goes on; in a
    // PROCEDURE it becomes a marker.
    if (!usesWordOutsideQuotes(text_, u"RESULT")) return true;
    p_.resultUsed_ = true;
    if (!p_.scope_.procedure) return true;
    setMarker(MessageId::ResultInProcedure, p_.scope_.functionName);
    return false;
  }

  // --- Everything else ---
  GlobalDeclarationContext globalContext() const {
    return {p_.t_.globals, p_.t_.evaluator, p_.t_.predefined, module(), p_.t_.options.optPublic, language()};
  }

  void declaration() {
    // Order matters here. PUBLIC HASHTBL is tested before plain PUBLIC, and DEF_DLL is accepted at
    // module level. Any other statement at module level becomes a marker before OPTION is tested,
    // so OPTION inside a module is refused. Statements that match nothing are left unchanged.
    bool moduleLevel = atModuleLevel();
    if (word_ == u"CONST") {
      makeEmpty();
      setErrorText(declareConstant(globalContext(), operand_));
    } else if (word_ == u"PUBLIC" && startsWithWord(operand_, u"HASHTBL")) {
      makeEmpty();
      // `substr(8)` skips `HASHTBL` and the space that startsWithWord guaranteed.
      setErrorText(declareGlobalHashTables(globalContext(), trim(TextView(operand_).substr(8)), false));
    } else if (word_ == u"PUBLIC" || (word_ == u"DIM" && moduleLevel)) {
      makeEmpty();
      // DIM reaches this branch only at module level, where its names are module-private.
      setErrorText(declareGlobals(globalContext(), operand_, word_ == u"DIM"));
    } else if (word_ == u"HASHTBL" && moduleLevel) {
      makeEmpty();
      setErrorText(declareGlobalHashTables(globalContext(), operand_, true));
    } else if (word_ == u"DEF_DLL") {
      // DEF_DLL keeps its statement; only a parameter-type error replaces it with a marker.
      Text qualified = qualify(operand_);
      registerDllFunction(p_.t_.globals, qualified, false);
      if (auto error = checkDllParameterTypes(dllDeclarationText(qualified), language()))
        setStatement(markerOf(*error));
    } else if (moduleLevel) {
      setMarker(MessageId::ModuleLevelStatement);
    } else if (word_ == u"OPTION") {
      makeEmpty();
      OptionTargets targets{p_.t_.options, p_.t_.settings, p_.t_.effects};
      if (!applyOptionStatement(operand_, targets)) setMarker(MessageId::OptionError);
    }
  }

  ProgramDeclarations& p_;
  CompiledProgram& program_;
  size_t index_;
  Text text_;
  Text word_;
  Text operand_;
};

void ProgramDeclarations::start() {
  // Clears the pass state, the tables, the store, the frame's module name and the run options, so
  // every compile starts from nothing.
  scope_ = {};
  resultUsed_ = false;
  anonymousTextBlock_ = false;
  textBlockPosition_ = -1;
  textBlockLines_.clear();
  t_.tables.clear();
  t_.globals.clear();
  t_.globals.lock().frame().moduleName.clear();
  t_.options = {};
}

std::optional<CompileError> ProgramDeclarations::declare(CompiledProgram& program, size_t statement) {
  // A new Step for each statement; anything carried between statements lives in the pass.
  return Step(*this, program, statement).run();
}

}  // namespace vorn::compiler
