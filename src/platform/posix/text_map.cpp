// Locale text mapping on the host build, where no Windows locale exists:
// simple one-to-one case mapping for Latin, Greek, Cyrillic and full-width
// letters, full/half width for ASCII and katakana (voiced marks split and
// joined), and hiragana/katakana.
#include "platform/text_map.h"
#include <iterator>

namespace vorn::platform {

namespace {

// Upper case for one UTF-16 unit by fixed ranges, always one unit out for one in; units outside
// the listed ranges, surrogate halves among them, come back as they are.
char16_t upperUnit(char16_t c) {
  if (c >= u'a' && c <= u'z') return c - 32;
  if (c < 0xB5) return c;
  if (c == 0xB5) return 0x39C;
  // Latin-1 small letters sit 32 above their capitals; 0xF7, the division sign, is skipped.
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x131) return u'I';
    if (c == 0x17F) return u'S';
    // In these two runs the capital is odd and the small letter even, so 0x13A gives 0x139;
    // elsewhere in the block the capital is even, so 0x101 gives 0x100.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) == 0 ? c - 1 : c;
    if (c == 0x138 || c == 0x149) return c;
    return (c & 1) ? c - 1 : c;
  }
  // Greek small letters sit 32 above their capitals; final sigma 0x3C2 has no slot 32 below and
  // goes to capital sigma 0x3A3 instead.
  if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 32;
  if (c == 0x3C2) return 0x3A3;
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 37;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 63;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;
  return c;
}

// Lower case by the same ranges, one unit for one; it is not an exact inverse of upperUnit, since
// 0x130 lowers to i and i uppers to I.
char16_t lowerUnit(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 32;
  if (c < 0xC0) return c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x130) return u'i';
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
    if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    return (c & 1) == 0 ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 63;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
  return c;
}

// Half-width katakana U+FF61..U+FF9F and the full-width forms they stand for.
constexpr char16_t kFullOfHalf[] = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ', u'ョ', u'ッ', u'ー',
    u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ', u'サ', u'シ', u'ス', u'セ', u'ソ', u'タ',
    u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ', u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ', u'マ', u'ミ',
    u'ム', u'メ', u'モ', u'ヤ', u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン', u'゛', u'゜'};
// One entry per half-width unit, so kFullOfHalf[c - 0xFF61] is the full-width form of c.
static_assert(std::size(kFullOfHalf) == 0xFF9F - 0xFF61 + 1);

constexpr char16_t kVoicedMark = 0xFF9E, kSemiVoicedMark = 0xFF9F;

int halfIndexOf(char16_t full) {
  for (size_t i = 0; i < std::size(kFullOfHalf); ++i)
    if (kFullOfHalf[i] == full) return int(i);
  return -1;
}

// Katakana that take the voiced mark (カ..ト, ハ..ホ, ウ) or the semi-voiced one (ハ..ホ).
bool takesVoiced(char16_t base) {
  return TextView(u"カキクケコサシスセソタチツテトハヒフヘホウ").find(base) != TextView::npos;
}
// ハ, ヒ, フ, ヘ and ホ are three units apart, each followed by its voiced and semi-voiced forms, so ヒ
// is ハ + 3.
bool takesSemiVoiced(char16_t base) { return base >= u'ハ' && base <= u'ホ' && (base - u'ハ') % 3 == 0; }

// A full-width katakana as its unvoiced base and mark (0 when none).
void splitVoiced(char16_t c, char16_t& base, char16_t& mark) {
  base = c;
  mark = 0;
  if (c == u'ヴ') {
    base = u'ウ';
    mark = kVoicedMark;
  } else if (c > u'カ' && c <= u'ド' && takesVoiced(char16_t(c - 1))) {
    base = c - 1;
    mark = kVoicedMark;
  } else if (c > u'ハ' && c <= u'ポ' && takesSemiVoiced(char16_t(c - 1))) {
    base = c - 1;
    mark = kVoicedMark;
  } else if (c > u'ハ' && c <= u'ポ' && takesSemiVoiced(char16_t(c - 2))) {
    base = c - 2;
    mark = kSemiVoicedMark;
  }
}

