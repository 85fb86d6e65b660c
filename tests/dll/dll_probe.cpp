// dll_probe.dll: exports of every passing form for the DLL-call tests,
// stdcall and cdecl, plus functions that write through pointers and one
// that faults. The .def file lists the exports by plain name.
#include <cstdint>
#include <cstring>
#include <cwchar>

#define STD extern "C" __stdcall
#define CDE extern "C" __cdecl

STD int32_t add_int(int32_t a, int32_t b) { return a + b; }
CDE int32_t add_int_c(int32_t a, int32_t b) { return a + b; }
STD int32_t sum_ten(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g, int32_t h,
                    int32_t i, int32_t j) {
  return a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f + 7 * g + 8 * h + 9 * i + 10 * j;
}
STD double half_double(double x) { return x / 2; }
CDE double mix_c(float f, double d, long double e, int32_t n) { return f + d + double(e) + n; }
STD float twice_float(float x) { return x * 2; }
STD long double extended_third(long double x) { return x / 3; }
STD int64_t add_longlong(int64_t a, int64_t b) { return a + b; }
CDE int64_t add_longlong_c(int64_t a, int64_t b) { return a + b; }
STD uint32_t all_ones() { return 0xFFFFFFFFu; }
STD int32_t minus_one() { return -1; }
STD uint16_t word_echo(uint16_t w) { return w; }
CDE uint8_t byte_echo_c(uint8_t b) { return b; }
STD char char_next(char c) { return char(c + 1); }
STD wchar_t wchar_next(wchar_t c) { return wchar_t(c + 1); }
STD void nothing() {}

STD const char* ansi_hello() { return "hello"; }
STD const wchar_t* wide_hello() { return L"h\u00e9llo"; }
STD const char* null_text() { return nullptr; }
STD const char* bad_text() { return reinterpret_cast<const char*>(16); }
// -1 tells the caller that it got a null pointer.
STD int32_t ansi_length(const char* s) { return s ? int32_t(std::strlen(s)) : -1; }
STD int32_t wide_length(const wchar_t* s) { return s ? int32_t(std::wcslen(s)) : -1; }

STD void write_long(int32_t* p) {
  if (p) *p = *p * 2 + 1;
}
STD int32_t is_null(const void* p) { return p == nullptr; }
STD void write_all(int32_t* i, double* d, uint16_t* w, int64_t* q, float* f, uint8_t* b, uint32_t* u) {
  *i = -7;
  *d = *d * 4;
  *w = 65535;
  *q = *q + 1;
  *f = 0.5f;
  *b = 200;
  *u = 0xFFFFFFFEu;
}
STD void fill_ansi(char* p) { std::memcpy(p, "xyz", 4); }
// Writes 600 characters whatever it was given.
STD void fill_long(wchar_t* p) {
  for (int i = 0; i < 600; ++i) p[i] = L'a' + i % 26;
  p[600] = 0;
}
STD void fill_wide(wchar_t* p) { std::memcpy(p, L"\u3042b", 3 * sizeof(wchar_t)); }

STD void times_ten(int32_t* a, int32_t n) {
  for (int32_t i = 0; i < n; ++i) a[i] *= 10;
}
CDE double sum_doubles_c(const double* a, int32_t n) {
  double s = 0;
  for (int32_t i = 0; i < n; ++i) s += a[i];
  return s;
}
STD void square_bytes(uint8_t* a, int32_t n) {
  for (int32_t i = 0; i < n; ++i) a[i] = uint8_t(a[i] * a[i]);
}

// Structures: each reads its input members and writes results back.
struct Natural {
  uint8_t b;
  uint16_t w;  // offset 2
  double d;    // offset 8
};
STD int32_t natural_fill(Natural* s) {
  s->w = uint16_t(s->b * 2);
  s->d = s->w + 0.5;
  return int32_t(sizeof(Natural));
}
#pragma pack(push, 1)
struct Packed {
  uint8_t b;
  uint16_t w;  // offset 1
  double d;    // offset 3
};
#pragma pack(pop)
STD void packed_fill(Packed* s) {
  s->w = uint16_t(s->b + 1000);
  s->d = s->w + 0.25;
}
// {STRING, LONG} given "abc": three inline bytes, the LONG at offset 4.
STD int32_t inline_sum(const uint8_t* s) {
  int32_t n;
  std::memcpy(&n, s + 4, 4);
  return s[0] + s[1] + s[2] + n;
}
// {VAR STRING, LONG}: a pointer, then the LONG at offset 4.
STD int32_t pointer_member(const char* const* s) {
  int32_t n;
  std::memcpy(&n, reinterpret_cast<const uint8_t*>(s) + 4, 4);
  return int32_t(std::strlen(*s)) * 100 + n;
}
// {LONG, {LONG, LONG}}: the inner structure is a pointer at offset 4.
struct Inner { int32_t x, y; };
struct Outer { int32_t a; Inner* inner; };
STD void nested_swap(Outer* o) {
  int32_t t = o->inner->x;
  o->inner->x = o->inner->y;
  o->inner->y = t + o->a;
}
// {WSTRING, WORD}: the text inline in UTF-16, then the word.
STD int32_t wide_inline(const wchar_t* s) {
  uint16_t w;
  std::memcpy(&w, s + 2, 2);
  return int32_t(s[0]) + int32_t(s[1]) + w;
}

// VARIANTs: a result through the hidden first parameter, a by-value
// argument read, a by-reference one changed in place.
struct Variant {
  uint16_t vt, r1, r2, r3;
  union { int32_t l; double d; void* p; };
};
static_assert(sizeof(Variant) == 16);
STD void variant_twice(Variant* result, int32_t n) {
  result->vt = 3;  // VT_I4
  result->l = n * 2;
}
STD int32_t variant_type(const Variant* v) { return v ? v->vt : -1; }
STD void variant_to_double(Variant* v) {
  if (v->vt == 3) {
    int32_t n = v->l;
    v->vt = 5;  // VT_R8
    v->d = n + 0.5;
  }
}
STD int32_t fault_write(int32_t value) {
  *reinterpret_cast<volatile int32_t*>(uintptr_t(value)) = 1;
  return 0;
}
static volatile uintptr_t g_badAddress = 8;
CDE int32_t fault_read_c() { return *reinterpret_cast<volatile int32_t*>(g_badAddress); }
STD int32_t recurse_forever(int32_t depth) {
  if (depth == -1) return 0;  // never: keeps the compiler from calling it endless
  volatile char pad[256];
  pad[0] = char(depth);
  return recurse_forever(depth + 1) + pad[0];
}
// Pops four bytes more than it was given (a wrong declaration of a
// stdcall function): the caller's frame must survive.
extern "C" void over_pop();
asm(R"(
  .globl _over_pop
_over_pop:
  movl $42, %eax
  ret $8
)");
