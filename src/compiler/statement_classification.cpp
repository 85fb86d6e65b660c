// Kind codes and compiled texts by the first word of each statement.
#include "compiler/statement_classification.h"

#include "compiler/loop_header.h"
#include "compiler/statement_parts.h"
#include "compiler/statement_text.h"

namespace vorn::compiler {

namespace {

// With Keep, the rest after the keyword becomes the compiled text. With MustBeEmpty, any rest
// turns the statement into a marker.
enum class Rest { Keep, MustBeEmpty };

struct KeywordRow {
  TextView word;
  StatementKind kind;
  TextView opener;  // for closing and middle statements: the block they need
  Rest rest;
};

// Statements whose compiled text is the rest after the keyword.
constexpr KeywordRow kKeywords[] = {
    {u"FINALLY", StatementKind::Finally, u"TRY", Rest::Keep},
    {u"EXCEPT", StatementKind::Except, u"TRY", Rest::Keep},
    {u"ENDTRY", StatementKind::EndTry, u"TRY", Rest::Keep},
    {u"ELSE", StatementKind::Else, u"IFB", Rest::Keep},
    {u"ENDIF", StatementKind::EndIf, u"IFB", Rest::Keep},
    {u"NEXT", StatementKind::Next, u"FOR", Rest::Keep},
    {u"WEND", StatementKind::Wend, u"WHILE", Rest::Keep},
    {u"UNTIL", StatementKind::Until, u"REPEAT", Rest::Keep},
    {u"SELEND", StatementKind::Selend, u"SELECT", Rest::Keep},
    {u"CASE", StatementKind::Case, u"SELECT", Rest::Keep},
    {u"DEFAULT", StatementKind::Default, u"SELECT", Rest::Keep},
    {u"PRINT", StatementKind::Print, {}, Rest::Keep},
    {u"THREAD", StatementKind::Thread, {}, Rest::Keep},
    {u"DEF_DLL", StatementKind::DefDll, {}, Rest::Keep},
    {u"DIM", StatementKind::Dim, {}, Rest::Keep},
    {u"HASHTBL", StatementKind::HashTbl, {}, Rest::Keep},
    {u"BREAK", StatementKind::Break, {}, Rest::Keep},
    {u"CONTINUE", StatementKind::Continue, {}, Rest::Keep},
    {u"EXIT", StatementKind::Exit, {}, Rest::Keep},
    {u"CALL", StatementKind::Call, {}, Rest::Keep},
    {u"EXITEXIT", StatementKind::ExitExit, {}, Rest::Keep},
    {u"WITH", StatementKind::With, {}, Rest::Keep},
    {u"ENDWITH", StatementKind::EndWith, {}, Rest::MustBeEmpty},
    {u"COM_ERR_IGN", StatementKind::ComErrIgn, {}, Rest::MustBeEmpty},
    {u"COM_ERR_RET", StatementKind::ComErrRet, {}, Rest::MustBeEmpty},
    {u"FEND", StatementKind::Fend, {}, Rest::MustBeEmpty},
};

// Openers, whose text the pairing has written.
constexpr struct {
  // ELSEIF is classified with the If kind, just like IFB.
  TextView word;
  StatementKind kind;
} kOpeners[] = {
    {u"IFB", StatementKind::If},         {u"ELSEIF", StatementKind::If},
    {u"WHILE", StatementKind::While},    {u"REPEAT", StatementKind::Repeat},
    {u"SELECT", StatementKind::Select},  {u"TRY", StatementKind::Try},
};

// `=` outside quotes and parentheses splits an assignment.
bool splitAssignment(TextView text, AssignmentParts& parts) {
  // Splits at the first `=` outside parentheses, so `X = F(A=1)` gives target `X` and value
  // `F(A=1)`.
  size_t i = findOutsideParentheses(text, u"=");
  if (i == TextView::npos) return false;
  parts.target = Text(trim(text.substr(0, i)));
  parts.value = Text(trim(text.substr(i + 1)));
  return true;
}

}  // namespace

// Each statement gets a kind from its first word. When a compiled text is chosen, it replaces the
// statement, and the parts come from the pairing or, if it built none, from the kind and the new
// text. Unclassified text containing an `=` becomes an assignment. kinds and parts are first
// resized to the program's size.
void classifyStatements(CompiledProgram& program, const std::vector<BlockEvent>& events,
                        PairedBlocks& paired, Language language) {
  const size_t n = program.size();
  program.kinds.assign(n, StatementKind::Unclassified);
  program.parts.assign(n, std::monostate{});
  for (size_t i = 0; i < n; ++i) {
    Text& text = program.statements[i];
    Words words = splitFirstWord(text);
    StatementKind kind = StatementKind::Unclassified;
    std::optional<Text> compiled;

    if (words.word == u"FOR") {
      // A FOR's kind depends on whether its header has `=`; its text is moved from what the
      // pairing wrote.
      kind = isCountingFor(words.rest) ? StatementKind::ForCount : StatementKind::ForIn;
      compiled = std::move(paired.openerTexts[i]);
    } else if (words.word == kNoOperation) {
      // A no-operation statement gets no compiled text, so it stays as written.
      kind = StatementKind::NoOperation;
    } else {
      for (const auto& row : kOpeners) {
        if (words.word != row.word) continue;
        kind = row.kind;
        compiled = std::move(paired.openerTexts[i]);
        break;
      }
      for (const auto& row : kKeywords) {
        // Once an opener has set the kind, every keyword row is skipped.
        if (kind != StatementKind::Unclassified || words.word != row.word) continue;
        kind = row.kind;
        // The checks run in order and only the first that holds applies. An unpaired closing or
        // middle statement becomes a marker naming its opener; for example, a stray ENDIF names
        // IFB.
        if (!row.opener.empty() && !paired.paired[i]) {
          compiled = marker(MessageId::NoCorresponding, language, row.opener);
        } else if (kind == StatementKind::Finally &&
                   leavesFinallyPart(events, i, paired.handlerEnd[i])) {
          // A FINALLY whose part leavesFinallyPart reports as left, judged from the events up to
          // the handler end, becomes a marker.
          compiled = marker(MessageId::FinallyLeaves, language);
        } else if (row.rest == Rest::MustBeEmpty && !words.rest.empty()) {
          compiled = marker(MessageId::TextAfterKeyword, language);
        } else {
          compiled = Text(words.rest);
        }
        break;
      }
    }

    program.kinds[i] = kind;
    if (compiled) {
      // The pairing's parts are taken first; parts are derived from the kind and compiled text
      // only when the pairing left none.
      program.parts[i] = std::move(paired.parts[i]);
      text = std::move(*compiled);
      if (std::holds_alternative<std::monostate>(program.parts[i])) program.parts[i] = statementParts(kind, text);
    } else if (kind == StatementKind::Unclassified && !text.empty() && !isMarker(text)) {
      AssignmentParts assignment;
      if (splitAssignment(text, assignment)) {
        assignment.threadCall = threadCallOf(assignment.value);
        program.parts[i] = std::move(assignment);
      }
    }
  }
}

}  // namespace vorn::compiler
