// FPUT and FDELLINE: editing the lines of an open file in memory.
#include "builtins/files/file_functions.h"
#include "builtins/files/file_messages.h"
#include "builtins/files/file_table.h"
#include "builtins/files/open_mode.h"

namespace vorn::builtins::files {

namespace {

// A line number may add at most this many empty lines in one call, and a
// column at most this many separators: a mistyped number gets an error
// instead of filling the memory.
constexpr int64_t kMaxAddedLines = int64_t(1) << 24;
constexpr int64_t kMaxColumn = int64_t(1) << 20;

Text numberText(int64_t n) {
  std::string digits = std::to_string(n);
  return Text(digits.begin(), digits.end());
}

// Line n (1-based) exists afterwards, padded with empty lines.
void reachLine(Lines& lines, int64_t line) {
  if (lines.size() < static_cast<uint64_t>(line)) lines.resize(static_cast<size_t>(line));
}

Status put(FileSlot& slot, TextView value, int64_t line, int64_t column, int64_t quoteMode) {
  Lines& lines = slot.lines;
  const char16_t separator = slot.separator();
  if (line == kAllText) {
    splitTextLines(value, lines);
    return Status::ok();
  }
  if (column > kMaxColumn) return Status::failure(fileMessage(FileMessage::LineTooLarge, numberText(column)));
  if (line == 0) {
    Text added = column >= 2 ? Text(static_cast<size_t>(column - 1), separator) : Text();
    added += value;
    lines.push_back(std::move(added));
    return Status::ok();
  }
  if (line - static_cast<int64_t>(lines.size()) > kMaxAddedLines)
    return Status::failure(fileMessage(FileMessage::LineTooLarge, numberText(line)));
  const size_t index = static_cast<size_t>(line - 1);
  if (column == kInsert) {
    reachLine(lines, line - 1);  // beyond the end: empty lines up to it
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(index), Text(value));
  } else if (column > 0) {
    reachLine(lines, line);
    lines[index] = replaceField(lines[index], column, value, separator, quoteMode);
  } else {
    reachLine(lines, line);
    lines[index] = Text(value);
  }
  return Status::ok();
}

}  // namespace

Status fputFile(BuiltinCall& call, Value&) {
  const int64_t line = call.integer(2);
  const int64_t column = call.integer(3);
  auto table = fileTable().lock();
  FileSlot* slot = table.slot(call.integer(0));
  if (!slot || !slot->inUse()) return Status::failure(fileMessage(FileMessage::BadFileId));
  if ((line < 0 && line != kAllText) || (column < 0 && column != kInsert)) return Status::ok();
  slot->forgetField();
  if (slot->writeCode == 0) return Status::failure(fileMessage(FileMessage::NotWritable, slot->path));
  return put(*slot, call.text(1), line, column, call.integer(4));
}

Status fdellineFile(BuiltinCall& call, Value&) {
  if (call.count() > 2) return Status::uncatchable(fileMessage(FileMessage::TooManyArgument));
  const int64_t line = call.integer(1);
  auto table = fileTable().lock();
  FileSlot* slot = table.slot(call.integer(0));
  if (!slot || !slot->inUse()) return Status::ok();
  slot->forgetField();
  if (line >= 1 && static_cast<uint64_t>(line) <= slot->lines.size())
    slot->lines.erase(slot->lines.begin() + static_cast<std::ptrdiff_t>(line - 1));
  return Status::ok();
}

}  // namespace vorn::builtins::files
