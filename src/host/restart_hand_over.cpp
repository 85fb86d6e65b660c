// The restart hand-over record and the saved log lines.
#include "host/restart_hand_over.h"
#include <string>
#include "platform/message_table.h"

namespace vorn::host {

using namespace settings;

namespace {

// The eight fields that come before the parameters: the flag, the four window numbers, the
// caption, the script path and the run count. A record with fewer fields does not decode.
constexpr size_t kFixedFields = 8;  // continue ... run count; parameters follow

// Characters that stand for themselves in a field: printable ASCII from "!" to "~", except "%",
// "," and the double quote. A blank, a control character, DEL and any non-ASCII unit are escaped.
bool plain(char16_t c) { return c > u' ' && c < 0x7F && c != u'%' && c != u',' && c != u'"'; }

// Gives the value of one hexadecimal digit in either case, or -1 for anything else, which makes
// unescapeHandOverField fail.
int hexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

Text numberField(int n) { return fromUtf8(std::to_string(n)); }

// Every comma starts a new field, so empty fields are kept: "a,,b" gives three fields, "a," gives
// "a" and an empty field, and empty text gives one empty field.
std::vector<TextView> splitAtCommas(TextView text) {
  std::vector<TextView> fields;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(u',', start);
    fields.push_back(text.substr(start, comma == TextView::npos ? TextView::npos : comma - start));
    if (comma == TextView::npos) return fields;
    start = comma + 1;
  }
}

}  // namespace

Text escapeHandOverField(TextView field) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  Text out;
  out.reserve(field.size());
  for (char16_t c : field) {
    if (plain(c)) {
      out += c;
      continue;
    }
    out += u'%';
    // Writes four hexadecimal digits, high nibble first: "," (0x2C) becomes "%002C". Surrogates
    // are written one unit at a time, so a lone surrogate comes back unchanged.
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
  }
  return out;
}

bool unescapeHandOverField(TextView stored, Text& out) {
  out.clear();
  for (size_t i = 0; i < stored.size(); ++i) {
    char16_t c = stored[i];
    if (c != u'%') {
      // Only what escapeHandOverField leaves plain may stand as it is.
      if (!plain(c)) return false;
      out += c;
      continue;
    }
    // A "%" needs four more units after it. At index i in a field of size n, n - i counts the "%"
    // itself, so a value below five means the field ends too early, as in "%00".
    if (stored.size() - i < 5) return false;
    unsigned unit = 0;
    for (size_t k = 1; k <= 4; ++k) {
      int digit = hexDigit(stored[i + k]);
      if (digit < 0) return false;
      unit = unit * 16 + static_cast<unsigned>(digit);
    }
    out += static_cast<char16_t>(unit);
    // Skips the four digits; the loop's own increment passes the "%".
    i += 4;
  }
  return true;
}

Text encodeHandOver(const HandOver& handOver) {
  Text out = handOver.continueScript ? Text(u"1") : Text(u"0");
  // The window numbers go in the order left, top, width, height, which is the order decodeHandOver
  // reads from fields 1 to 4.
  for (int n : {handOver.left, handOver.top, handOver.width, handOver.height}) out += u"," + numberField(n);
  out += u"," + escapeHandOverField(handOver.caption);
  out += u"," + escapeHandOverField(handOver.script.path);
  out += u"," + numberField(handOver.script.runCount);
  // Each parameter adds one more field. An empty parameter still adds its comma, so parameters
  // {""} end the record with "," and splitAtCommas gives it back as one empty field.
  for (const Text& parameter : handOver.script.parameters) out += u"," + escapeHandOverField(parameter);
  return out;
}

std::optional<HandOver> decodeHandOver(TextView stored) {
  std::vector<TextView> fields = splitAtCommas(stored);
  if (fields.size() < kFixedFields) return std::nullopt;
  HandOver handOver;
  int flag = 0;
  // Only 0 or 1 is accepted as the flag; any other number makes the whole record garbled.
  if (!parseSettingInteger(fields[0], flag) || (flag != 0 && flag != 1)) return std::nullopt;
  handOver.continueScript = flag != 0;
  int* numbers[] = {&handOver.left, &handOver.top, &handOver.width, &handOver.height};
  for (size_t i = 0; i < 4; ++i)
    if (!parseSettingInteger(fields[1 + i], *numbers[i])) return std::nullopt;
  if (!unescapeHandOverField(fields[5], handOver.caption)) return std::nullopt;
  // A record whose script path unescapes to empty text is rejected as well.
  if (!unescapeHandOverField(fields[6], handOver.script.path) || handOver.script.path.empty()) return std::nullopt;
  if (!parseSettingInteger(fields[7], handOver.script.runCount)) return std::nullopt;
  // Every field after the eighth is a parameter, kept in order.
  for (size_t i = kFixedFields; i < fields.size(); ++i) {
    Text parameter;
    if (!unescapeHandOverField(fields[i], parameter)) return std::nullopt;
    handOver.script.parameters.push_back(std::move(parameter));
  }
  return handOver;
}

namespace {

constexpr MessageRow<RestartMessage> kMessages[] = {
    {RestartMessage::Missing, u"The restart hand-over is missing: the script cannot continue.",
     u"再起動の引き継ぎ情報がありません。スクリプトを続行できません。"},
    {RestartMessage::Damaged, u"The restart hand-over is damaged: the script cannot continue.",
     u"再起動の引き継ぎ情報が壊れています。スクリプトを続行できません。"},
    {RestartMessage::NotSaved, u"The restart hand-over could not be saved: the program does not restart.",
     u"再起動の引き継ぎ情報を保存できません。再起動しません。"},
    {RestartMessage::NotStarted, u"The program could not be started again: %1",
     u"プログラムを再起動できません: %1"},
};
// restartMessage indexes this table by the enum value, so a row out of order would show another
// message.
static_assert(rowsFollowIds(kMessages), "rows must follow the order of RestartMessage");

}  // namespace

Text restartMessage(RestartMessage id, Language language, TextView detail) {
  // fillMessage takes the row's text in the chosen language together with the detail, which
  // NotStarted fills in for %1.
  return fillMessage(kMessages[static_cast<size_t>(id)].in(language), detail);
}

SettingsStatus saveHandOver(TextView settingsFile, const HandOver& handOver) {
  return writeSetting(settingsFile, kHandOverSection, kHandOverKey, encodeHandOver(handOver));
}

TakenHandOver takeHandOver(TextView settingsFile) {
  TakenHandOver taken;
  const Text stored = readSetting(settingsFile, kHandOverSection, kHandOverKey);
  // A section without the key is used up too.
  (void)deleteSection(settingsFile, kHandOverSection);
  // An empty or absent value leaves found as None.
  if (stored.empty()) return taken;
  std::optional<HandOver> decoded = decodeHandOver(stored);
  if (!decoded) {
    taken.found = HandOverFound::Garbled;
    return taken;
  }
  taken.found = HandOverFound::Found;
  taken.handOver = std::move(*decoded);
  return taken;
}

bool saveHandOverMemo(TextView path, const Lines& lines) {
  // UTF-16 keeps every code unit of the lines, whatever the settings file's encoding.
  return !writeTextFile(path, lines, kEncodingUtf16).failed;
}

std::optional<Lines> loadHandOverMemo(TextView path) {
  Lines lines;
  if (readTextFile(path, lines).failed) return std::nullopt;
  for (const Text& line : lines)
    if (line.find(u'\0') != Text::npos) return std::nullopt;
  return lines;
}

}  // namespace vorn::host
