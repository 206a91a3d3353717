// The owners of operating-system resources: UniqueHandle holds one handle and closes it exactly
// once, ScopeExit runs a last step when a scope ends. Portable: the traits name the handle type,
// its invalid value and how it is closed (handles_win32.h holds the Windows ones).
#pragma once
#include <utility>

namespace platform {

// Traits: `using Type = ...; static Type Invalid(); static ... Close(Type);`. Close is called only
// with a valid handle; what it returns is ignored here.
template <class Traits>
class UniqueHandle {
 public:
  using Type = typename Traits::Type;

  UniqueHandle() = default;
  explicit UniqueHandle(Type handle) : handle_(handle) {}
  ~UniqueHandle() { reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    reset(other.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Type get() const { return handle_; }
  bool valid() const { return handle_ != Traits::Invalid(); }
  explicit operator bool() const { return valid(); }

  // Gives the handle up without closing it.
  Type release() {
    Type handle = handle_;
    handle_ = Traits::Invalid();
    return handle;
  }

  // Closes the handle held, if any.
  void reset() {
    if (valid()) Traits::Close(release());
  }
  // Closes the handle held, if any, and holds `handle` instead.
  void reset(Type handle) {
    reset();
    handle_ = handle;
  }

  // For calls that hand a new handle back through a pointer: closes the handle held first.
  Type* put() {
    reset();
    return &handle_;
  }

 private:
  Type handle_ = Traits::Invalid();
};

// Runs `action` when the scope ends: `ScopeExit uninitialize([] { CoUninitialize(); });`.
template <class Action>
class ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ~ScopeExit() { action_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  Action action_;
};

}  // namespace platform
