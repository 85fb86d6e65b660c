/*
 * Pure arithmetic for the image builtins, with no system calls. It clips CHKIMG's search area to
 * the desktop or to a window, picks out PEEKCOLOR's colour parts, maps SAVEIMG's depth to a
 * format, and works out file extensions. Each function takes plain values and returns one, so they
 * can be called in any order.
 */
#include "builtins/images/image_rules.h"
#include <algorithm>

namespace vorn::builtins::images {

namespace {

// Only ASCII a..z are folded; every other character compares as it is.
char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// The second argument must already be upper case; lengths must match exactly.
bool equalsUpper(TextView text, TextView upperCase) {
  if (text.size() != upperCase.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (upper(text[i]) != upperCase[i]) return false;
  return true;
}

// Where the extension starts (its "."), or npos.
size_t extensionAt(TextView name) {
  const size_t dot = name.find_last_of(u'.');
  const size_t slash = name.find_last_of(u"\\/");
  // A dot before the last slash belongs to a directory: "a.b\c" has no extension, while "c.d"
  // gives 1.
  if (dot == TextView::npos || (slash != TextView::npos && dot < slash)) return TextView::npos;
  return dot;
}

}  // namespace

SearchArea screenSearchArea(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2, const ScreenRect& desktop) {
  // The desktop's right and bottom are exclusive, so the last pixel is one less.
  const int64_t right = int64_t{desktop.right} - 1, bottom = int64_t{desktop.bottom} - 1;
  const int64_t left = std::max<int64_t>(x1.value_or(desktop.left), desktop.left);
  const int64_t top = std::max<int64_t>(y1.value_or(desktop.top), desktop.top);
  int64_t last = std::min(x2.value_or(right), right), lowest = std::min(y2.value_or(bottom), bottom);
  // A right edge left of the left edge falls back to the desktop's right: x1=500, x2=100 on a
  // desktop of 0..1920 gives 500..1919, width 1420.
  if (last < left) last = right;
  if (lowest < top) lowest = bottom;
  // x2 is included, so x1=10, x2=19 gives width 10; a left edge past the desktop gives width 0.
  return {left, top, std::max<int64_t>(last - left + 1, 0), std::max<int64_t>(lowest - top + 1, 0)};
}

SearchArea windowSearchArea(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2, int64_t width,
                            int64_t height) {
  const auto edges = [](Coordinate first, Coordinate second, int64_t size) {
    const int64_t from = std::max<int64_t>(first.value_or(0), 0);
    int64_t to = second.value_or(0);
    // Both 0 or absent, or an end before the start, means up to the last pixel: x1=0, x2=0 with
    // width 800 gives 0..799.
    if ((to == 0 && from == 0) || to < from) to = size - 1;
    to = std::min(to, size - 1);
    return std::pair{from, std::max<int64_t>(to - from + 1, 0)};
  };
  const auto [x, w] = edges(x1, x2, width);
  const auto [y, h] = edges(y1, y2, height);
  return {x, y, w, h};
}

int64_t peekColourValue(uint32_t pixel, int64_t kind) {
  const uint32_t r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
  switch (kind) {
    case kColourRgb: return r << 16 | g << 8 | b;
    case kColourRed: return r;
    case kColourGreen: return g;
    case kColourBlue: return b;
    // Any other kind, including 0, swaps red and blue: 0x00112233 becomes 0x00332211.
    default: return b << 16 | g << 8 | r;
  }
}

SaveFormat saveFormatOf(int64_t depth) {
  SaveFormat format;
  // Values outside both lists keep the default 24-bit BMP.
  if (depth >= 1 && depth <= 100) {
    format.jpeg = true;
    format.quality = static_cast<int>(depth);
  } else if (depth == -32 || depth == -24 || depth == -16 || depth == -8 || depth == -4 || depth == -1) {
    format.bits = static_cast<int>(-depth);
  }
  return format;
}

Text savedFileName(TextView name, bool jpeg) {
  const size_t dot = extensionAt(name);
  if (dot != TextView::npos) {
    const TextView extension = name.substr(dot);
    if (jpeg ? equalsUpper(extension, u".JPG") || equalsUpper(extension, u".JPE") || equalsUpper(extension, u".JPEG")
             : equalsUpper(extension, u".BMP"))
      return Text(name);
  }
  Text result(name);
  // "pic." becomes "pic.bmp", not "pic..bmp"; "pic.png" becomes "pic.png.bmp".
  if (!result.empty() && result.back() == u'.') result.pop_back();
  result += jpeg ? u".jpg" : u".bmp";
  return result;
}

Text templateFileName(TextView name) {
  const size_t dot = extensionAt(name);
  // "a.png" becomes "a.BMP"; a name without an extension just gets ".BMP" appended.
  Text result(name.substr(0, dot == TextView::npos ? name.size() : dot));
  result += u".BMP";
  return result;
}

ImageMessage bmpProblemMessage(BmpProblem problem) {
  switch (problem) {
    case BmpProblem::Truncated: return ImageMessage::Truncated;
    case BmpProblem::NotBmp: return ImageMessage::NotBmpSignature;
    case BmpProblem::TooLarge: return ImageMessage::TooLarge;
    case BmpProblem::Unsupported: return ImageMessage::Compressed;
    // BadHeader, None and any value outside the enumerators all map to BadHeader.
    case BmpProblem::BadHeader:
    case BmpProblem::None: break;
  }
  return ImageMessage::BadHeader;
}

}  // namespace vorn::builtins::images
