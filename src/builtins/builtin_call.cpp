// Reading prepared arguments, and the result arrays of the calling frame.
#include "builtins/builtin_call.h"
#include <cassert>
#include "values/declare.h"
#include "values/messages.h"

namespace vorn::builtins {

namespace {

const Text& noText() {
  static const Text empty;
  return empty;
}

const Value& noValue() {
  static const Value empty;
  return empty;
}

}  // namespace

TextView resultArrayName(ResultArray which) {
  switch (which) {
    case ResultArray::GetdirFiles: return u"GETDIR_FILES";
    case ResultArray::AllWinId: return u"ALL_WIN_ID";
    case ResultArray::AllItemList: return u"ALL_ITEM_LIST";
    case ResultArray::AllOleItem: return u"ALL_OLE_ITEM";
    case ResultArray::AllImgX: return u"ALL_IMG_X";
    case ResultArray::AllImgY: return u"ALL_IMG_Y";
  }
  return {};
}

const Text& BuiltinCall::text(size_t i) const { return i < arguments_.count ? arguments_.textAt(i) : noText(); }

const Value& BuiltinCall::value(size_t i) const { return i < 2 && i < arguments_.count ? arguments_.values[i] : noValue(); }

void BuiltinCall::startResultArray(ResultArray which) {
  frame_.resultArrayName.assign(resultArrayName(which));
  if (frame_.collectingForIn) frame_.resultArrayName += u"_TMP";
  resetResultArray(frame_, intern(frame_.resultArrayName));
}

Status BuiltinCall::appendResult(const Value& value) { return appendToResultArray(frame_, value); }

Status appendToResultArray(Frame& frame, const Value& value) {
  // A family that appends before startResultArray() has a bug; a variable
  // with an empty name would only hide it.
  assert(!frame.resultArrayName.empty());
  if (frame.resultArrayName.empty()) return Status::silent();
  if (appendResultArray(frame, intern(frame.resultArrayName), value) < 0)
    return Status::failure(messageText(Message::OutOfMemory));
  return Status::ok();
}

}  // namespace vorn::builtins
