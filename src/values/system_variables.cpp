// The system-variable table and the reads behind it.
#include "values/system_variables.h"
#include <iterator>
#include "platform/files.h"
#include "platform/system_info.h"

namespace vorn {

namespace {

// A row's index in kRows is the SystemVariableId that findSystemVariable returns and that every
// accessor below indexes with.
struct SystemVariableRow {
  std::u16string_view name;
  SystemVariable variable;
  // This is empty on rows that are not markers.
  std::u16string_view marker;  // the text of a Marker row
};

// Names are distinct, but marker texts need not be: GET_BALLOON_WIN reads the same marker as
// GET_FUKIDASI_WIN.
constexpr SystemVariableRow kRows[] = {
    {u"G_MOUSE_X", SystemVariable::MouseX, {}},
    {u"G_MOUSE_Y", SystemVariable::MouseY, {}},
    {u"G_SCREEN_W", SystemVariable::ScreenWidth, {}},
    {u"G_SCREEN_H", SystemVariable::ScreenHeight, {}},
    {u"G_SCREEN_C", SystemVariable::ScreenColourBits, {}},
    {u"GET_WIN_DIR", SystemVariable::WindowsDirectory, {}},
    {u"GET_SYS_DIR", SystemVariable::SystemDirectory, {}},
    {u"GET_CUR_DIR", SystemVariable::CurrentDirectory, {}},
    {u"GET_VORN_DIR", SystemVariable::ProgramDirectory, {}},
    {u"GET_APPDATA_DIR", SystemVariable::AppDataDirectory, {}},
    {u"GET_VORN_NAME", SystemVariable::MainWindowCaption, {}},
    // Window markers: GETID and the other window functions take them in place
    // of a title.
    {u"GET_ACTIVE_WIN", SystemVariable::Marker, u"__GET_ACTIVE_WIN__"},
    {u"GET_FROMPOINT_WIN", SystemVariable::Marker, u"__GET_FROMPOINT_WIN__"},
    {u"GET_FROMPOINT_OBJ", SystemVariable::Marker, u"__GET_FROMPOINT_OBJ__"},
    {u"GET_LOGPRINT_WIN", SystemVariable::Marker, u"__GET_LOGPRINT_WIN__"},
    {u"GET_STOPFORM_WIN", SystemVariable::Marker, u"__GET_STOPFORM_WIN__"},
    {u"GET_THISVORN_WIN", SystemVariable::Marker, u"__GET_THISVORN_WIN__"},
    {u"GET_FUKIDASI_WIN", SystemVariable::Marker, u"__GET_FUKIDASI_WIN__"},
    {u"GET_BALLOON_WIN", SystemVariable::Marker, u"__GET_FUKIDASI_WIN__"},
    {u"GET_FORM_WIN", SystemVariable::Marker, u"__GET_FORM_WIN__"},
    {u"GET_FORM_WIN2", SystemVariable::Marker, u"__GET_FORM_WIN2__"},
    {u"GET_SCHEDULE_WIN", SystemVariable::Marker, u"__GET_SCHEDULE_WIN__"},
    {u"GET_MENU_HND", SystemVariable::Marker, u"__GET_MENU_HND__"},
    {u"GET_SYSMENU_HND", SystemVariable::Marker, u"__GET_SYSMENU_HND__"},
    // COM calls pass it for an omitted optional argument.
    {u"EMPTYPARAM", SystemVariable::Marker, u"__EMPTYPARAM__"},
};

// Ids are row indexes cast to SystemVariableId, so every index must fit in it.
static_assert(std::size(kRows) <= UINT8_MAX, "SystemVariableId is 8 bits");

// Only the first prefix.size() characters are compared, ASCII letters without case. A name shorter
// than the prefix fails before substr is called.
bool startsWithFolded(TextView name, std::u16string_view prefix) {
  return name.size() >= prefix.size() && equalsIgnoreAsciiCase(name.substr(0, prefix.size()), prefix);
}

}  // namespace

// The prefix test rejects most names cheaply. GETID, for example, starts with GET but not GET_ and
// leaves at once, while g_mouse_x passes and matches row 0.
std::optional<SystemVariableId> findSystemVariable(TextView name) {
  // Every name here starts with G_ or GET_ or is EMPTYPARAM; other names
  // leave at once.
  if (!startsWithFolded(name, u"G_") && !startsWithFolded(name, u"GET_") &&
      !equalsIgnoreAsciiCase(name, u"EMPTYPARAM"))
    return std::nullopt;
  // This is a linear, case-insensitive scan; with the names distinct, at most one row matches.
  for (size_t i = 0; i < std::size(kRows); ++i)
    if (equalsIgnoreAsciiCase(name, kRows[i].name)) return static_cast<SystemVariableId>(i);
  return std::nullopt;
}

size_t systemVariableCount() { return std::size(kRows); }

// No bounds check: the id must be below systemVariableCount(), as those from findSystemVariable
// are.
SystemVariable systemVariableOf(SystemVariableId id) { return kRows[id].variable; }

TextView systemVariableName(SystemVariableId id) { return kRows[id].name; }

// True for the variables at or below ScreenColourBits in the enum. readSystemVariable answers
// MouseX through ScreenColourBits with numbers.
bool readsAsNumber(SystemVariableId id) {
  return kRows[id].variable <= SystemVariable::ScreenColourBits;
}

// Each read asks the platform afresh and nothing is cached; only the caption goes through
// runState.
Value readSystemVariable(SystemVariableId id, const RunState& runState) {
  const SystemVariableRow& row = kRows[id];
  switch (row.variable) {
    case SystemVariable::MouseX: return Value::number(platform::cursorPosition().x);
    case SystemVariable::MouseY: return Value::number(platform::cursorPosition().y);
    case SystemVariable::ScreenWidth: return Value::number(platform::virtualScreenWidth());
    case SystemVariable::ScreenHeight: return Value::number(platform::virtualScreenHeight());
    case SystemVariable::ScreenColourBits: return Value::number(platform::screenColourBits());
    case SystemVariable::WindowsDirectory: return Value::text(platform::windowsDirectory());
    case SystemVariable::SystemDirectory: return Value::text(platform::systemDirectory());
    case SystemVariable::CurrentDirectory: return Value::text(platform::currentDirectory());
    case SystemVariable::ProgramDirectory:
      // The program's own directory, taken from the path of the running program.
      return Value::text(directoryOf(platform::programPath()));
    case SystemVariable::AppDataDirectory: return Value::text(platform::appDataDirectory());
    case SystemVariable::MainWindowCaption: return Value::text(runState.mainWindowCaption());
    // A marker reads as its fixed text, which the window functions take in place of a title.
    case SystemVariable::Marker: return Value::text(row.marker);
  }
  // This is reached only for a value outside the cases above, and gives the empty Value, the one
  // StoreConstants returns for EMPTY.
  return Value();
}

}  // namespace vorn
