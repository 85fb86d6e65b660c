// The restart hand-over: POFF with P_VORN_REEXEC saves the run's state, the
// program starts itself again and the new instance takes the state back.
//
// The record lives in the settings file, section EXTR_SECTION, key
// COM_REFILE, and the log window's lines in SV_COM_H.TMP in the settings
// folder; both are deleted once read. The record's format is the program's
// own: the fields below joined by commas, each field escaped so that
// commas, quotes, line breaks, blanks, "%" and every character outside
// printable ASCII come back exactly (Japanese and lone surrogates included)
// whatever the settings file's encoding:
//
//   continue,left,top,width,height,caption,script path,run count[,parameter...]
//
// An escaped character is "%" and its UTF-16 code unit as four hexadecimal
// digits ("," is "%002C"). Parameters are fields of their own, so a
// parameter holding a CR or a comma stays one parameter.
#pragma once
#include <cstdint>
#include <optional>
#include "host/script_spec.h"
#include "settings/settings.h"
#include "platform/language.h"
#include "source/text_file.h"

namespace vorn::host {

inline constexpr char16_t kHandOverSection[] = u"EXTR_SECTION";
inline constexpr char16_t kHandOverKey[] = u"COM_REFILE";
inline constexpr char16_t kHandOverMemoFile[] = u"SV_COM_H.TMP";

struct HandOver {
  bool continueScript = false;
  int left = 0, top = 0, width = 0, height = 0;  // the log window
  Text caption;                                   // the log window's caption
  ScriptSpec script;                              // path resolved to a full path
};

Text encodeHandOver(const HandOver& handOver);
// Empty when `stored` is not a record encodeHandOver wrote.
std::optional<HandOver> decodeHandOver(TextView stored);

// One field; unescapeHandOverField is false on a "%" not followed by four
// hexadecimal digits.
Text escapeHandOverField(TextView field);
bool unescapeHandOverField(TextView stored, Text& out);

// Writes the record into the settings file.
settings::SettingsStatus saveHandOver(TextView settingsFile, const HandOver& handOver);

enum class HandOverFound {
  None,     // no record: nothing was handed over
  Garbled,  // a record that does not decode
  Found,
};

struct TakenHandOver {
  HandOverFound found = HandOverFound::None;
  HandOver handOver;  // when found
};

// Reads the record and deletes the whole section, so a record is used once
// and a garbled one does not come back at every start.
TakenHandOver takeHandOver(TextView settingsFile);

enum class RestartMessage : uint8_t {
  Missing,     // started to continue a script, but no record was found
  Damaged,     // the record does not decode
  NotSaved,    // the record could not be written: no restart
  NotStarted,  // + the system's reason: the program could not start again
};
Text restartMessage(RestartMessage id, Language language, TextView detail = {});

// The log window's lines: saved as UTF-16, so every text comes back. A file
// that cannot be read, or holds NUL characters (not ours), gives nothing.
bool saveHandOverMemo(TextView path, const Lines& lines);
std::optional<Lines> loadHandOverMemo(TextView path);

}  // namespace vorn::host
