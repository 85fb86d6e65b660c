// Run-scoped settings and their undo; reading numbers and fonts of OPTIONs
// and settings.
#include "compiler/run_options.h"

#include <cmath>

#include "values/number_text.h"

namespace vorn::compiler {

// Fractions, values outside 32 bits and unreadable text fail and leave `out` unchanged. `12` gives
// 12, while `1.5` and `3000000000` fail.
bool readInteger32(TextView text, int32_t& out) {
  double value = 0;
  if (!parseNumber(text, value) || value != std::floor(value) || value < INT32_MIN || value > INT32_MAX)
    return false;
  out = static_cast<int32_t>(value);
  return true;
}

std::optional<FontSetting> parseFontSetting(TextView text) {
  size_t comma = text.find(u',');
  if (comma == TextView::npos) return std::nullopt;
  FontSetting font{Text(trim(text.substr(0, comma))), 0};
  TextView size = trim(text.substr(comma + 1));
  // An empty size is allowed and leaves 0: `Mono,` gives the name Mono and size 0, while
  // `Mono,1.5` gives nothing.
  if (!size.empty() && !readInteger32(size, font.size)) return std::nullopt;
  return font;
}

int32_t RunScopedSettings::clampLineLimit(int64_t limit) {
  // 0 or less gives kDefaultLineLimit and anything above kMaxLineLimit is cut to it: -1 gives
  // 2000, 500 stays 500 and 200000 gives 100000.
  if (limit <= 0) return kDefaultLineLimit;
  return limit > kMaxLineLimit ? kMaxLineLimit : static_cast<int32_t>(limit);
}

void RunScopedSettings::load(const SettingReader& read) {
  int32_t limit = 0;
  // Missing or unreadable entries fall back to the defaults.
  lineLimit_ = readInteger32(read(u"SET", u"LogLines"), limit) ? clampLineLimit(limit) : kDefaultLineLimit;
  dialogFont_ = parseFontSetting(read(u"SET", u"DefaultFont")).value_or(FontSetting{});
  logFont_ = parseFontSetting(read(u"SET", u"LogFont")).value_or(FontSetting{});
}

void RunScopedSettings::overrideLineLimit(int32_t limit) {
  // Only the first override in a run saves a value, so endRun restores the limit from before the
  // run.
  if (!savedLineLimit_) savedLineLimit_ = lineLimit_;
  lineLimit_ = clampLineLimit(limit);
}

void RunScopedSettings::overrideDialogFont(FontSetting font) {
  if (!savedDialogFont_) savedDialogFont_ = dialogFont_;
  // The log font is saved too although it is unchanged here, so endRun also undoes any later
  // log-font change in the run.
  if (!savedLogFont_) savedLogFont_ = logFont_;
  dialogFont_ = std::move(font);
}

void RunScopedSettings::endRun() {
  if (savedLineLimit_) lineLimit_ = *savedLineLimit_;
  if (savedDialogFont_) dialogFont_ = std::move(*savedDialogFont_);
  if (savedLogFont_) logFont_ = std::move(*savedLogFont_);
  // Clearing the saved values lets the next run's first override save again.
  savedLineLimit_.reset();
  savedDialogFont_.reset();
  savedLogFont_.reset();
}

Text OptionEffects::resolveLogPath(TextView path) {
  if (path.size() >= 2 && path.front() == u'"' && path.back() == u'"') path = path.substr(1, path.size() - 2);
  return Text(path);
}

}  // namespace vorn::compiler
