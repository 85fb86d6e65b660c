// A declaration pass wired to its own store and tables, with a small
// evaluator that knows literals, constants and `+`, for the declaration
// tests.
#pragma once
#include <string>
#include <vector>

#include "compiler/program_declarations.h"
#include "compiler/statement_compiler.h"
#include "compiler/statement_text.h"
#include "values/constants_table.h"
#include "values/convert.h"
#include "values/messages.h"
#include "values/number_text.h"
#include "values/predefined_names.h"

namespace vorn::compiler::test {

using Lines = std::vector<Text>;

// Numbers, quoted texts, constants (module-qualified first), predefined
// constants and `a + b`. A call is refused as the compile refuses it; any
// other name is not defined.
class LiteralEvaluator final : public DeclarationEvaluator {
 public:
  explicit LiteralEvaluator(GlobalStore& globals) : globals_(globals) {}
  // The counter goes up for every call, including each recursive call for one term of a sum, so "1
  // + 2" counts three.
  int calls = 0;

  bool evaluate(TextView expression, Value& out, Text& error) override {
    ++calls;
    // Only a top-level '+' splits the expression. For "1 + 2 + 3" the terms give 1, then add makes
    // 3, then 6.
    std::vector<TextView> terms = splitAtTopLevel(expression, u'+');
    if (terms.size() > 1) {
      Value sum;
      for (size_t i = 0; i < terms.size(); ++i) {
        Value term;
        // The first term that fails ends the whole sum with that term's error, and out is left
        // unchanged.
        if (!evaluate(trim(terms[i]), term, error)) return false;
        sum = i == 0 ? term : add(sum, term);
      }
      out = sum;
      return true;
    }
    // The order of the checks below decides what wins: numbers, then quoted text, then calls, then
    // module-qualified constants, then plain constants, then predefined constants.
    TextView text = trim(expression);
    double number = 0;
    if (parseNumber(text, number)) {
      out = Value::number(number);
      return true;
    }
    // The quotes are only stripped. Nothing inside is unescaped, and a lone quote character is not
    // taken as text.
    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"') {
      out = Value::text(Text(text.substr(1, text.size() - 2)));
      return true;
    }
    // Quoted text was handled above, so a '(' anywhere else makes the whole term a refused call,
    // named by the text before the parenthesis.
    if (size_t open = text.find(u'('); open != TextView::npos) {
      error = compileTimeCallMessage(text.substr(0, open), Language::English);
      return false;
    }
    // Inside module M the name A first looks up "M.A", so a module's constant hides a global
    // constant of the same name.
    Text module = globals_.lock().frame().moduleName;
    if (!module.empty()) {
      int32_t position = globals_.constantNames().find(module + u"." + Text(text));
      // The comma expression stores the value and then returns true.
      if (position >= 0) return out = globals_.constantValues()[position], true;
    }
    if (int32_t position = globals_.constantNames().find(text); position >= 0)
      return out = globals_.constantValues()[position], true;
    // Predefined constants come last, so a declared constant with the same name takes their place.
    if (auto id = findConstant(text)) return out = constantValue(*id), true;
    error = messageText(Message::NotDefined, false, text);
    return false;
  }

 private:
  // If either side is text, both sides are converted to text and joined; otherwise both are
  // converted to numbers and added. Conversion failures are ignored, so a failed side adds as 0 or
  // as empty text.
  static Value add(const Value& a, const Value& b) {
    double x = 0, y = 0;
    if (a.isText() || b.isText()) {
      Text left, right;
      (void)toText(a, left);
      (void)toText(b, right);
      return Value::text(left + right);
    }
    (void)toNumber(a, x);
    (void)toNumber(b, y);
    return Value::number(x + y);
  }
  GlobalStore& globals_;
};

// What the OPTIONs that act at once asked for.
struct RecordingEffects final : OptionEffects {
  // Each effect appends a fixed word; placeStopWindow records its coordinates, for example "place
  // 10,20".
  std::vector<std::string> calls;
  void keepStopWindowOnTop() override { calls.push_back("top"); }
  void releaseStopHotKey() override { calls.push_back("hotkey"); }
  void placeStopWindow(int32_t x, int32_t y) override {
    calls.push_back("place " + std::to_string(x) + "," + std::to_string(y));
  }
  void clearFileLog() override { calls.push_back("clear"); }
};

class DeclarationFixture {
  Language language_;  // first: the pass below is built with it

 public:
  // The UI language is switched for the fixture's lifetime, and the destructor puts English back
  // so later tests are not affected.
  explicit DeclarationFixture(Language language = Language::English) : language_(language) {
    setUiLanguage(language);
  }
  ~DeclarationFixture() { setUiLanguage(Language::English); }

  GlobalStore globals;
  DeclarationTables tables;
  RunOptions options;
  RunScopedSettings settings;
  RecordingEffects effects;
  LiteralEvaluator evaluator{globals};
  // The pass holds references to the members above and the language, which is why all of them are
  // declared before it.
  ProgramDeclarations pass{{globals, tables, options, settings, effects, evaluator, isPredefinedName}, language_};

  CompileResult compile(const Lines& lines) { return compileProgram(lines, pass, language_); }

  // The message the run would stop with, empty when the program compiles clean.
  Text firstError(const Lines& lines) {
    // A compile error takes precedence over markers; only the first marker's message is reported.
    CompileResult result = compile(lines);
    if (result.error) return result.error->message;
    auto marker = firstMarker(result.program, language_);
    return marker ? marker->message : Text();
  }

  Value constant(TextView name) {
    int32_t position = globals.constantNames().find(name);
    // An unknown name gives a default Value, which cannot be told apart from a stored default
    // Value.
    return position < 0 ? Value() : globals.constantValues()[position];
  }

  Value global(TextView name) {
    // The lock is held for the whole lookup, so the slot and the value read come from the same
    // frame state.
    auto locked = globals.lock();
    int32_t slot = locked.frame().findVariable(name);
    return slot < 0 ? Value() : locked.frame().variable(slot).value;
  }
  bool hasGlobal(TextView name) { return globals.lock().frame().findVariable(name) >= 0; }
};

// The main file as the reader wraps it.
inline Lines mainBody(std::initializer_list<const char16_t*> body, std::initializer_list<const char16_t*> after = {}) {
  // The body is wrapped in the main procedure and closed with FEND, and the "after" lines
  // (modules, for example) follow outside it.
  Lines lines{u"PROCEDURE __MAIN__()"};
  for (const char16_t* line : body) lines.emplace_back(line);
  lines.emplace_back(u"FEND");
  for (const char16_t* line : after) lines.emplace_back(line);
  return lines;
}

// This overload takes lines built at run time and has no lines after the main body.
inline Lines mainBody(const Lines& body) {
  Lines lines{u"PROCEDURE __MAIN__()"};
  lines.insert(lines.end(), body.begin(), body.end());
  lines.emplace_back(u"FEND");
  return lines;
}

inline std::string narrow(TextView text) { return toUtf8(text); }

}  // namespace vorn::compiler::test
