// One call of a built-in as its body sees it: the prepared arguments, the
// calling frame and the ways out. Every body has the one signature
//
//   Status body(BuiltinCall& call, Value& result);
//
// and returns Status::ok() with `result` set, Status::failure(message) for
// the machinery to report, or Status::silent() when the failure has been
// reported already (a failed evaluation inside a list argument, say).
// Positions here are 0-based: text(0) is the first argument.
#pragma once
#include <array>
#include <cstdint>
#include <vector>
#include "builtins/builtin_host.h"
#include "builtins/builtin_table.h"
#include "values/frame.h"
#include "values/status.h"

namespace vorn::builtins {

// Arguments converted once per call, so a body reads whichever form it
// needs. Missing arguments read as empty text, number 0 and integer 0.
struct PreparedArguments {
  std::array<Text, kMaxArguments> texts;
  std::array<double, kMaxArguments> numbers{};
  std::array<int64_t, kMaxArguments> integers{};
  std::array<bool, kMaxArguments> numeric{};  // the text was a number
  Value values[2];                            // arguments 0 and 1 as evaluated
  // Argument 0 or 1 evaluated to a text: its text is the value's own, read
  // through the value instead of copied into `texts` (a long text costs no
  // copy per call).
  bool textInValue[2]{};
  size_t count = 0;
  const Text& textAt(size_t i) const { return i < 2 && textInValue[i] ? values[i].textPayload() : texts[i]; }
};

// The arrays built-ins fill with their lists, in the calling frame.
enum class ResultArray : uint8_t { GetdirFiles, AllWinId, AllItemList, AllOleItem, AllImgX, AllImgY };
TextView resultArrayName(ResultArray which);

class BuiltinCall {
 public:
  BuiltinCall(BuiltinId id, Frame& frame, BuiltinHost& host) : id_(id), frame_(frame), host_(host) {}

  BuiltinId id() const { return id_; }
  const BuiltinRow& row() const { return builtinRow(id_); }
  TextView name() const { return row().name; }
  Frame& frame() { return frame_; }
  BuiltinHost& host() { return host_; }
  // The script-thread slot of the calling frame, for per-thread state.
  int32_t threadSlot() const { return frame_.threadSlot; }

  // --- Arguments ---
  size_t count() const { return arguments_.count; }
  bool given(size_t i) const { return i < arguments_.count; }
  const Text& text(size_t i) const;
  double number(size_t i) const { return i < kMaxArguments ? arguments_.numbers[i] : 0; }
  int64_t integer(size_t i) const { return i < kMaxArguments ? arguments_.integers[i] : 0; }
  bool isNumeric(size_t i) const { return i < kMaxArguments && arguments_.numeric[i]; }
  // Argument 0 or 1 as evaluated (Empty when missing or a name position).
  const Value& value(size_t i) const;
  // The text Value whose text text(i) is, or null when text(i) was made
  // from another kind: what a string function learns about a long text
  // is kept there (values/value.h, TextFact).
  const Value* textHolder(size_t i) const {
    return i < 2 && i < arguments_.count && arguments_.textInValue[i] ? &arguments_.values[i] : nullptr;
  }

  // The list arguments from position `first` on (the row's list positions
  // that follow one another from there), each name read and expanded:
  // arrays and hash tables give their elements, anything else its value's
  // text. Fails when a value cannot be read; the failure is reported.
  Status list(size_t first, std::vector<Text>& out);

  // --- Result arrays ---
  // Empties the array and makes it the one appendResult() fills; callbacks
  // that run during the call append to it through the frame.
  void startResultArray(ResultArray which);
  Status appendResult(const Value& value);

  PreparedArguments& prepared() { return arguments_; }

 private:
  BuiltinId id_;
  Frame& frame_;
  BuiltinHost& host_;
  PreparedArguments arguments_;
};

using BuiltinFunction = Status (*)(BuiltinCall& call, Value& result);

// Appends to the array the running built-in of `frame` fills (its
// result-array name); for callbacks that have only the frame.
Status appendToResultArray(Frame& frame, const Value& value);

}  // namespace vorn::builtins
