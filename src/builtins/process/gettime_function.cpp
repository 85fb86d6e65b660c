// GETTIME: sets the frame's time stamp, which the G_TIME_* names read.
#include "builtins/process/process_functions.h"
#include "builtins/process/process_messages.h"
#include "builtins/process/script_clock.h"

namespace vorn::builtins::process {

Status getTime(BuiltinCall& call, Value& result) {
  const double offset = call.number(0);
  double moment = scriptNow() + offset;
  if (!momentOfDateText(call.text(1), offset, moment))
    call.host().report(processMessage(ProcessMessage::WrongDate, call.text(1)));
  call.frame().families.timeStamp = moment;
  result = Value::number(secondsSince2000(moment));
  return Status::ok();
}

}  // namespace vorn::builtins::process
