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

  size_t limit_ = 2000;
  std::deque<Text> lines_;
  size_t memoLines_ = 0;  // lines in the memo, counting pending appends
  MemoUpdate pending_;
};

}  // namespace vorn::ui
