// What OPTION statements set for one run, read by the evaluator, executor,
// static check, dialogs and log window; and the program-wide settings an
// OPTION may override for one run only, with their undo.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/text.h"

namespace vorn::compiler {

// The flags and run settings of the OPTION words. Every compile starts them
// empty; they hold until the next compile.
struct RunOptions {
  bool explicitNames = false;  // EXPLICIT
  bool sameStr = false;        // SAMESTR
  bool optPublic = false;      // OPTPUBLIC
  bool optFinally = false;     // OPTFINALLY
  bool specialChar = false;    // SPECIALCHAR
  bool shortCircuit = false;   // SHORTCIRCUIT
  bool onlySapi = false;       // ONLYSAPI
  bool roundValue = false;     // ROUNDVALUE
  bool dlgNoForm = false;      // DLGNOFORM
  bool fixBalloon = false;     // FIXBALLOON
  Text dialogTitle;            // DLGTITLE, quotes removed, tokens expanded
  int32_t logFileMode = 0;     // LOGFILE
  Text logPathOverride;        // LOGPATH, as the log resolves it
};

struct FontSetting {
  Text name;
  int32_t size = 0;
  bool operator==(const FontSetting&) const = default;
};

// Reads one setting of the program's settings file (section, key); empty
// when it is missing. The host supplies it; the core never opens the file.
using SettingReader = std::function<Text(TextView section, TextView key)>;

// Settings that outlive a run but that OPTION LOGLINES and OPTION
// DEFAULTFONT change for one run. The first change in a run remembers the
// value it replaces; endRun() puts those back, so a second OPTION in the same
// run cannot make its predecessor's value permanent. Main thread only.
class RunScopedSettings {
 public:
  static constexpr int32_t kDefaultLineLimit = 2000;
  static constexpr int32_t kMaxLineLimit = 100000;

  // LogLines, DefaultFont and LogFont of section SET.
  void load(const SettingReader& read);

  int32_t lineLimit() const { return lineLimit_; }
  const FontSetting& dialogFont() const { return dialogFont_; }
  const FontSetting& logFont() const { return logFont_; }
  void setLogFont(FontSetting font) { logFont_ = std::move(font); }

  // OPTION LOGLINES: 0 or less gives the default, as the setting does.
  void overrideLineLimit(int32_t limit);
  // OPTION DEFAULTFONT; the log font is remembered too.
  void overrideDialogFont(FontSetting font);

  // The run ended: every overridden value comes back.
  void endRun();

  // A line limit as the setting and OPTION LOGLINES give it.
  static int32_t clampLineLimit(int64_t limit);

 private:
  int32_t lineLimit_ = kDefaultLineLimit;
  FontSetting dialogFont_;
  FontSetting logFont_;
  std::optional<int32_t> savedLineLimit_;
  std::optional<FontSetting> savedDialogFont_;
  std::optional<FontSetting> savedLogFont_;
};

// A font setting written "name,size"; a size that is no whole number reads
// as nothing.
std::optional<FontSetting> parseFontSetting(TextView text);

// A whole number in 32 bits, blanks around it allowed.
bool readInteger32(TextView text, int32_t& out);

// The OPTION words that act on windows and hot keys at once. The UI and host
// implement them; the core's defaults do nothing.
class OptionEffects {
 public:
  virtual ~OptionEffects() = default;
  virtual void keepStopWindowOnTop() {}
  // Unregister the stop hot key for this run; other instances may take it.
  virtual void releaseStopHotKey() {}
  // Move the STOP window to (x, y) and the log window next to it.
  virtual void placeStopWindow(int32_t /*x*/, int32_t /*y*/) {}
  // Empty the in-memory log-file lines.
  virtual void clearFileLog() {}
  // OPTION LOGFILE's mode, as the statement compiles: a report made before
  // the run (a later compile error, the static check) follows it, as the
  // log path follows OPTION LOGPATH.
  virtual void setLogFileMode(int32_t /*mode*/) {}
  // The log window's reading of a log path (quotes, GET_ names, folders);
  // here only one pair of enclosing quotes is removed.
  virtual Text resolveLogPath(TextView path);
};

}  // namespace vorn::compiler
