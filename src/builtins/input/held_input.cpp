/*
 * Converts held buttons and keys to and from their text form, and keeps the held list as texts
 * behind one mutex. press adds a text only if it is missing, release removes every equal text, and
 * holdsKey and takeAll parse the stored texts back into entries. A text that does not parse is
 * skipped by both. heldInput returns one list per process, made on first use.
 */
#include "builtins/input/held_input.h"
#include <algorithm>
#include <charconv>

namespace vorn::builtins::input {

namespace {

// 24 characters hold the largest uint64, which has 20 digits.
Text decimal(uint64_t value) {
  char buffer[24];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return Text(buffer, end);
}

// Accepts only ASCII digits, with no sign or spaces; leading zeros are allowed, so "007" is 7. If
// value * 10 + digit wraps, dividing by 10 no longer gives the old value and the text is refused.
std::optional<uint64_t> readDecimal(TextView text) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  uint64_t value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    const uint64_t next = value * 10 + static_cast<uint64_t>(c - u'0');
    if (next / 10 != value) return std::nullopt;
    value = next;
  }
  return value;
}

}  // namespace

// Key 65 with no window gives "KBD65"; the right button on window 1234 gives "RIGHTDOWN,1234". A
// zero window adds nothing.
Text heldEntryText(const HeldEntry& entry) {
  Text text;
  if (entry.isKey) {
    text = u"KBD" + decimal(static_cast<uint64_t>(entry.key));
  } else {
    text = entry.button == Button::Right ? u"RIGHTDOWN" : entry.button == Button::Middle ? u"MIDDLEDOWN" : u"LEFTDOWN";
  }
  if (entry.window) text += u"," + decimal(entry.window);
  return text;
}

std::optional<HeldEntry> parseHeldEntry(TextView text) {
  HeldEntry entry;
  const size_t comma = text.find(u',');
  if (comma != TextView::npos) {
    auto window = readDecimal(text.substr(comma + 1));
    // The window part must be a nonzero decimal that fits uintptr_t, so "LEFTDOWN,0" is refused.
    if (!window || *window == 0 || *window > UINTPTR_MAX) return std::nullopt;
    entry.window = static_cast<uintptr_t>(*window);
    text = text.substr(0, comma);
  }
  if (text == u"LEFTDOWN") return entry;
  if (text == u"RIGHTDOWN") return entry.button = Button::Right, entry;
  if (text == u"MIDDLEDOWN") return entry.button = Button::Middle, entry;
  if (text.substr(0, 3) != u"KBD") return std::nullopt;
  auto key = readDecimal(text.substr(3));
  // Values above INT32_MAX are clamped before isSendableKey sees them, so the narrowing cannot
  // wrap into another key.
  if (!key || !isSendableKey(static_cast<int32_t>(std::min<uint64_t>(*key, INT32_MAX)))) return std::nullopt;
  entry.isKey = true;
  entry.key = static_cast<int32_t>(*key);
  return entry;
}

void HeldInput::press(const HeldEntry& entry) {
  Text text = heldEntryText(entry);
  std::lock_guard<std::mutex> guard(lock_);
  // Duplicates are judged by text, so the same key on two windows gives two entries.
  if (std::find(entries_.begin(), entries_.end(), text) == entries_.end()) entries_.push_back(std::move(text));
}

void HeldInput::release(const HeldEntry& entry) {
  const Text text = heldEntryText(entry);
  std::lock_guard<std::mutex> guard(lock_);
  entries_.erase(std::remove(entries_.begin(), entries_.end(), text), entries_.end());
}

bool HeldInput::holdsKey(int32_t key) const {
  std::lock_guard<std::mutex> guard(lock_);
  for (const Text& text : entries_)
    if (auto entry = parseHeldEntry(text); entry && entry->isKey && !entry->window && entry->key == key) return true;
  return false;
}

std::vector<Text> HeldInput::entries() const {
  std::lock_guard<std::mutex> guard(lock_);
  return entries_;
}

std::vector<HeldEntry> HeldInput::takeAll() {
  std::vector<Text> taken;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Swapping under the lock leaves the list empty; parsing runs outside the lock.
    taken.swap(entries_);
  }
  std::vector<HeldEntry> out;
  for (const Text& text : taken)
    if (auto entry = parseHeldEntry(text)) out.push_back(*entry);
  return out;
}

HeldInput& heldInput() {
  static HeldInput list;
  return list;
}

}  // namespace vorn::builtins::input
