// System variables: predefined names whose value is computed at every read
// (G_MOUSE_X, G_SCREEN_W, GET_WIN_DIR, GET_VORN_NAME, ...), together with
// the fixed marker texts that the window and COM functions recognise
// (GET_ACTIVE_WIN is "__GET_ACTIVE_WIN__", EMPTYPARAM "__EMPTYPARAM__").
//
// Finding a name asks the system nothing; only reading does, and only for
// the one name read, since each read costs a system call (some hundreds of
// microseconds under Wine).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include "platform/path_text.h"
#include "platform/text.h"
#include "values/run_state.h"
#include "values/value.h"

namespace vorn {

enum class SystemVariable : uint8_t {
  // Read as Doubles.
  MouseX,
  MouseY,
  ScreenWidth,
  ScreenHeight,
  ScreenColourBits,
  // Read as texts.
  WindowsDirectory,
  SystemDirectory,
  CurrentDirectory,
  ProgramDirectory,
  AppDataDirectory,
  MainWindowCaption,
  Marker,  // a fixed text
};

// Position of a row in the system-variable table; stable for the process.
using SystemVariableId = uint8_t;

// Names compare through ASCII upper-casing.
std::optional<SystemVariableId> findSystemVariable(TextView name);
// Ids run from 0 to systemVariableCount() - 1.
size_t systemVariableCount();
SystemVariable systemVariableOf(SystemVariableId id);
TextView systemVariableName(SystemVariableId id);
bool readsAsNumber(SystemVariableId id);

// The current value: a Double for the numeric names, a text otherwise. A
// folder or caption that is empty reads as an empty text; it is still a
// defined name.
Value readSystemVariable(SystemVariableId id, const RunState& runState);

}  // namespace vorn
