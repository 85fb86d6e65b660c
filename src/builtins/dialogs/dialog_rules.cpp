/*
 * Computes how the message, input and selection dialogs are placed, laid out and read back, as
 * pure functions over sizes, flags and text. placeDialog and centreAreaFor choose the screen
 * position. messageButtons, messageLayout, inputLayout and selectLayout turn sizes and flags into
 * control positions. findLinks prepares the message label and the places of its web and mail
 * links. inputResult and selectResult turn what the user entered or chose into the returned value.
 */
#include "builtins/dialogs/dialog_rules.h"
#include <algorithm>
#include "platform/codepage.h"
#include "values/number_text.h"

namespace vorn::builtins::dialogs {

DialogPoint placeDialog(std::optional<DialogPoint> requested, std::optional<DialogPoint> remembered, int32_t width,
                        int32_t height, const ScreenRect& centreArea, const ScreenRect& desktop) {
  // A request of (-1, -1) asks for the remembered place. When there is none, it is treated as no
  // request and the dialog is centred.
  if (requested && requested->x == -1 && requested->y == -1) {
    if (remembered) return *remembered;
    requested.reset();
  }
  if (!requested) {
    // For an area at left 0 that is 1920 wide, a 400-wide dialog gets x = 0 + (1920 - 400) / 2 =
    // 760.
    return {centreArea.left + (centreArea.width() - width) / 2, centreArea.top + (centreArea.height() - height) / 2};
  }
  // 64 bits: a point near the ends of 32 bits plus a width must not wrap.
  int64_t x = requested->x, y = requested->y;
  // The right and bottom edges are fitted first and the left and top after. A dialog larger than
  // the desktop therefore ends at the left or top edge. For example, with right 1920, x 1800 and
  // width 400, x becomes 1520.
  if (x + width > desktop.right) x = int64_t(desktop.right) - width;
  if (y + height > desktop.bottom) y = int64_t(desktop.bottom) - height;
  x = std::max<int64_t>(x, desktop.left);
  y = std::max<int64_t>(y, desktop.top);
  return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

ScreenRect centreAreaFor(const ScreenRect& mainMonitor, const ScreenRect& formMonitor, int32_t monitorCount,
                         bool noForm) {
  // The form's monitor is used only when there are several monitors and a non-empty form area.
  if (monitorCount > 1 && !noForm && !formMonitor.empty()) return formMonitor;
  return mainMonitor;
}

std::vector<int32_t> messageButtons(int64_t flags) {
  // Buttons always appear in the order Yes, No, OK, Cancel, Abort, Retry, Ignore, whatever the bit
  // order. Flags 6 give Yes, then Cancel.
  static constexpr int32_t kOrder[] = {4, 8, 1, 2, 16, 32, 64};
  std::vector<int32_t> shown;
  if (flags > 0)
    for (int32_t flag : kOrder)
      if (flags & flag) shown.push_back(flag);
  // Zero, negative or unknown flags leave only an OK button.
  if (shown.empty()) shown.push_back(1);
  return shown;
}

Text cutMessage(TextView message) {
  // A cut message keeps kMessageLimit units and gets "..." added after them.
  if (message.size() <= kMessageLimit) return Text(message);
  Text cut(message.substr(0, kMessageLimit));
  cut += u"...";
  return cut;
}

MessageLayout messageLayout(int32_t labelWidth, int32_t labelHeight, int32_t buttons) {
  MessageLayout layout;
  layout.labelLeft = 16;
  layout.labelTop = 16;
  layout.clientWidth = labelWidth + 32;
  layout.clientHeight = labelHeight + kButtonHeight + 32;
  const int32_t total = 16 + buttons * kButtonPitch;
  // When the buttons are wider than the label, the client widens to the buttons plus 10 and they
  // start at x = 20. Otherwise they are centred with (clientWidth + 24 - total) / 2.
  if (layout.clientWidth < total + 10) {
    layout.clientWidth = total + 10;
    layout.firstButtonLeft = 20;
  } else {
    layout.firstButtonLeft = (layout.clientWidth + 24 - total) / 2;
  }
  layout.buttonTop = layout.clientHeight - kButtonHeight - 10;
  return layout;
}

int32_t messageResult(int32_t command) {
  switch (command) {
    // Only the seven button flags are returned as they are. Any other command, such as a
    // combination, gives 0.
    case 64: case 32: case 16: case 8: case 4: case 2: case 1: return command;
    default: return 0;
  }
}

namespace {

bool endsLink(char16_t c) {
  switch (c) {
    // A link runs until one of these characters or the end of the label. Tabs and line feeds are
    // not among them.
    case u' ': case u'\u3000': case u'\r': case u'"': case u'\'': case u')': case u']': case u'}': case u'>':
    case u',':
      return true;
    default:
      return false;
  }
}

bool isControl(char16_t c) { return c < 0x20 || c == 0x7F; }

Text expandTabs(TextView text) {
  Text out;
  for (char16_t c : text) {
    if (c == u'\t') {
      // A tab pads with spaces to the next multiple of 8, counted from the start of the output. A
      // tab at length 8 still adds 8 spaces, because the loop body runs once before the test.
      do out += u' ';
      while (out.size() % 8 != 0);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

LinkedMessage findLinks(TextView message) {
  LinkedMessage result;
  Text& label = result.label;
  label.reserve(message.size() + 16);
  for (size_t i = 0; i < message.size(); ++i) {
    char16_t c = message[i];
    // CR, LF and CRLF each become a single CRLF, so later positions and the line count see one
    // form of line break.
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < message.size() && message[i + 1] == u'\n') ++i;
      label += u"\r\n";
    } else {
      label += c;
    }
  }
  static constexpr TextView kPrefixes[] = {u"http://", u"https://", u"mailto:"};
  for (TextView prefix : kPrefixes) {
    for (size_t start = label.find(prefix); start != Text::npos; start = label.find(prefix, start + 1)) {
      size_t end = start;
      while (end < label.size() && !endsLink(label[end])) ++end;
      size_t first = start, last = end;
      while (first < last && isControl(label[first])) ++first;
      while (last > first && isControl(label[last - 1])) --last;
      MessageLink link;
      link.start = start;
      link.text = label.substr(first, last - first);
      size_t lineStart = 0;
      // Lines are counted by the CRs before the link's start. lineStart moves past the LF that
      // follows each CR.
      for (size_t k = 0; k < start; ++k) {
        if (label[k] == u'\r') {
          ++link.line;
          lineStart = k + 1;
          if (lineStart < label.size() && label[lineStart] == u'\n') ++lineStart;
        }
      }
      link.lineBefore = expandTabs(TextView(label).substr(lineStart, start - lineStart));
      result.links.push_back(std::move(link));
      // Upper case moves the search on: each occurrence is linked once.
      label[start] = label[start] == u'h' ? u'H' : u'M';
    }
  }
  return result;
}

InputLayout inputLayout(int32_t labelWidth, int32_t labelHeight, int32_t editHeight) {
  constexpr int32_t kFormClientWidth = 320;
  constexpr int32_t kFormPanelHeight = 72;
  InputLayout layout;
  layout.labelLeft = 9;
  layout.labelTop = 8;
  // The form is at least 320 wide. A label wider than 302 widens it to the label plus 18.
  layout.clientWidth = std::max(kFormClientWidth, labelWidth + 18);
  layout.editLeft = 9;
  layout.editWidth = std::max(layout.clientWidth - 18, labelWidth);
  layout.panelTop = labelHeight + 16;
  layout.panelHeight = std::max(kFormPanelHeight, editHeight + 40);
  layout.clientHeight = labelHeight + layout.panelHeight + 16;
  layout.editTop = layout.panelTop + 4;
  layout.buttonsTop = layout.editTop + editHeight + 8;
  // The two buttons sit 16 from the right edge, kInputButtonGap apart.
  layout.buttonsLeft = layout.clientWidth - 16 - (2 * kButtonWidth + kInputButtonGap);
  return layout;
}

Text textAfterDrop(TextView current, const std::vector<Text>& files, bool firstDrop) {
  Text joined;
  for (size_t i = 0; i < files.size(); ++i) {
    if (i) joined += u'\t';
    joined += files[i];
  }
  // Files are joined with tabs. On the first drop they are added after the current text; on later
  // drops they replace it.
  if (!firstDrop) return joined;
  Text text(current);
  text += joined;
  return text;
}

Value inputResult(Text text) {
  // Text that reads as a number is returned as ANSI bytes instead of as text.
  if (!isNumericText(text, /*keepSpaces=*/true)) return Value::text(std::move(text));
  Bytes bytes;
  platform::encodeAnsi(text, bytes);
  return Value::bytes(std::move(bytes));
}

SelectKind selectKind(int64_t flags) {
  // When several kinds are set, checks win, then radios, combo and list, and buttons come last.
  if (flags & kSelectChecks) return SelectKind::Checks;
  if (flags & kSelectRadios) return SelectKind::Radios;
  if (flags & kSelectCombo) return SelectKind::Combo;
  if (flags & kSelectList) return SelectKind::List;
  return SelectKind::Buttons;
}

size_t keptSelectItems(int64_t flags, size_t given) {
  if (flags & (kSelectText | kSelectNumbers)) return given;
  // Without the text or number flags, the result is a bit mask, so only the first kSelectBitItems
  // items are kept.
  return std::min(given, kSelectBitItems);
}

SelectLayout selectLayout(SelectKind kind, const SelectMetrics& m) {
  SelectLayout l;
  // The item count used for sizes is held to at most 1048576.
  const int32_t n = static_cast<int32_t>(std::min<size_t>(m.items, 1u << 20));
  l.itemHeight = 2 * m.fontHeight;
  l.pitch = l.itemHeight + 5;
  int32_t w = std::max(160, m.widestItem);
  int32_t client = w + 20;
  const int32_t needed = std::max(m.labelWidth + 16, m.okWidth + 16);
  if (client < needed) {
    client = needed;
    w = client - 20;
  }
  // For example, a client of 1200 on a 1000-wide screen is over 9/10 of it and becomes 950.
  if (int64_t(client) * 10 > int64_t(m.screenWidth) * 9) client = static_cast<int32_t>(int64_t(m.screenWidth) * 95 / 100);
  l.itemWidth = w;
  l.controlWidth = w;
  int64_t height = 0;
  switch (kind) {
    case SelectKind::Checks:
    case SelectKind::Radios:
      l.firstTop = m.labelHeight + 15;
      l.controlHeight = l.itemHeight;
      height = int64_t(l.pitch) * n + m.labelHeight + m.panelHeight + 20;
      l.contentHeight = l.firstTop + l.pitch * n;
      break;
    case SelectKind::Buttons:
      l.firstTop = m.labelHeight + 20;
      l.controlHeight = l.itemHeight;
      height = int64_t(l.pitch) * n + m.labelHeight + m.panelHeight;
      // Buttons mode hides the panel, so the scrolling area gets the whole client height.
      l.panelShown = false;
      l.contentHeight = l.firstTop + l.pitch * n;
      break;
    case SelectKind::Combo:
      l.firstTop = m.labelHeight + 15;
      l.controlHeight = l.itemHeight;
      l.controlWidth = w + 10;
      client += 10;
      height = m.labelHeight + l.pitch + l.controlHeight + m.panelHeight;
      l.contentHeight = l.firstTop + l.controlHeight;
      break;
    case SelectKind::List: {
      l.firstTop = m.labelHeight + 15;
      // The list is (n + 1) font heights tall, held between 100 and half the screen height. Three
      // items at 16 give 64, which is raised to 100.
      int64_t list = (int64_t(n) + 1) * m.fontHeight;
      list = std::max<int64_t>(list, 100);
      list = std::min<int64_t>(list, m.screenHeight / 2);
      l.controlHeight = static_cast<int32_t>(list);
      l.controlWidth = w + 10;
      client += 10;
      height = m.labelHeight + l.pitch + l.controlHeight + m.panelHeight;
      l.contentHeight = l.firstTop + l.controlHeight;
      break;
    }
  }
  // Only the modes with one control per item are capped at 9/10 of the screen height. Combo and
  // list heights are already bounded.
  if (kind == SelectKind::Checks || kind == SelectKind::Radios || kind == SelectKind::Buttons)
    height = std::min<int64_t>(height, int64_t(m.screenHeight) * 9 / 10);
  l.clientHeight = static_cast<int32_t>(height);
  l.scrollHeight = l.clientHeight - (l.panelShown ? m.panelHeight : 0);
  // With a timeout of at least one second, a progress bar is added below everything else.
  if (m.timeoutSeconds >= 1) {
    l.progressHeight = kProgressHeight;
    l.progressTop = l.clientHeight;
    l.clientHeight += kProgressHeight;
  }
  // When the content is taller than the scrolling area, a scroll bar is shown, the client widens
  // by its width and the content gets 8 more pixels.
  if (l.contentHeight > l.scrollHeight) {
    l.scrollBar = true;
    client += m.scrollBarWidth;
    l.contentHeight += 8;
  }
  l.clientWidth = client;
  l.panelTop = l.scrollHeight;
  l.okLeft = (client - m.okWidth) / 2;
  return l;
}

Value selectResult(int64_t flags, SelectEnd end, const std::vector<size_t>& chosen, const std::vector<Text>& items) {
  const bool texts = flags & kSelectText;
  const bool numbers = !texts && (flags & kSelectNumbers);
  // Cancelling gives -1 in every mode.
  if (end == SelectEnd::Cancelled) return Value::integer(-1);
  if (!texts && !numbers) {
    if (end == SelectEnd::TimedOut) return Value::integer(0);
    int64_t bits = 0;
    for (size_t i : chosen)
      if (i < kSelectBitItems) bits |= int64_t(1) << i;
    return Value::integer(static_cast<int32_t>(bits));
  }
  if (end == SelectEnd::TimedOut) return Value::text(Text());
  Text joined;
  for (size_t k = 0; k < chosen.size(); ++k) {
    if (k) joined += u'\t';
    if (texts) {
      if (chosen[k] < items.size()) joined += items[chosen[k]];
    } else {
      // In numbers mode each choice is written as its decimal index, and the choices are joined
      // with tabs.
      std::string digits = std::to_string(chosen[k]);
      joined.append(digits.begin(), digits.end());
    }
  }
  // A single chosen number is returned as an integer rather than as text.
  if (numbers && chosen.size() == 1) return Value::integer(static_cast<int32_t>(chosen[0]));
  return Value::text(std::move(joined));
}

}  // namespace vorn::builtins::dialogs
