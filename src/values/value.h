// Value: the one variant cell of the script language.
//
// The value model
// ---------------
// Every variable, element, argument and result is a Value: a 16-bit kind
// code (values/kind.h, the OLE automation codes plus AStr 256 and UStr 258,
// with kArrayFlag added for arrays) and an 8-byte payload. Value is 16 bytes
// on both builds, so a million-element array costs 16 MB plus its vector.
//
//   code                            payload member
//   Empty, Null                     none
//   SmallInt Integer SByte Byte     integer   (sign- or zero-extended to 64 bits
//   Word DWord Int64 Error            by the kind; Error holds the SCODE)
//   Boolean                         integer   (the stored 16-bit word, signed:
//                                              TRUE is 1, a COM true is -1)
//   Single                          single
//   Double, Date                    real
//   Currency                        integer   (value times 10,000)
//   UStr, OleStr                    shared -> TextBox  (null means "")
//   AStr                            shared -> BytesBox (null means "")
//   Dispatch, Unknown               shared -> ObjectHandle (null is NOTHING)
//   kArrayFlag | element kind       shared -> ArrayData (values/array_data.h)
//
// Heap payloads are reference counted (values/shared.h). Copying a Value
// shares the payload; writers unshare first (copy on write), so assignment
// keeps copy semantics at O(1). A text with a single owner grows in place:
// appendText() makes `S = S + "a"` in a loop linear.
//
// Only the accessors below touch the payload; they assert the kind in debug
// builds. Conversions between kinds live in values/convert.h.
#pragma once
#include <atomic>
#include <cassert>
#include <cstdint>
#include <utility>
#include "platform/text.h"
#include "values/kind.h"
#include "values/shared.h"

namespace vorn {

class ArrayData;
class TextBatch;

// What a full scan of a text found, kept with the text so that the next
// expression or string function over the same long text need not scan it
// again. Any write to the text forgets them.
enum TextFact : uint8_t {
  kTextHasNoMarkers = 1,        // no "<#": special-character expansion leaves it alone
  kTextHasNoLowSurrogates = 2,  // every unit is one character
  kTextHasLowSurrogates = 4,    // some units belong to the character before them
};

struct TextBox : Shared {
  explicit TextBox(Text t) : text(std::move(t)) {}
  // 0: allocated alone; else its place (from 1) in a block of a TextBatch
  // (values/text_batch.h). With the facts, fills the padding after the count.
  uint16_t slot = 0;
  // TextFact bits. A cache beside the text: threads sharing the box may
  // note facts at the same time, hence atomic.
  mutable std::atomic<uint8_t> facts{0};
  Text text;
};

// Frees a text box whose last reference went, alone or in its block.
void destroyTextBox(TextBox* box) noexcept;

struct BytesBox : Shared {
  explicit BytesBox(Bytes b) : bytes(std::move(b)) {}
  Bytes bytes;
};

class Value {
 public:
  Value() noexcept { payload_.integer = 0; }
  ~Value() {
    if (owns_) dropShared();
  }
  Value(const Value& other) noexcept : code_(other.code_), owns_(other.owns_), payload_(other.payload_) {
    if (owns_ && payload_.shared) payload_.shared->retain();
  }
  Value(Value&& other) noexcept : code_(other.code_), owns_(other.owns_), payload_(other.payload_) {
    other.code_ = 0;
    other.owns_ = false;
  }
  Value& operator=(const Value& other) noexcept {
    if (other.owns_ && other.payload_.shared) other.payload_.shared->retain();
    if (owns_) dropShared();
    code_ = other.code_;
    owns_ = other.owns_;
    payload_ = other.payload_;
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    if (this != &other) {
      if (owns_) dropShared();
      code_ = other.code_;
      owns_ = other.owns_;
      payload_ = other.payload_;
      other.code_ = 0;
      other.owns_ = false;
    }
    return *this;
  }

  // --- Making values ---
  static Value empty() { return Value(); }
  static Value null() { return Value(Kind::Null); }
  static Value boolean(bool b) { return booleanWord(b ? 1 : 0); }
  static Value booleanWord(int16_t word) { return integerOf(Kind::Boolean, word); }
  static Value number(double d) {  // the language's number: a Double
    Value v(Kind::Double);
    v.payload_.real = d;
    return v;
  }
  static Value date(double d) {
    Value v(Kind::Date);
    v.payload_.real = d;
    return v;
  }
  static Value single(float f) {
    Value v(Kind::Single);
    v.payload_.single = f;
    return v;
  }
  static Value smallInt(int16_t i) { return integerOf(Kind::SmallInt, i); }
  static Value integer(int32_t i) { return integerOf(Kind::Integer, i); }
  static Value sbyte(int8_t i) { return integerOf(Kind::SByte, i); }
  static Value byte(uint8_t i) { return integerOf(Kind::Byte, i); }
  static Value word(uint16_t i) { return integerOf(Kind::Word, i); }
  static Value dword(uint32_t i) { return integerOf(Kind::DWord, i); }
  static Value int64(int64_t i) { return integerOf(Kind::Int64, i); }
  static Value currencyScaled(int64_t tenThousandths) { return integerOf(Kind::Currency, tenThousandths); }
  static Value errorCode(int32_t scode) { return integerOf(Kind::Error, scode); }
  static Value text(Text t, Kind kind = Kind::UStr);
  static Value text(TextView t) { return text(Text(t)); }
  static Value text(const char16_t* t) { return text(Text(t)); }
  static Value bytes(Bytes b);
  // Takes over one reference of `handle` (which may be null: NOTHING).
  static Value object(ObjectHandle* handle, Kind kind = Kind::Dispatch);
  static Value nothing() { return object(nullptr); }
  // Takes over one reference of `array`; the code is kArrayFlag | its element kind.
  static Value array(ArrayData* array);

