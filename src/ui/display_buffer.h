// What the log window's memo shows: the last lines up to the line limit.
// The memo itself grows to the limit plus a tenth and is then rebuilt from
// this buffer in one go, so most prints only append.
//
// Changes are not pushed to the memo line by line: they collect here as one
// pending update (an append, or a full replacement) that the window applies
// at its next message pump step.
#pragma once
#include <deque>
#include "platform/text.h"

namespace vorn::ui {

struct MemoUpdate {
  bool replace = false;  // true: `text` is the memo's whole new text
  // Otherwise: first delete this many characters from the memo's front
  // (whole lines), then append `text`. A rebuild is done this way when the
  // memo already holds the lines it keeps: far cheaper than a new text.
  size_t dropChars = 0;
  Text text;             // lines each ended by CR LF
};

class DisplayBuffer {
 public:
  // A limit below 1 gives the default 2000.
  void setLimit(int lines);

  void append(TextView line);

  // Start of a run: the memo is cleared, or kept as it is.
  void startRun(bool keepMemo);

  bool updatePending() const { return pending_.replace || !pending_.text.empty(); }
  MemoUpdate takeUpdate();

  const std::deque<Text>& lines() const { return lines_; }
  size_t memoLines() const { return memoLines_; }

 private:
  Text joined() const;

  void rebuild();

  size_t limit_ = 2000;
  std::deque<Text> lines_;
  size_t memoLines_ = 0;  // lines in the memo, counting pending appends
  // Lengths (with CR LF) of the memo's front lines that `lines_` no longer
  // holds: what a rebuild drops.
  std::deque<size_t> overflow_;
  size_t pendingLines_ = 0;  // lines of pending_.text
  MemoUpdate pending_;
};

}  // namespace vorn::ui
