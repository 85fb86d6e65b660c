// A COM object as a script value: the IDispatch (or, for a VT_UNKNOWN, the
// IUnknown) behind a Dispatch or Unknown Value, numbered through the run's
// object table.
#pragma once
#include <oaidl.h>
#include <mutex>
#include <vector>
#include "builtins/com/object_table.h"
#include "platform/win32/com_ptr.h"

namespace vorn::builtins::com {

class ComObject final : public TrackedObject {
 public:
  ComObject(platform::win32::ComPtr<IUnknown> unknown, platform::win32::ComPtr<IDispatch> dispatch);
  // Null once the run has let go of it.
  platform::win32::ComPtr<IDispatch> dispatch() const;
  platform::win32::ComPtr<IUnknown> unknown() const;
  void letGo() override;
  // Names already turned into DISPIDs on this object (they stay the same
  // for its lifetime): a member call in a loop asks the server once.
  bool knownId(TextView name, DISPID& id) const;
  void rememberId(TextView name, DISPID id);

 private:
  mutable std::mutex lock_;
  std::vector<std::pair<Text, DISPID>> ids_;
  platform::win32::ComPtr<IUnknown> unknown_;
  platform::win32::ComPtr<IDispatch> dispatch_;
};

// A Dispatch Value for `dispatch` (NOTHING for null).
Value objectValue(platform::win32::ComPtr<IDispatch> dispatch);
// A Value for an interface of any kind: Dispatch when it answers IDispatch,
// else Unknown.
Value unknownValue(platform::win32::ComPtr<IUnknown> unknown);
// The IDispatch of an object Value; null for NOTHING, other kinds, an
// interface without IDispatch and an object the run has let go of.
platform::win32::ComPtr<IDispatch> dispatchOf(const Value& value);
platform::win32::ComPtr<IUnknown> unknownOf(const Value& value);
// The handle behind an object Value of this layer, else null.
ComObject* comObjectOf(const Value& value);

}  // namespace vorn::builtins::com
