// Following the scope of declarations from statement to statement.
#include "compiler/declaration_pass.h"

#include "compiler/statement_text.h"

namespace vorn::compiler {

// Only the first word is looked at. Inside a text block every statement except ENDTEXTBLOCK is
// ignored, so a MODULE or FUNCTION written as block text never changes the scope. A second MODULE
// or CLASS while one is open, or a FUNCTION or PROCEDURE inside a function, leaves the scope as it
// is.
void DeclarationScope::follow(TextView statement, size_t index) {
  Words words = splitFirstWord(statement);
  if (insideTextBlock) {
    if (words.word == u"ENDTEXTBLOCK") insideTextBlock = false;
    return;
  }
  if (words.word == u"TEXTBLOCK") {
    insideTextBlock = true;
    textBlockStatement = index;
  } else if ((words.word == u"MODULE" || words.word == u"CLASS") && module.empty()) {
    module = Text(splitFirstWord(words.rest).word);
    moduleStatement = index;
  } else if (words.word == u"ENDMODULE" || words.word == u"ENDCLASS") {
    module.clear();
  } else if ((words.word == u"FUNCTION" || words.word == u"PROCEDURE") && !insideFunction) {
    insideFunction = true;
    procedure = words.word == u"PROCEDURE";
    // The name is the trimmed text before the first `(`, or all of the rest without one: "FUNCTION
    // F(a)" inside module M gives "M.F".
    TextView name = trim(words.rest.substr(0, words.rest.find(u'(')));
    functionName = module.empty() ? Text(name) : module + u"." + Text(name);
  } else if (words.word == u"FEND") {
    insideFunction = false;
    procedure = false;
    functionName.clear();
  }
}

}  // namespace vorn::compiler
