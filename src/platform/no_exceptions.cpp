// The installer is built without exceptions. The standard library still reports impossible
// requests (out of memory, a length beyond max_size, an index out of range) through the functions
// below; ending the run in them (platform/fatal_error.h) keeps the exception machinery (unwinder,
// demangler, verbose terminate handler) out of the installer, about 100 KB. The stub is also compiled with _GLIBCXX_ASSERTIONS, which
// makes std::string header-instantiated (its prebuilt copy in the library catches and rethrows)
// and bounds-checks element access.
#include <windows.h>

#include <cstdlib>
#include <new>

#include "platform/exit_codes.h"
#include "platform/fatal_error.h"

namespace platform {
namespace {
FatalExit g_fatal_exit = nullptr;
bool g_ending = false;
}  // namespace

void SetFatalExit(FatalExit handler) { g_fatal_exit = handler; }

void EndAfterFatalError(int exit_code) noexcept {
  // A second failure while the run is being ended (memory still short, say) ends it at once.
  if (g_fatal_exit && !g_ending) {
    g_ending = true;
    g_fatal_exit(exit_code);
  }
  ExitProcess(static_cast<UINT>(exit_code));
}

[[noreturn]] void BoundsCheckFailed() noexcept { EndAfterFatalError(kExitInternalError); }
}  // namespace platform

namespace {
[[noreturn]] void OutOfMemory() { platform::EndAfterFatalError(platform::kExitOutOfMemory); }
[[noreturn]] void InternalError() { platform::EndAfterFatalError(platform::kExitInternalError); }
}  // namespace

namespace std {
[[noreturn]] void __throw_bad_alloc() { OutOfMemory(); }
[[noreturn]] void __throw_bad_array_new_length() { OutOfMemory(); }
[[noreturn]] void __throw_length_error(const char*) { OutOfMemory(); }
[[noreturn]] void __throw_logic_error(const char*) { InternalError(); }
[[noreturn]] void __throw_out_of_range(const char*) { InternalError(); }
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { InternalError(); }
[[noreturn]] void __throw_invalid_argument(const char*) { InternalError(); }
// A failed bounds check of the standard containers, in code built without stub_config.h.
[[noreturn]] void __glibcxx_assert_fail(const char*, int, const char*, const char*) noexcept { InternalError(); }
}  // namespace std

// Allocation that ends the process when memory runs out, instead of throwing std::bad_alloc.
// Code that must survive a failed allocation (sizes read from packages) uses malloc directly.
void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) OutOfMemory();
  return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
