// Included first into every source of the installer stub (-include). The stub keeps the standard
// containers' bounds checks (_GLIBCXX_ASSERTIONS) but not their messages: a failed check ends
// the process through one small function instead of carrying the file, function and condition
// texts of every check into the program.
#pragma once
#include <bits/c++config.h>

namespace platform {
[[noreturn]] void BoundsCheckFailed() noexcept;
}

#undef __glibcxx_assert_impl
#define __glibcxx_assert_impl(_Condition)                 \
  if (__builtin_expect(!bool(_Condition), false)) {      \
    __glibcxx_constexpr_assert(false);                    \
    ::platform::BoundsCheckFailed();                      \
  }
