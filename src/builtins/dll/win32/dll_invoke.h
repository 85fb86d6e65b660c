// The machine call of a DLL function: the argument block copied onto the
// stack, the function called, the stack restored from the frame (so that
// stdcall and cdecl functions both work), and a fault inside the function
// turned into a failed call.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vorn::dll {

struct RawResult {
  uint32_t eax = 0;
  uint32_t edx = 0;
  long double st0 = 0;  // only for floating-point returns
};

// Copies `size` bytes (a multiple of 4) of `block` onto the stack, first
// byte lowest, and calls `entry`. `floatResult` pops ST(0) into the result.
// False when the function raised an exception (access violation and the
// like); the thread's exception chain and FPU state are restored, and
// `faultCode`, when given, gets the exception's code.
bool invokeGuarded(void* entry, const void* block, uint32_t size, bool floatResult, RawResult& result,
                   uint32_t* faultCode = nullptr);

// Reads the length of a NUL-terminated string at a pointer a function
// returned, guarded in the same way. False when the pointer is bad.
bool guardedAnsiLength(const char* text, uint32_t& length);
bool guardedWideLength(const char16_t* text, uint32_t& length);

}  // namespace vorn::dll
