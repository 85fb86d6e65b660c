// Splitting lines into statements, recording their origins, then pairing and
// classifying them.
#include "compiler/statement_compiler.h"

#include <exception>

#include "compiler/block_pairing.h"
#include "compiler/line_rewrite.h"
#include "compiler/one_line_if.h"
#include "compiler/statement_classification.h"
#include "compiler/statement_text.h"
#include "values/memory_errors.h"

namespace vorn::compiler {

namespace {

// Line numbers follow from the layout: a file's header is its line 0, and
// after the FEND the reader inserted, entries are one ahead of the file's lines.
class LineCounter {
 public:
  // Called once per physical line, before any of that line's statements are appended, so every
  // statement split from one line shares its line number.
  void nextLine() { ++line_; }

  // Called for every statement appended for the current line; `structural`
  // is false inside a text block, where lines are data.
  Origin originOf(TextView statement, TextView source, bool structural, CompiledProgram& program) {
    if (structural) {
      Words words = splitFirstWord(statement);
      if (words.word == u"PROCEDURE" && program.size() > 0 && words.rest.size() > 6 &&
          words.rest.substr(words.rest.size() - 6) == u".VRN()") {
        line_ = 1;
        correction_ = 1;
        fendPending_ = true;
        program.files.emplace_back(words.rest.substr(0, words.rest.size() - 2));
        file_ = program.files.size() - 1;
      } else if (fendPending_ && words.word == u"FEND") {
        correction_ = 2;
        fendPending_ = false;
      }
    }
    return Origin{static_cast<int>(line_ - correction_), Text(source), file_};
  }

 private:
  // Physical lines seen since the current file's header, counting the header as 1.
  long line_ = 0;
  long correction_ = 1;
  bool fendPending_ = true;
  size_t file_ = 0;
};

// Holds the state of one compile: the line counter, the declaration pass, the result being built
// and the first constructor found with parameters.
class Compiler {
 public:
  Compiler(DeclarationPass& declarations, Language language)
      : declarations_(declarations), language_(language) {}

  // Steps run in a fixed order: declarations start, lines are compiled until the first error, open
  // modules and text blocks are checked, then block events, pairing and classification run over
  // the finished statement list.
  CompileResult run(const std::vector<Text>& lines) {
    try {
      declarations_.start();
      for (const Text& line : lines) {
        compileLine(line);
        if (result_.error) return std::move(result_);
      }
      if (checkClosed()) return std::move(result_);
      std::vector<BlockEvent> events = blockEvents(result_.program.statements);
      PairedBlocks paired = pairBlocks(result_.program.statements, events, language_);
      classifyStatements(result_.program, events, paired, language_);
      // The constructor error is raised only when the program contains no marker statement.
      if (constructorWithParameters_ != kNone && !firstMarker(result_.program, language_)) {
        size_t at = constructorWithParameters_;
        result_.error = CompileError{message(MessageId::ConstructorParameters, language_),
                                     locationText(result_.program, at, language_), at};
      }
    } catch (const std::exception& failure) {
      // Any exception becomes a CompileFailed error with an empty location and no statement index.
      result_.error = CompileError{message(MessageId::CompileFailed, language_, escapedErrorText(failure)),
                                   Text()};
    }
    return std::move(result_);
  }

 private:
  const DeclarationScope& scope() const { return declarations_.scope(); }

  void compileLine(const Text& raw) {
    counter_.nextLine();
    // Whether a text block is open depends on the lines already compiled, not on this one.
    const bool inTextBlock = scope().insideTextBlock;
    structural_ = !inTextBlock;
    Text line = raw;
    if (!inTextBlock) {
      markSpecialTokens(line);
      // If member access cannot be bracketed, the whole line is replaced by one marker statement
      // and nothing else on it is compiled.
      if (!bracketMemberAccess(line)) {
        append(marker(MessageId::UnbalancedBeforeMember, language_), line);
        return;
      }
    }
    Words words = splitFirstWord(line);
    bool oneLineIf = !inTextBlock && words.word == u"IF";
    bool multi = !inTextBlock && findOutsideQuotes(line, u";") != kNone;
    // Inside a text block a line is split only when ENDTEXTBLOCK is followed by more text, e.g.
    // `ENDTEXTBLOCK; PRINT 1`.
    if (inTextBlock) multi = endsTextBlockWithMore(line);
    if (words.word == u"DEF_DLL" && !inTextBlock) multi = false;
    // A line whose first word is IF always goes whole to expandIf, even if it contains semicolons.
    if (oneLineIf) {
      expandIf(line, line);
    } else if (!multi) {
      append(line, line);
    } else {
      // Parts are trimmed and empty ones skipped, so `A = 1;; B = 2` appends two statements.
      for (TextView part : splitAtSemicolons(line)) {
        part = trim(part);
        if (part.empty()) continue;
        if (splitFirstWord(part).word == u"IF") {
          expandIf(part, part);
        } else {
          // The scope is read before append so that a TEXTBLOCK opened by this part can be
          // detected; it has already been declared when its text is replaced by the marker.
          bool wasInTextBlock = scope().insideTextBlock;
          size_t index = append(Text(part), part);
          if (result_.error) return;
          // A TEXTBLOCK cannot share its line with other statements.
          if (!wasInTextBlock && scope().insideTextBlock)
            result_.program.statements[index] = marker(MessageId::StatementsAfterTextBlock, language_);
        }
        if (result_.error) return;
      }
    }
  }

