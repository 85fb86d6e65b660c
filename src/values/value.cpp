// Construction, release and in-place text growth of Value.
#include "values/value.h"
#include "platform/unit_scan.h"
#include "values/memory_errors.h"

namespace vorn {

// An empty text gets no box: the null payload already stands for "", so "" costs no allocation.
Value Value::text(Text t, Kind kind) {
  assert(kind == Kind::UStr || kind == Kind::OleStr);
  checkTextLength(t.size());
  Value v(kind);
  v.owns_ = true;
  v.payload_.shared = t.empty() ? nullptr : new TextBox(std::move(t));
  return v;
}

Value Value::bytes(Bytes b) {
  checkTextLength(b.size());
  Value v(Kind::AStr);
  v.owns_ = true;
  v.payload_.shared = b.empty() ? nullptr : new BytesBox(std::move(b));
  return v;
}

Value Value::object(ObjectHandle* handle, Kind kind) {
  assert(kind == Kind::Dispatch || kind == Kind::Unknown);
  Value v(kind);
  v.owns_ = true;
  v.payload_.shared = handle;
  return v;
}

Value Value::array(ArrayData* array) {
  Value v(static_cast<Kind>(kArrayFlag | vorn::code(array->elementKind())));
  v.owns_ = true;
  v.payload_.shared = array;
  return v;
}

void Value::dropShared() noexcept {
  Shared* shared = payload_.shared;
  // A null payload (the empty text, NOTHING) has no count to drop. Only the release that takes
  // away the last reference frees the box. Text boxes go through destroyTextBox because a box may
  // sit inside a TextBatch block.
  if (!shared || !shared->release()) return;
  if (isArray()) delete static_cast<ArrayData*>(shared);
  else if (isText()) destroyTextBox(static_cast<TextBox*>(shared));
  else if (isBytes()) delete static_cast<BytesBox*>(shared);
  else delete static_cast<ObjectHandle*>(shared);
}

namespace {

// The facts a text keeps when `tail` is appended to `before`: a marker or a
// surrogate half can only come in with the tail or at the join, so a text
// built piece by piece is never scanned whole again.
uint8_t factsAfterAppending(uint8_t facts, TextView before, TextView tail) {
  if (facts & kTextHasNoMarkers) {
    // A marker can form across the join: "a<" followed by "#b" makes "<#", so the no-markers fact
    // is dropped even though neither piece holds a marker.
    const bool joined = !before.empty() && before.back() == u'<' && tail.front() == u'#';
    if (joined || platform::findText(tail, u"<#") != TextView::npos) facts &= uint8_t(~kTextHasNoMarkers);
  }
  if ((facts & kTextHasNoLowSurrogates) && platform::countSurrogateHalves(tail, 0xDC00) != 0)
    facts = uint8_t((facts & ~kTextHasNoLowSurrogates) | kTextHasLowSurrogates);
  return facts;
}

}  // namespace

void Value::appendText(TextView tail) {
  if (tail.empty()) return;
  checkTextLength(uint64_t(textPayload().size()) + tail.size());
  auto* box = static_cast<TextBox*>(payload_.shared);
  // The facts are read here because textForWrite() clears them on a unique box; they are stored
  // back after the write. A missing box is "", which holds neither markers nor low surrogates.
  const uint8_t known = box ? box->facts.load(std::memory_order_relaxed) : kTextHasNoMarkers | kTextHasNoLowSurrogates;
  const uint8_t kept = factsAfterAppending(known, textPayload(), tail);
  textForWrite().append(tail);
  static_cast<TextBox*>(payload_.shared)->facts.store(kept, std::memory_order_relaxed);
}

Text& Value::textForWrite() {
  assert(isText());
  auto* box = static_cast<TextBox*>(payload_.shared);
  if (!box) {
    box = new TextBox(Text());
    payload_.shared = box;
  } else if (!box->unique()) {
    auto* copy = new TextBox(box->text);
    if (box->release()) destroyTextBox(box);
    payload_.shared = copy;
    box = copy;
  } else {
    // The caller may write anything into the text, so the facts noted for it no longer hold.
    box->facts.store(0, std::memory_order_relaxed);
  }
  return box->text;
}

const Text& Value::emptyText() {
  static const Text empty;
  return empty;
}

const Bytes& Value::emptyBytes() {
  static const Bytes empty;
  return empty;
}

}  // namespace vorn
