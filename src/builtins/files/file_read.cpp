// FGET: a line, a CSV field of it, the line count or the whole text.
#include "builtins/files/file_functions.h"
#include "builtins/files/file_table.h"
#include "builtins/files/open_mode.h"
#include "builtins/files/read_result.h"

namespace vorn::builtins::files {

namespace {

Text allText(const Lines& lines) {
  size_t size = 0;
  for (const Text& line : lines) size += line.size() + 2;
  Text text;
  text.reserve(size);
  for (const Text& line : lines) {
    text += line;
    text += u"\r\n";
  }
  return text;
}

// Field `column` of line `line`, going on from the last field read when it
// was an earlier column of the same line in the same quote mode.
Text fieldOf(FileSlot& slot, int64_t line, int64_t column, int64_t quoteMode) {
  if (slot.csvLine != line || slot.csvQuoteMode != quoteMode || slot.csvPosition.column >= column) {
    slot.csvPosition.column = 0;
    slot.csvPosition.rest = slot.lines[static_cast<size_t>(line - 1)];
  }
  Text field = readField(slot.csvPosition, column, slot.separator(), quoteMode);
  slot.csvLine = line;
  slot.csvQuoteMode = quoteMode;
  return field;
}

}  // namespace

Status fgetFile(BuiltinCall& call, Value& result) {
  const int64_t line = call.integer(1);
  const int64_t column = call.integer(2);
  const int64_t quoteMode = call.integer(3);
  result = line < 0 ? Value::number(-1) : Value::text(u"");
  if (line == 0) return Status::ok();
  auto table = fileTable().lock();
  FileSlot* slot = table.slot(call.integer(0));
  if (!slot) return Status::ok();
  if (!slot->inUse()) {
    result = Value::text(u"");
    return Status::ok();
  }
  try {
    if (line == kLineCount) {
      result = Value::number(double(slot->lines.size()));
    } else if (line < 0) {
      result = Value::text(allText(slot->lines));
    } else if (static_cast<uint64_t>(line) <= slot->lines.size()) {
      Text text = column > 0 ? fieldOf(*slot, line, column, quoteMode) : slot->lines[static_cast<size_t>(line - 1)];
      QuoteResult quoted = applyQuoteMode(text, quoteMode);
      result = readResult(std::move(quoted.text), quoted.stripped);
    }
  } catch (...) {
    // Out of memory or a text past the limit: the dispatch reports it; the
    // field cache may be half built.
    slot->forgetField();
    throw;
  }
  return Status::ok();
}

}  // namespace vorn::builtins::files