  // Inside a text block, `ENDTEXTBLOCK;` or `ENDTEXTBLOCK x` ends it and lets
  // statements follow on the same line.
  static bool endsTextBlockWithMore(TextView line) {
    // Compares ignoring ASCII case. `ENDTEXTBLOCK` alone gives end == size and returns false;
    // `ENDTEXTBLOCK;x` stops at the `;` with text left and returns true.
    TextView text = trim(line);
    size_t end = 0;
    while (end < text.size() && text[end] != u' ' && text[end] != u';') ++end;
    return equalsIgnoreAsciiCase(text.substr(0, end), u"ENDTEXTBLOCK") && end < text.size();
  }

  void expandIf(TextView statement, TextView source) {
    // Every statement produced by the expansion is recorded with the same source text.
    for (Text& expanded : expandOneLineIf(statement, scope(), language_)) {
      append(std::move(expanded), source);
      if (result_.error) return;
    }
  }

  // Statements and origins are pushed together so that both lists stay the same length. Each
  // append overwrites result_.error with whatever the declaration pass returns for this statement.
  size_t append(Text statement, TextView source) {
    CompiledProgram& program = result_.program;
    Origin origin = counter_.originOf(statement, source, structural_, program);
    program.statements.push_back(std::move(statement));
    program.origins.push_back(std::move(origin));
    size_t index = program.size() - 1;
    noteConstructor(index);
    result_.error = declarations_.declare(program, index);
    return index;
  }

  // A module's constructor, the function named like the module, is called
  // without arguments, so it may declare no parameters.
  void noteConstructor(size_t index) {
    // Only the first offending constructor is kept, and only while a module is open.
    if (constructorWithParameters_ != kNone || scope().module.empty()) return;
    Words words = splitFirstWord(result_.program.statements[index]);
    if (words.word != u"FUNCTION" && words.word != u"PROCEDURE") return;
    size_t open = words.rest.find(u'(');
    if (open == TextView::npos || trim(words.rest.substr(0, open)) != scope().module) return;
    TextView parameters = words.rest.substr(open + 1);
    // E.g. in module FOO, `PROCEDURE FOO(A)` leaves `A` and is recorded, while `FUNCTION FOO()`
    // leaves nothing and is not.
    if (!parameters.empty() && parameters.back() == u')') parameters.remove_suffix(1);
    if (!trim(parameters).empty()) constructorWithParameters_ = index;
  }

  // A module or text block left open at the end cannot be paired later.
  bool checkClosed() {
    const DeclarationScope& open = scope();
    // An open module is reported in preference to an open text block; only one error is set.
    if (!open.module.empty()) {
      result_.error = CompileError{message(MessageId::ModuleNotClosed, language_, open.module),
                                   locationText(result_.program, open.moduleStatement, language_),
                                   open.moduleStatement};
    } else if (open.insideTextBlock) {
      result_.error = CompileError{message(MessageId::TextBlockNotClosed, language_),
                                   locationText(result_.program, open.textBlockStatement, language_),
                                   open.textBlockStatement};
    }
    return result_.error.has_value();
  }

  DeclarationPass& declarations_;
  Language language_;
  LineCounter counter_;
  bool structural_ = true;
  // Index of the first constructor declared with parameters, or kNone.
  size_t constructorWithParameters_ = kNone;
  CompileResult result_;
};

}  // namespace

CompileResult compileProgram(const std::vector<Text>& lines, DeclarationPass& declarations,
                             Language language) {
  // A fresh Compiler per call, so line counting and the result always start empty.
  return Compiler(declarations, language).run(lines);
}

}  // namespace vorn::compiler
