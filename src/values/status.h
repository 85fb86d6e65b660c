// The outcome of a store operation or a built-in call. Failures inside the
// value layer are status returns, never exceptions: the caller hands a
// failure's message to the script error reporter (as one TRY may catch,
// unless it is uncatchable), or only sets the frame's error flag when the
// failure is silent.
#pragma once
#include <utility>
#include "platform/text.h"

namespace vorn {

class [[nodiscard]] Status {
 public:
  static Status ok() { return Status(Code::Ok, {}); }
  // A failure with the message to report.
  static Status failure(Text message) { return Status(Code::Failed, std::move(message)); }
  // A failure with the message to report that TRY must not catch: the
  // reporter shows it and the run ends, whatever handlers are active.
  static Status uncatchable(Text message) { return Status(Code::Uncatchable, std::move(message)); }
  // A failure that sets the error flag but reports nothing.
  static Status silent() { return Status(Code::Silent, {}); }

  bool isOk() const { return code_ == Code::Ok; }
  bool failed() const { return code_ != Code::Ok; }
  bool hasMessage() const { return code_ == Code::Failed || code_ == Code::Uncatchable; }
  // False for a failure TRY must not catch.
  bool catchable() const { return code_ != Code::Uncatchable; }
  const Text& message() const { return message_; }

 private:
  enum class Code : unsigned char { Ok, Failed, Uncatchable, Silent };
  Status(Code code, Text message) : code_(code), message_(std::move(message)) {}
  Code code_;
  Text message_;
};

}  // namespace vorn