  // --- Kind tests ---
  Kind kind() const { return static_cast<Kind>(code_); }  // includes kArrayFlag for arrays
  uint16_t code() const { return code_; }
  bool is(Kind k) const { return code_ == static_cast<uint16_t>(k); }
  bool isEmpty() const { return code_ == 0; }
  bool isNull() const { return is(Kind::Null); }
  bool isText() const { return is(Kind::UStr) || is(Kind::OleStr); }
  bool isBytes() const { return is(Kind::AStr); }
  bool isArray() const { return (code_ & kArrayFlag) != 0; }
  bool isObject() const { return is(Kind::Dispatch) || is(Kind::Unknown); }
  bool isNothing() const { return isObject() && payload_.shared == nullptr; }
  bool isDouble() const { return is(Kind::Double); }
  // Kinds whose payload is a plain number (integers, floats, Currency, Date);
  // Boolean and Error are not among them.
  bool isNumberKind() const {
    return (code_ >= vorn::code(Kind::SmallInt) && code_ <= vorn::code(Kind::Date)) ||
           (code_ >= vorn::code(Kind::SByte) && code_ <= vorn::code(Kind::Int64));
  }

  // --- Reading the payload (the kind must match) ---
  // Integer kinds, Boolean (its signed word), Error (its code), Currency
  // (scaled by 10,000).
  int64_t integerPayload() const {
    assert(usesInteger());
    return payload_.integer;
  }
  double realPayload() const {
    assert(is(Kind::Double) || is(Kind::Date));
    return payload_.real;
  }
  float singlePayload() const {
    assert(is(Kind::Single));
    return payload_.single;
  }
  const Text& textPayload() const {
    assert(isText());
    return payload_.shared ? static_cast<TextBox*>(payload_.shared)->text : emptyText();
  }
  const Bytes& bytesPayload() const {
    assert(isBytes());
    return payload_.shared ? static_cast<BytesBox*>(payload_.shared)->bytes : emptyBytes();
  }
  ObjectHandle* objectPayload() const {
    assert(isObject());
    return static_cast<ObjectHandle*>(payload_.shared);
  }
  // Defined in values/array_data.h.
  inline const ArrayData& arrayPayload() const;
  // Unshares first when another Value holds the same array.
  inline ArrayData& arrayForWrite();

  // --- Texts in place ---
  // Appends to a text Value. The buffer grows in place when this Value is its
  // only owner; a shared buffer is copied once and then owned alone.
  void appendText(TextView tail);
  // The text for writing, unshared first; its noted facts are forgotten.
  Text& textForWrite();
  // Whether a scan noted `fact` for this text Value (an empty text holds
  // nothing), and noting one after a scan found it.
  bool textHas(TextFact fact) const {
    assert(isText());
    if (!payload_.shared) return fact != kTextHasLowSurrogates;
    return (static_cast<TextBox*>(payload_.shared)->facts.load(std::memory_order_relaxed) & fact) != 0;
  }
  void noteText(TextFact fact) const {
    assert(isText());
    if (payload_.shared) static_cast<TextBox*>(payload_.shared)->facts.fetch_or(fact, std::memory_order_relaxed);
  }
  // For a text cut out of `whole`'s text: what the whole holds none of, a
  // part holds none of either.
  void noteTextPartOf(const Value& whole) const {
    assert(isText() && whole.isText());
    for (TextFact absent : {kTextHasNoMarkers, kTextHasNoLowSurrogates})
      if (whole.textHas(absent)) noteText(absent);
  }
  // True when the payload is held by no other Value (texts, byte strings,
  // arrays); for tests and for callers that want to avoid a copy.
  bool payloadUnique() const { return !owns_ || !payload_.shared || payload_.shared->unique(); }
  const void* payloadAddress() const { return owns_ ? payload_.shared : nullptr; }

 private:
  friend class TextBatch;
  explicit Value(Kind k) noexcept : code_(static_cast<uint16_t>(k)) { payload_.integer = 0; }
  static Value integerOf(Kind k, int64_t i) {
    Value v(k);
    v.payload_.integer = i;
    return v;
  }
  bool usesInteger() const {
    return (isNumberKind() && !is(Kind::Single) && !is(Kind::Double) && !is(Kind::Date)) ||
           is(Kind::Boolean) || is(Kind::Error);
  }
  void dropShared() noexcept;
  static const Text& emptyText();
  static const Bytes& emptyBytes();

  uint16_t code_ = 0;
  bool owns_ = false;  // the payload is `shared` (cached so copies test one byte)
  union Payload {
    int64_t integer;  // integer kinds, Boolean, Error, Currency
    double real;      // Double, Date
    float single;     // Single
    Shared* shared;   // UStr, OleStr, AStr, Dispatch, Unknown, arrays
  } payload_;
};

// A million-element array must stay within 32 MB.
static_assert(sizeof(Value) <= 16, "Value grew beyond 16 bytes");

}  // namespace vorn

#include "values/array_data.h"
