// The log window's display buffer and the memo rebuild rule.
#include "ui/display_buffer.h"

namespace vorn::ui {

void DisplayBuffer::setLimit(int lines) {
  limit_ = lines > 0 ? static_cast<size_t>(lines) : 2000;
  while (lines_.size() > limit_) {
    overflow_.push_back(lines_.front().size() + 2);
    lines_.pop_front();
  }
}

void DisplayBuffer::append(TextView line) {
  lines_.emplace_back(line);
  if (lines_.size() > limit_) {
    overflow_.push_back(lines_.front().size() + 2);
    lines_.pop_front();
  }
  ++memoLines_;
  pending_.text.append(line);
  pending_.text += u"\r\n";
  ++pendingLines_;
  if (memoLines_ > limit_ + limit_ / 10) rebuild();
}

// The memo becomes the buffer's lines. When the lines to drop are all in the
// memo already (not among the pending appends), they are cut from its front;
// otherwise the memo gets the whole text anew.
void DisplayBuffer::rebuild() {
  const size_t inMemo = pending_.replace ? 0 : memoLines_ - pendingLines_;
  if (overflow_.size() <= inMemo) {
    for (size_t chars : overflow_) pending_.dropChars += chars;
  } else {
    pending_.replace = true;
    pending_.dropChars = 0;
    pending_.text = joined();
    pendingLines_ = lines_.size();
  }
  overflow_.clear();
  memoLines_ = lines_.size();
}

void DisplayBuffer::startRun(bool keepMemo) {
  if (keepMemo) return;
  lines_.clear();
  overflow_.clear();
  memoLines_ = 0;
  pendingLines_ = 0;
  pending_.replace = true;
  pending_.dropChars = 0;
  pending_.text.clear();
}

MemoUpdate DisplayBuffer::takeUpdate() {
  MemoUpdate update = std::move(pending_);
  pending_ = {};
  pendingLines_ = 0;
  return update;
}

Text DisplayBuffer::joined() const {
  Text text;
  for (const Text& line : lines_) {
    text += line;
    text += u"\r\n";
  }
  return text;
}

}  // namespace vorn::ui
