// The installer is built without exceptions. The standard library still reports impossible
// requests (out of memory, a length beyond max_size) through the functions below; ending the
// process in them keeps the exception machinery (unwinder, demangler, verbose terminate handler)
// out of the installer, about 100 KB. The stub is also compiled with _GLIBCXX_ASSERTIONS, which
// makes std::string header-instantiated (its prebuilt copy in the library catches and rethrows)
// and bounds-checks element access.
#include <windows.h>

#include <cstdlib>
#include <new>

#include "platform/exit_codes.h"

namespace {
[[noreturn]] void Fail() { ExitProcess(platform::kExitOutOfMemory); }
}  // namespace

namespace platform {
[[noreturn]] void BoundsCheckFailed() noexcept { Fail(); }
}  // namespace platform

namespace std {
[[noreturn]] void __throw_bad_alloc() { Fail(); }
[[noreturn]] void __throw_bad_array_new_length() { Fail(); }
[[noreturn]] void __throw_length_error(const char*) { Fail(); }
[[noreturn]] void __throw_logic_error(const char*) { Fail(); }
[[noreturn]] void __throw_out_of_range(const char*) { Fail(); }
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { Fail(); }
[[noreturn]] void __throw_invalid_argument(const char*) { Fail(); }
// A failed bounds check of the standard containers, in code built without stub_config.h.
[[noreturn]] void __glibcxx_assert_fail(const char*, int, const char*, const char*) noexcept { Fail(); }
}  // namespace std

// Allocation that ends the process when memory runs out, instead of throwing std::bad_alloc.
// Code that must survive a failed allocation (sizes read from packages) uses malloc directly.
void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) Fail();
  return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
