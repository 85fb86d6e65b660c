// Applying the items of an OPTION statement.
#include "compiler/option_statement.h"
#include "source/special_chars.h"

#include <vector>

#include "compiler/statement_text.h"
#include "source/constant_folding.h"

namespace vorn::compiler {

namespace {

// Maps an OPTION word to the RunOptions flag it sets. Flags are only ever switched on here, never
// off.
struct FlagRow {
  TextView word;
  bool RunOptions::*flag;
};

constexpr FlagRow kFlags[] = {
    {u"EXPLICIT", &RunOptions::explicitNames}, {u"SAMESTR", &RunOptions::sameStr},
    {u"OPTPUBLIC", &RunOptions::optPublic},    {u"OPTFINALLY", &RunOptions::optFinally},
    {u"SPECIALCHAR", &RunOptions::specialChar}, {u"SHORTCIRCUIT", &RunOptions::shortCircuit},
    {u"ONLYSAPI", &RunOptions::onlySapi},      {u"ROUNDVALUE", &RunOptions::roundValue},
    {u"DLGNOFORM", &RunOptions::dlgNoForm},    {u"FIXBALLOON", &RunOptions::fixBalloon},
};

// Strips one pair of enclosing double quotes. A lone `"` is kept, since it needs a size of at
// least two.
TextView withoutQuotes(TextView text) {
  if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"') return text.substr(1, text.size() - 2);
  return text;
}

// Handles KEY=VALUE items. An unknown key or a bad value returns false, which stops the whole
// statement.
bool applyValue(TextView key, TextView value, OptionTargets& t) {
  if (key == u"DLGTITLE") {
    t.options.dialogTitle = withSpecialChars(withoutQuotes(value), t.options.specialChar);
    return true;
  }
  if (key == u"LOGFILE") {
    int32_t mode = 0;
    if (!readInteger32(value, mode)) return false;
    t.options.logFileMode = mode;
    t.effects.setLogFileMode(mode);
    // Bit 4 of the mode also empties the in-memory log-file lines. For example, mode 5 sets the
    // mode and clears them.
    if (mode & 4) t.effects.clearFileLog();
    return true;
  }
  if (key == u"LOGPATH") {
    // An empty resolved path fails the item; a path that resolves also empties the in-memory log
    // lines.
    Text path = t.effects.resolveLogPath(value);
    if (path.empty()) return false;
    t.options.logPathOverride = std::move(path);
    t.effects.clearFileLog();
    return true;
  }
  if (key == u"LOGLINES") {
    int32_t limit = 0;
    if (!readInteger32(value, limit)) return false;
    t.settings.overrideLineLimit(limit);
    return true;
  }
  if (key == u"DEFAULTFONT") {
    TextView font = withoutQuotes(value);
    size_t comma = font.find(u',');
    if (comma == TextView::npos) return false;
    // Expects `name,size`: `"Mono,12"` gives the name Mono and the size 12. A missing comma or a
    // size that is not a whole number fails the item.
    FontSetting setting{Text(trim(font.substr(0, comma))), 0};
    if (!readInteger32(font.substr(comma + 1), setting.size)) return false;
    t.settings.overrideDialogFont(std::move(setting));
    return true;
  }
  if (key == u"POSITION") {
    // Placing the windows never fails the statement.
    size_t comma = value.find(u',');
    int32_t x = 0, y = 0;
    // Both halves must read as integers before the window moves; otherwise the item is silently
    // accepted.
    if (comma != TextView::npos && readInteger32(value.substr(0, comma), x) &&
        readInteger32(value.substr(comma + 1), y))
      t.effects.placeStopWindow(x, y);
    return true;
  }
  return false;
}

bool applyItem(TextView item, OptionTargets& t) {
  size_t equals = findOutsideQuotes(item, u"=");
  // An item with `=` outside quotes is always treated as a value item. Bare items must equal a
  // flag word or one of the two window words exactly.
  if (equals != kNone) return applyValue(trim(item.substr(0, equals)), trim(item.substr(equals + 1)), t);
  for (const FlagRow& row : kFlags) {
    if (item == row.word) {
      t.options.*row.flag = true;
      return true;
    }
  }
  if (item == u"TOPSTOPFORM") {
    t.effects.keepStopWindowOnTop();
    return true;
  }
  if (item == u"NOSTOPHOTKEY") {
    t.effects.releaseStopHotKey();
    return true;
  }
  return false;
}

// POSITION=x,y arrives split at its comma: the item after it is the y.
bool isPositionStart(TextView item) {
  // True only for a POSITION item whose value has no comma yet, such as `POSITION=10` whose y was
  // split off into the next item.
  size_t equals = findOutsideQuotes(item, u"=");
  return equals != kNone && trim(item.substr(0, equals)) == u"POSITION" &&
         item.substr(equals + 1).find(u',') == TextView::npos;
}

}  // namespace

bool applyOptionStatement(TextView operand, OptionTargets targets) {
  std::vector<TextView> items = splitOutsideQuotes(operand, u',');
  for (size_t i = 0; i < items.size(); ++i) {
    TextView item = trim(items[i]);
    Text joined;
    // Rejoins `POSITION=10` and the next item `20` into `POSITION=10,20`. `joined` owns the text
    // that `item` now views, so it must live until applyItem returns.
    if (isPositionStart(item) && i + 1 < items.size()) {
      joined = Text(item) + u"," + Text(trim(items[++i]));
      item = joined;
    }
    // Stops at the first failing item.
    if (!applyItem(item, targets)) return false;
  }
  return true;
}

}  // namespace vorn::compiler