// Full-width ASCII shifts down to 0x21..0x7E and U+3000 becomes a space; katakana become their
// half-width unit plus a separate mark, so ガ gives two units and the text can grow.
void toHalfWidth(TextView in, Text& out) {
  for (char16_t c : in) {
    if (c >= 0xFF01 && c <= 0xFF5E) {
      out.push_back(char16_t(c - 0xFF01 + 0x21));
    } else if (c == 0x3000) {
      out.push_back(u' ');
    } else {
      char16_t base, mark;
      splitVoiced(c, base, mark);
      int at = halfIndexOf(base);
      // Units with no half-width form, hiragana among them, pass through unchanged.
      if (at < 0) {
        out.push_back(c);
        continue;
      }
      out.push_back(char16_t(0xFF61 + at));
      if (mark) out.push_back(mark);
    }
  }
}

// The reverse of toHalfWidth: a half-width katakana followed by a mark it can take is joined into
// one unit, so ｶﾞ gives ガ (カ + 1) and ﾊﾟ gives パ (ハ + 2), and the mark is skipped.
void toFullWidth(TextView in, Text& out) {
  for (size_t i = 0; i < in.size(); ++i) {
    char16_t c = in[i];
    if (c >= 0x21 && c <= 0x7E) {
      out.push_back(char16_t(c - 0x21 + 0xFF01));
    } else if (c == u' ') {
      out.push_back(0x3000);
    } else if (c >= 0xFF61 && c <= 0xFF9F) {
      char16_t full = kFullOfHalf[c - 0xFF61];
      char16_t next = i + 1 < in.size() ? in[i + 1] : 0;
      if (next == kVoicedMark && full == u'ウ') {
        full = u'ヴ';
        ++i;
      } else if (next == kVoicedMark && takesVoiced(full)) {
        full += 1;
        ++i;
      } else if (next == kSemiVoicedMark && takesSemiVoiced(full)) {
        full += 2;
        ++i;
      }
      out.push_back(full);
    } else {
      out.push_back(c);
    }
  }
}

}  // namespace

// Case and kana are applied unit by unit to a copy first, then width, so kKatakana with kHalfWidth
// turns が into ガ and then into ｶﾞ.
bool mapText(TextView text, uint32_t flags, Text& out) {
  using namespace textmap;
  constexpr uint32_t known = kLowerCase | kUpperCase | kHiragana | kKatakana | kHalfWidth | kFullWidth;
  // Any unknown bit, even alongside known ones, returns the text unmapped.
  if ((flags & ~known) != 0) {  // the other LCMAP flags leave the text as it is here
    out.assign(text);
    return true;
  }
  if (((flags & kLowerCase) && (flags & kUpperCase)) || ((flags & kHiragana) && (flags & kKatakana)) ||
      ((flags & kHalfWidth) && (flags & kFullWidth)))
    return false;
  Text work(text);
  for (char16_t& c : work) {
    if (flags & kUpperCase) c = upperUnit(c);
    if (flags & kLowerCase) c = lowerUnit(c);
    // Hiragana 0x3041..0x3096 sit 0x60 below katakana 0x30A1..0x30F6.
    if ((flags & kKatakana) && c >= 0x3041 && c <= 0x3096) c += 0x60;
    if ((flags & kHiragana) && c >= 0x30A1 && c <= 0x30F6) c -= 0x60;
  }
  // The result is built from work, which was copied from text before out is cleared.
  out.clear();
  if (flags & kHalfWidth) {
    toHalfWidth(work, out);
  } else if (flags & kFullWidth) {
    toFullWidth(work, out);
  } else {
    out = std::move(work);
  }
  return true;
}

// Each unit goes through upperUnit alone, which returns one unit, so the result has the length of
// text.
Text upperCaseSameLength(TextView text) {
  Text out(text);
  for (char16_t& c : out) c = upperUnit(c);
  return out;
}

}  // namespace vorn::platform
