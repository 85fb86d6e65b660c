// Names whose value lives in the frame that reads them or in the run:
// NULL, NOTHING, EMPTY, TRY_ERRMSG, TRY_ERRLINE, COM_ERR_FLG, G_IMG_X,
// G_IMG_Y and the sixteen G_TIME_* parts of the frame's time stamp. The
// evaluator asks for them after the predefined names and before CONST
// values and text blocks. TRUE and FALSE are not among them: they are read
// before the global variables.
//
// As with predefined names: find once per site, read at every evaluation.
#pragma once
#include <cstdint>
#include <optional>
#include "platform/text.h"
#include "values/frame.h"
#include "values/run_state.h"

namespace vorn {

enum class FrameName : uint8_t {
  Null,
  Nothing,
  Empty,
  TryErrorMessage,
  TryErrorLine,
  ComErrorFlag,
  ImageX,
  ImageY,
  // Numbers of the time stamp: Word kind, the weekday Integer.
  TimeYear,
  TimeMonth,
  TimeDay,
  TimeHour,
  TimeMinute,
  TimeSecond,
  TimeMillisecond,
  TimeWeekday,
  // Texts of the time stamp: "yyyy", "yy", "mm", "dd", "hh", "nn", "ss", "zzz".
  TimeYear4,
  TimeYear2,
  TimeMonth2,
  TimeDay2,
  TimeHour2,
  TimeMinute2,
  TimeSecond2,
  TimeMillisecond3,
};

// ASCII letters compare without regard to case.
std::optional<FrameName> findFrameName(TextView name);

Value readFrameName(FrameName name, const Frame& frame, const RunState& runState);

}  // namespace vorn
