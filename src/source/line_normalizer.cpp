// Line normalisation, including the text-block, DLL declaration and include
// file name cases that must keep some of their original text.
#include "source/line_normalizer.h"
#include "source/quoted_text.h"

namespace vorn {

namespace {

constexpr char16_t kFullWidthSpace = u'\u3000';

TextView beforeComment(TextView line) { return line.substr(0, findCommentStart(line)); }

Text trimmed(TextView text) { return Text(trim(text, true)); }

// First word, ended by a space or `;`; compared without regard to case.
TextView keywordOf(TextView line) { return trim(line.substr(0, line.find_first_of(u" ;"))); }

bool isCallSeparator(char16_t c) { return c == u' ' || c == kFullWidthSpace; }

// Where a CALL keyword followed by a plain or full-width space starts, when the
// line also holds a full-width space outside quotes (which must then survive
// in the included file's name); npos otherwise.
size_t findCallWithFullWidthName(TextView line) {
  if (findOutsideQuotes(line, u"\u3000") == TextView::npos) return TextView::npos;
  bool quoted = false;
  for (size_t i = 0; i + 4 < line.size(); ++i) {
    if (line[i] == u'"') quoted = !quoted;
    if (quoted) continue;
    bool atWordStart = i == 0 || isCallSeparator(line[i - 1]) || line[i - 1] == u';';
    if (atWordStart && equalsIgnoreAsciiCase(line.substr(i, 4), u"CALL") &&
        isCallSeparator(line[i + 4]))
      return i;
  }
  return TextView::npos;
}

// The word after the keyword of a MODULE or CLASS line.
TextView secondWord(TextView line) {
  size_t start = line.find(u' ');
  if (start == TextView::npos) return {};
  TextView rest = trim(line.substr(start));
  return rest.substr(0, rest.find(u' '));
}

}  // namespace

int ModuleNumbers::numberOf(const Text& name) {
  auto [it, added] = numbers_.try_emplace(name, static_cast<int>(numbers_.size()));
  return it->second;
}

void LineNormalizer::startFile() {
  textBlock_ = false;
  lastLineContinued_ = false;
  continuation_.clear();
}

Text LineNormalizer::normalize(TextView raw) {
  lastLineContinued_ = false;
  Text line;
  if (textBlock_) {
    line = beforeComment(raw);
  } else {
    TextView cut = trim(beforeComment(raw), true);
    // Any line ending in `_` continues, even when the `_` ends a name.
    if (!cut.empty() && cut.back() == u'_') {
      continuation_.append(cut.substr(0, cut.size() - 1));
      lastLineContinued_ = true;
      return {};
    }
    if (continuation_.empty()) {
      line = cut;
    } else {
      if (cut.empty() && trim(raw, true).starts_with(u"//")) return {};
      continuation_.append(cut);
      line = beforeComment(continuation_);
      continuation_.clear();
    }
  }
  TextView before = trim(line, true);
  Text replaced;
  TextView normal = before;
  if (normal.find_first_of(u"\t\u3000") != TextView::npos) {
    replaced = plainBlanksOutsideQuotes(normal);
    normal = trim(replaced, true);
  }
  TextView keyword = keywordOf(normal);

  if (textBlock_) {
    if (!equalsIgnoreAsciiCase(keyword, u"ENDTEXTBLOCK")) return Text(raw);
    textBlock_ = false;
  } else if (equalsIgnoreAsciiCase(keyword, u"TEXTBLOCK")) {
    textBlock_ = true;
    return upperOutsideQuotes(normal);
  }
  return normalForm(normal, before, keyword);
}

Text LineNormalizer::normalForm(TextView line, TextView before, TextView keyword) {
  // DLL declarations keep the case of their names.
  if (equalsIgnoreAsciiCase(line.substr(0, 8), u"DEF_DLL "))
    return u"DEF_DLL" + Text(line.substr(7));
  // Include headers keep tabs and full-width spaces of the file name.
  if (equalsIgnoreAsciiCase(line.substr(0, 10), u"PROCEDURE ")) return upperOutsideQuotes(before);

  Text out;
  size_t call = findCallWithFullWidthName(before);
  if (call != TextView::npos) {
    Text head = plainBlanksOutsideQuotes(before.substr(0, call + 5));
    out = upperKeepingMemberCase(head + trimmed(before.substr(call + 5)));
  } else {
    out = upperKeepingMemberCase(line);
  }
  if (numberModules_ &&
      (equalsIgnoreAsciiCase(keyword, u"MODULE") || equalsIgnoreAsciiCase(keyword, u"CLASS"))) {
    Text name(secondWord(out));
    if (!name.empty()) out += u" " + fromUtf8(std::to_string(modules_.numberOf(name)));
  }
  return out;
}

}  // namespace vorn
