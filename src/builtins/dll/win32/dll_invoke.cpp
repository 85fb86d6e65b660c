// The generic thunk and its exception frame (i686 only).
#include "builtins/dll/win32/dll_invoke.h"

#include <windows.h>

#include <cstddef>
#include <intrin.h>
#include <malloc.h>
#include <xmmintrin.h>

static_assert(sizeof(void*) == 4, "the thunk is written for 32-bit code");

namespace vorn::dll {
static_assert(offsetof(RawResult, edx) == 4 && offsetof(RawResult, st0) == 8, "the thunk writes these offsets");
}

// vornDllInvoke(entry, block, size, result, floatResult), cdecl.
// It pushes an exception registration record (handler vornDllFault) so a
// fault the called function does not handle itself reaches us; ESP is
// restored from EBP after the call, whatever the callee popped.
extern "C" void vornDllInvoke(void* entry, const void* block, uint32_t size, vorn::dll::RawResult* result,
                              int floatResult);
extern "C" EXCEPTION_DISPOSITION vornDllFault(EXCEPTION_RECORD* record, void* frame, CONTEXT* context,
                                              void* dispatcher);

asm(R"(
  .text
  .globl _vornDllInvoke
  .def _vornDllInvoke; .scl 2; .type 32; .endef
_vornDllInvoke:
  pushl %ebp
  movl %esp, %ebp
  pushl %ebx
  pushl %esi
  pushl %edi
  pushl $_vornDllFault
  pushl %fs:0
  movl %esp, %fs:0
  movl 16(%ebp), %ecx
  subl %ecx, %esp
  andl $-16, %esp
  movl %esp, %edi
  movl 12(%ebp), %esi
  shrl $2, %ecx
  cld
  rep movsl
  call *8(%ebp)
  leal -20(%ebp), %esp
  movl 20(%ebp), %ecx
  movl %eax, (%ecx)
  movl %edx, 4(%ecx)
  cmpl $0, 24(%ebp)
  je 1f
  fstpt 8(%ecx)
1:
  popl %ecx
  movl %ecx, %fs:0
  addl $4, %esp
  popl %edi
  popl %esi
  popl %ebx
  popl %ebp
  ret
)");

namespace {

struct FaultGuard {
  void* jump[5];
  DWORD code = 0;
};

thread_local FaultGuard* t_guard = nullptr;

}  // namespace

extern "C" EXCEPTION_DISPOSITION vornDllFault(EXCEPTION_RECORD* record, void*, CONTEXT*, void*) {
  if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) return ExceptionContinueSearch;
  // A debugger's breakpoints are not faults of the function.
  if (record->ExceptionCode == EXCEPTION_BREAKPOINT || record->ExceptionCode == EXCEPTION_SINGLE_STEP)
    return ExceptionContinueSearch;
  FaultGuard* guard = t_guard;
  if (!guard) return ExceptionContinueSearch;
  t_guard = nullptr;
  guard->code = record->ExceptionCode;
  __builtin_longjmp(guard->jump, 1);
}

namespace vorn::dll {

__attribute__((noinline)) bool invokeGuarded(void* entry, const void* block, uint32_t size, bool floatResult,
                                             RawResult& result, uint32_t* faultCode) {
  FaultGuard guard;
  // The chain head, FPU control word and SSE state as they were before the
  // call: a fault leaves the callee's records and state behind.
  const unsigned long chain = __readfsdword(0);
  unsigned short control = 0;
  asm volatile("fnstcw %0" : "=m"(control));
  const unsigned int mxcsr = _mm_getcsr();
  if (__builtin_setjmp(guard.jump)) {
    __writefsdword(0, chain);
    asm volatile("fninit\n\tfldcw %0" : : "m"(control));
    _mm_setcsr(mxcsr);
    // The guard page a runaway recursion used up must come back, or the
    // next overflow would end the process.
    if (guard.code == EXCEPTION_STACK_OVERFLOW) _resetstkoflw();
    if (faultCode) *faultCode = guard.code;
    return false;
  }
  t_guard = &guard;
  vornDllInvoke(entry, block, size, &result, floatResult ? 1 : 0);
  t_guard = nullptr;
  return true;
}

namespace {

extern "C" uint32_t __cdecl vornAnsiLength(const char* text) {
  uint32_t n = 0;
  while (text[n]) ++n;
  return n;
}

extern "C" uint32_t __cdecl vornWideLength(const char16_t* text) {
  uint32_t n = 0;
  while (text[n]) ++n;
  return n;
}

bool guardedLength(void* function, const void* text, uint32_t& length) {
  RawResult raw;
  if (!invokeGuarded(function, &text, 4, false, raw)) return false;
  length = raw.eax;
  return true;
}

}  // namespace

bool guardedAnsiLength(const char* text, uint32_t& length) {
  return guardedLength(reinterpret_cast<void*>(&vornAnsiLength), text, length);
}

bool guardedWideLength(const char16_t* text, uint32_t& length) {
  return guardedLength(reinterpret_cast<void*>(&vornWideLength), text, length);
}

}  // namespace vorn::dll
