// A DLL call on Windows: values marshalled into the argument block and the
// structure buffers by the plan's layout, the call, the result and the
// write-back of by-reference values, arrays and structure members.
#include <windows.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "builtins/dll/dll_call.h"
#include "builtins/dll/dll_plan.h"
#include "builtins/dll/win32/dll_invoke.h"
#include "builtins/dll/win32/dll_modules.h"
#include "builtins/com/win32/com_variant.h"
#include "platform/codepage.h"
#include "values/convert.h"

namespace vorn::dll {

using builtins::com::valueToVariant;
using builtins::com::variantToValue;

namespace {

// Every marshalling, layout, cache-full and fault failure in this file reports this same
// ArgumentType message, with no detail text.
Status argumentTypeError() { return Status::failure(dllMessage(DllMessage::ArgumentType)); }

// An integer of a width: values from the smallest signed to the largest
// unsigned one are taken modulo 2^bits; others do not fit.
bool integerOf(const Value& value, int bits, int64_t& out) {
  // Integer kinds take their payload directly, so a 64-bit integer keeps full precision instead of
  // passing through a double; Single, Double, Date and Currency go the numeric route below.
  if (value.isNumberKind() && !value.is(Kind::Single) && !value.is(Kind::Double) && !value.is(Kind::Date) &&
      !value.is(Kind::Currency)) {
    out = value.integerPayload();
  } else {
    // Other values are converted to a number and rounded with the current rounding mode; the range
    // check keeps the cast defined, admitting -2^63 but not 2^63.
    double number = 0;
    if (!toNumber(value, number) || !std::isfinite(number)) return false;
    number = std::nearbyint(number);
    if (number < -9223372036854775808.0 || number >= 9223372036854775808.0) return false;
    out = static_cast<int64_t>(number);
  }
  if (bits >= 64) return true;
  // For 16 bits the range is -32768..65535, so -1 passes and is later stored as 0xFFFF, while
  // 65536 fails; at 64 bits every int64 is accepted.
  int64_t low = -(int64_t(1) << (bits - 1));
  int64_t high = (int64_t(1) << bits) - 1;
  return out >= low && out <= high;
}

// Writes one value of a non-string type at `to` (size per dllTypeSize).
bool writeScalar(uint8_t code, const Value& value, uint8_t* to) {
  switch (code) {
    // EXTENDED stores the first 10 bytes of a long double, matching the 10 that dllTypeSize gives
    // for it.
    case kFloat: case kDouble: case kExtended: {
      double number = 0;
      if (!toNumber(value, number)) return false;
      if (code == kFloat) {
        float f = static_cast<float>(number);
        std::memcpy(to, &f, 4);
      } else if (code == kDouble) {
        std::memcpy(to, &number, 8);
      } else {
        long double e = number;
        std::memcpy(to, &e, 10);
      }
      return true;
    }
    case kChar: {
      // CHAR takes the first byte of the value's byte string; an empty string stores 0.
      Bytes bytes;
      if (!toByteString(value, bytes)) return false;
      *to = bytes.empty() ? 0 : static_cast<uint8_t>(bytes[0]);
      return true;
    }
    case kWChar: {
      Text text;
      if (!toText(value, text)) return false;
      char16_t c = text.empty() ? 0 : text[0];
      std::memcpy(to, &c, 2);
      return true;
    }
    default: break;
  }
  // Every code not handled above is an integer: WORD 16 bits, BYTE 8, LONGLONG 64, and INT, DWORD
  // and the rest 32.
  int bits = code == kWord ? 16 : code == kByte ? 8 : code == kLongLong ? 64 : 32;
  int64_t n = 0;
  if (!integerOf(value, bits, n)) return false;
  // Copies the low bits/8 bytes of the int64, e.g. -1 as WORD gives FF FF.
  std::memcpy(to, &n, bits / 8);  // little-endian: the low bytes
  return true;
}

// The script value of one item of a type read from memory.
Value readScalar(uint8_t code, const uint8_t* from) {
  // INT is signed, WORD and BYTE are zero-extended, and DWORD becomes a number so 0xFFFFFFFF reads
  // back as 4294967295, not -1; a zero CHAR or WCHAR reads back as empty text, and codes with no
  // scalar form give an empty Value.
  switch (code) {
    case kInt: { int32_t v; std::memcpy(&v, from, 4); return Value::integer(v); }
    case kFloat: { float v; std::memcpy(&v, from, 4); return Value::number(v); }
    case kDouble: { double v; std::memcpy(&v, from, 8); return Value::number(v); }
    case kExtended: { long double v = 0; std::memcpy(&v, from, 10); return Value::number(static_cast<double>(v)); }
    case kWord: { uint16_t v; std::memcpy(&v, from, 2); return Value::integer(v); }
    case kDWord: { uint32_t v; std::memcpy(&v, from, 4); return Value::number(v); }
    case kByte: return Value::integer(*from);
    case kChar: return Value::text(platform::decodeAnsi(std::string_view(reinterpret_cast<const char*>(from), *from ? 1 : 0)));
    case kWChar: { char16_t c; std::memcpy(&c, from, 2); return Value::text(c ? Text(1, c) : Text()); }
    case kLongLong: { int64_t v; std::memcpy(&v, from, 8); return Value::int64(v); }
    default: return Value();
  }
}

// The element of a typed array backing an array parameter.
uint32_t elementSize(uint8_t code) { return dllTypeSize(code); }

// Characters a by-reference string copy holds at least.
constexpr size_t kMinimumTextBuffer = 1024;

// What one item holds for the length of the call.
struct Prepared {
  // A null item passes a null pointer and is skipped on write-back.
  bool null = false;
  Bytes ansi;              // STRING / PCHAR copies (with room for the NUL)
  Text wide;               // WSTRING / PWCHAR copies
  std::vector<uint8_t> elements;  // an array parameter's typed copy
  size_t elementCount = 0;
  // Zero-initialised, so vt is VT_EMPTY and the destructor clears only a VARIANT that
  // valueToVariant filled.
  VARIANT variant{};              // a VARIANT parameter's copy (VT_EMPTY until used)
  ~Prepared() {
    if (variant.vt != VT_EMPTY) VariantClear(&variant);
  }
};

// Nine 2048-byte buffers (buffer 0 the argument block, 1..8 the structures) plus one 16-byte cell
// per script argument for by-reference scalars, all on the caller's stack for one call.
struct CallBuffers {
  alignas(16) uint8_t block[kMaxStructures + 1][kBlockBytes];
  alignas(16) uint8_t scalars[kMaxParameters][16];
};

// Pointers travel as 4-byte values, the pointer size dllTypeSize gives.
uint32_t pointerBits(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

void writePointer(uint8_t* to, const void* p) {
  uint32_t bits = pointerBits(p);
  std::memcpy(to, &bits, 4);
}

// Only these returns make the thunk pop ST(0) into the result.
bool resultIsFloat(uint8_t code) { return code == kFloat || code == kDouble || code == kExtended; }

Status readResult(uint8_t code, const RawResult& raw, Value& result) {
  // Floating returns come from ST(0), LONGLONG from EDX:EAX (EDX 1, EAX 2 gives 4294967298), and
  // WORD and BYTE mask EAX because its upper bits are not part of the value.
  switch (code) {
    case kVoid: result = Value(); return Status::ok();
    case kFloat: case kDouble: case kExtended: result = Value::number(static_cast<double>(raw.st0)); return Status::ok();
    case kLongLong: result = Value::int64(int64_t(uint64_t(raw.edx) << 32 | raw.eax)); return Status::ok();
    case kWord: result = Value::integer(raw.eax & 0xFFFF); return Status::ok();
    case kByte: result = Value::integer(raw.eax & 0xFF); return Status::ok();
    case kString: case kPChar: {
      const char* text = reinterpret_cast<const char*>(uintptr_t(raw.eax));
      uint32_t length = 0;
      // A returned string pointer is measured under the fault guard, so a bad pointer becomes
      // ArgumentType instead of a crash; a null pointer gives empty text.
      if (text && !guardedAnsiLength(text, length)) return argumentTypeError();
      result = Value::text(text ? platform::decodeAnsi(std::string_view(text, length)) : Text());
      return Status::ok();
    }
    case kWString: case kPWChar: {
      const char16_t* text = reinterpret_cast<const char16_t*>(uintptr_t(raw.eax));
      uint32_t length = 0;
      if (text && !guardedWideLength(text, length)) return argumentTypeError();
      result = Value::text(text ? Text(text, length) : Text());
      return Status::ok();
    }
    default: {
      // INT, DWORD, CHAR and WCHAR returns are decoded from EAX's bytes by readScalar.
      uint8_t bytes[4];
      std::memcpy(bytes, &raw.eax, 4);
      result = readScalar(code, bytes);
      return Status::ok();
    }
  }
}

Text textUpToNul(const char16_t* text, size_t limit) {
  // Stops at the first NUL or at the limit, whichever comes first, so the scan never leaves the
  // buffer.
  size_t n = 0;
  while (n < limit && text[n]) ++n;
  return Text(text, n);
}

Text ansiUpToNul(const char* text, size_t limit) {
  size_t n = 0;
  while (n < limit && text[n]) ++n;
  return platform::decodeAnsi(std::string_view(text, n));
}

}  // namespace

Status callDllFunction(TextView declaration, std::span<const Text> argumentTexts,
                       std::span<const Value> argumentValues, DllCallHost& host, Value& result) {
  result = Value();
  auto planHolder = dllPlanFor(declaration);
  const DllPlan& plan = *planHolder;
  if (plan.error) return Status::failure(dllMessage(*plan.error, plan.errorDetail));
  // Both spans must agree with each other and with the plan's argument count.
  if (argumentTexts.size() != argumentValues.size() || int(argumentValues.size()) != plan.argumentCount) {
    return Status::failure(dllMessage(DllMessage::ArgumentCount, plan.name, fromUtf8(std::to_string(plan.argumentCount))));
  }

  // Pass 1: string and array copies, which also fix the inline sizes.
  // Most declarations have a few items: keep their state off the heap.
  constexpr size_t kLocalItems = 8;
  // The prepared array is indexed by plan item, not by script argument; up to 8 items stay on the
  // stack, more use the vector.
  Prepared local[kLocalItems];
  std::vector<Prepared> many;
  Prepared* prepared = local;
  if (plan.items.size() > kLocalItems) {
    many.resize(plan.items.size());
    prepared = many.data();
  }
  for (size_t i = 0; i < plan.items.size(); ++i) {
    const DllItem& item = plan.items[i];
    // Braces consume no argument and need no copy.
    if (item.argument < 0) continue;
    const Value& value = argumentValues[item.argument];
    TextView text = argumentTexts[item.argument];
    Prepared& p = prepared[i];
    // A by-value string inside a structure is written inline, so it is never made null, even when
    // its text names the null pointer.
    bool inlineMember = item.depth > 0 && !item.byReference && !item.array;
    if (item.array) {
      // An array whose text names null is passed as a null pointer and is not written back.
      if (isNullText(text)) { p.null = true; continue; }
      std::vector<Value> elements;
      if (Status s = host.arrayElements(text, elements); s.failed()) return s;
      uint32_t size = elementSize(item.code);
      // At least one element's worth is allocated, so an empty INT array still yields 4 zero bytes
      // and a non-null pointer, with elementCount 0.
      p.elements.assign(std::max<size_t>(elements.size(), 1) * size, 0);
      p.elementCount = elements.size();
      for (size_t e = 0; e < elements.size(); ++e)
        if (!writeScalar(item.code, elements[e], p.elements.data() + e * size)) return argumentTypeError();
      continue;
    }
    if (item.code == kVariant) {
      if (value.isNull() || isNullText(text)) { p.null = true; continue; }
      if (!valueToVariant(value, p.variant)) return argumentTypeError();
      continue;
    }
    // Other scalar items need no copy; pass 2 writes them directly.
    if (!isStringType(item.code)) continue;
    if (!inlineMember && (value.isNull() || isNullText(text))) { p.null = true; continue; }
    if (isAnsiString(item.code)) {
      if (!toByteString(value, p.ansi)) return argumentTypeError();
    } else {
      if (!toText(value, p.wide)) return argumentTypeError();
    }
    // A function fills a by-reference string as far as it likes: a script
    // that passes a short (or empty) variable as the buffer must not let it
    // write past our copy. Zeros after the text keep the read-back exact.
    if (item.byReference) {
      // By-reference copies are padded to 1024 characters, e.g. an ANSI "abc" becomes 1024 bytes:
      // three of text, the rest zeros.
      if (isAnsiString(item.code) && p.ansi.size() < kMinimumTextBuffer) p.ansi.resize(kMinimumTextBuffer, '\0');
      if (p.wide.size() < kMinimumTextBuffer && isWideString(item.code)) p.wide.resize(kMinimumTextBuffer, u'\0');
    }
  }

  DllLayout layout;
  // The inline size counts no terminator: a wide "ab" member asks for 4 bytes.
  bool placed = layoutDllCall(plan, [&](size_t i) {
    const Prepared& p = prepared[i];
    return static_cast<uint32_t>(isAnsiString(plan.items[i].code) ? p.ansi.size() : p.wide.size() * 2);
  }, layout);
  // A structure that is too large is reported through the host and the call ends with success
  // without running the function, leaving the result empty.
  if (layout.structureTooLarge) {
    host.showStructureTooLarge(dllMessage(DllMessage::StructureTooLarge));
    return Status::ok();
  }
  if (!placed) return argumentTypeError();

  // Pass 2: the bytes.
  CallBuffers buffers;
  // Only buffers 0..structureCount are cleared, each up to its used size rounded to 4, e.g. 10
  // bytes used clears 12.
  for (size_t b = 0; b <= size_t(plan.structureCount); ++b) std::memset(buffers.block[b], 0, (layout.used[b] + 3) & ~3u);
  for (size_t i = 0; i < plan.items.size(); ++i) {
    const DllItem& item = plan.items[i];
    const DllSlot& slot = layout.slots[i];
    // An opening brace takes no bytes; the matching "}" item's slot receives the pointer to that
    // structure's buffer.
    if (item.code == kOpen) continue;
    uint8_t* to = buffers.block[slot.buffer] + slot.offset;
    if (item.code == kClose) {
      writePointer(to, buffers.block[item.structure]);
      continue;
    }
    const Value& value = argumentValues[item.argument];
    TextView text = argumentTexts[item.argument];
    Prepared& p = prepared[i];
    if (item.array) {
      writePointer(to, p.null ? nullptr : p.elements.data());
      continue;
    }
    if (slot.inlineText) {
      // Inline text is copied without a terminator.
      if (isAnsiString(item.code)) std::memcpy(to, p.ansi.data(), p.ansi.size());
      else std::memcpy(to, p.wide.data(), p.wide.size() * 2);
      continue;
    }
    if (item.code == kVariant) {
      writePointer(to, p.null ? nullptr : &p.variant);
      continue;
    }
    if (isStringType(item.code)) {
      // These pointers stay valid for the call because the prepared copies are not changed after
      // pass 1.
      const void* pointer = p.null ? nullptr : isAnsiString(item.code) ? static_cast<const void*>(p.ansi.c_str())
                                                                       : static_cast<const void*>(p.wide.c_str());
      writePointer(to, pointer);
      continue;
    }
    if (item.byReference) {
      if (isNullText(text) || value.isNull()) {
        p.null = true;
        writePointer(to, nullptr);
        continue;
      }
      // Each by-reference scalar gets its own zeroed cell, chosen by script argument, and the
      // function receives the cell's address.
      uint8_t* cell = buffers.scalars[item.argument];
      std::memset(cell, 0, 16);
      if (!writeScalar(item.code, value, cell)) return argumentTypeError();
      writePointer(to, cell);
      continue;
    }
    // A by-value scalar goes straight into its slot, whether top-level argument or structure
    // member.
    if (!writeScalar(item.code, value, to)) return argumentTypeError();
  }

  // The DLL and the entry point, cached for the run.
  void* entry = nullptr;
  uint32_t generation = dllGeneration();
  // The cached entry is used only if it belongs to the current generation; the entry is stored
  // before the generation is released, so a thread that sees the generation also sees the entry.
  if (plan.resolved.generation.load(std::memory_order_acquire) == generation) {
    entry = plan.resolved.entry.load(std::memory_order_relaxed);
  } else {
    if (plan.dllName.empty()) return Status::failure(dllMessage(DllMessage::NoDllName));
    HMODULE module = nullptr;
    switch (loadDll(plan.dllName, host.scriptFolder(), module)) {
      case LoadOutcome::Loaded: break;
      case LoadOutcome::NotFound: return Status::failure(dllMessage(DllMessage::NotDll, plan.dllName));
      // A full module cache is reported as ArgumentType.
      case LoadOutcome::CacheFull: return argumentTypeError();
    }
    entry = reinterpret_cast<void*>(GetProcAddress(module, plan.exportName.c_str()));
    // Only found entry points are cached, so a missing export is looked up again on the next call.
    if (entry) {
      plan.resolved.entry.store(entry, std::memory_order_relaxed);
      plan.resolved.generation.store(generation, std::memory_order_release);
    }
  }
  if (!entry) {
    // A missing function declared with a string return yields a null result rather than an error;
    // this check comes before the return-type check.
    if (isStringType(plan.returnCode)) {
      result = Value::null();
      return Status::ok();
    }
    return Status::failure(dllMessage(DllMessage::NotDllFunction, plan.name));
  }
  if (!plan.returnValid) return Status::failure(dllMessage(DllMessage::BadReturnType));

  RawResult raw;
  // The thunk copies whole dwords, so the block size is rounded up to 4.
  uint32_t size = (layout.used[0] + 3) & ~3u;
  // A VARIANT return passes the address of `returned` as a hidden first argument at the lowest
  // address, ahead of the block; withResult has room for a full block plus that pointer.
  if (plan.returnCode == kVariant) {
    // The function fills a VARIANT through a hidden first parameter.
    VARIANT returned;
    VariantInit(&returned);
    alignas(16) uint8_t withResult[kBlockBytes + 4];
    writePointer(withResult, &returned);
    std::memcpy(withResult + 4, buffers.block[0], size);
    bool called = invokeGuarded(entry, withResult, size + 4, false, raw);
    bool converted = called && variantToValue(returned, result);
    // `returned` is cleared only after a call that completed.
    if (called) VariantClear(&returned);
    if (!converted) return argumentTypeError();
  } else {
    // A fault inside the function becomes ArgumentType.
    if (!invokeGuarded(entry, buffers.block[0], size, resultIsFloat(plan.returnCode), raw)) return argumentTypeError();
    if (Status s = readResult(plan.returnCode, raw, result); s.failed()) return s;
  }

  // Write-back.
  for (size_t i = 0; i < plan.items.size(); ++i) {
    const DllItem& item = plan.items[i];
    if (item.argument < 0) continue;
    const DllSlot& slot = layout.slots[i];
    const Prepared& p = prepared[i];
    TextView text = argumentTexts[item.argument];
    // Arrays are stored back element by element through the host whether or not they were declared
    // VAR.
    if (item.array) {
      if (p.null) continue;
      std::vector<Value> elements(p.elementCount);
      uint32_t size = elementSize(item.code);
      for (size_t e = 0; e < p.elementCount; ++e) elements[e] = readScalar(item.code, p.elements.data() + e * size);
      if (Status s = host.storeArrayElements(text, elements); s.failed()) return s;
      continue;
    }
    bool member = item.depth > 0;
    // Only by-reference items and structure members are written back; top-level by-value arguments
    // are left as they were.
    if (!item.byReference && !member) continue;
    if (p.null) continue;
    Value value;
    if (item.code == kVariant) {
      if (!variantToValue(p.variant, value)) return argumentTypeError();
    } else if (isStringType(item.code)) {
      if (slot.inlineText) {
        // An inline member is read from its structure slot up to the first NUL or the slot's size.
        const uint8_t* from = buffers.block[slot.buffer] + slot.offset;
        value = isAnsiString(item.code)
                    ? Value::text(ansiUpToNul(reinterpret_cast<const char*>(from), slot.size))
                    : Value::text(textUpToNul(reinterpret_cast<const char16_t*>(from), slot.size / 2));
      } else {
        // A pointer string is read from its copy up to the first NUL, so a function's writes
        // within the padded 1024 characters are seen.
        value = isAnsiString(item.code) ? Value::text(ansiUpToNul(p.ansi.c_str(), p.ansi.size()))
                                        : Value::text(textUpToNul(p.wide.c_str(), p.wide.size()));
      }
    } else if (item.byReference) {
      value = readScalar(item.code, buffers.scalars[item.argument]);
    } else {
      value = readScalar(item.code, buffers.block[slot.buffer] + slot.offset);
    }
    Status s = host.assign(text, value);
    // Only a failed assignment to a top-level by-reference argument aborts the call; failures for
    // structure members are ignored and the loop goes on.
    if (s.failed() && item.byReference && !member) return s;
  }
  return Status::ok();
}

// Releasing bumps the generation, so entry points cached by plans in an earlier run are not
// reused.
void beginDllRun() { releaseDlls(); }
void endDllRun() { releaseDlls(); }

}  // namespace vorn::dll
