// The log window's display buffer and the memo rebuild rule.
#include "ui/display_buffer.h"

namespace vorn::ui {

void DisplayBuffer::setLimit(int lines) {
  limit_ = lines > 0 ? static_cast<size_t>(lines) : 2000;
  while (lines_.size() > limit_) lines_.pop_front();
}

void DisplayBuffer::append(TextView line) {
  lines_.emplace_back(line);
  if (lines_.size() > limit_) lines_.pop_front();
  ++memoLines_;
  if (memoLines_ > limit_ + limit_ / 10) {
    pending_.replace = true;
    pending_.text = joined();
    memoLines_ = lines_.size();
  } else {
    pending_.text.append(line);
    pending_.text += u"\r\n";
  }
}

void DisplayBuffer::startRun(bool keepMemo) {
  if (keepMemo) return;
  lines_.clear();
  memoLines_ = 0;
  pending_.replace = true;
  pending_.text.clear();
}

MemoUpdate DisplayBuffer::takeUpdate() {
  MemoUpdate update = std::move(pending_);
  pending_ = {};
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
