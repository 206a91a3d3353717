// The end of a run that cannot go on: memory ran out, or a check inside the program failed. The
// program's entry registers how such a run ends (its common exit, after removing the temporary
// folder); until then, and when that ending fails in turn, the process ends at once.
#pragma once

namespace platform {

using FatalExit = void (*)(int exit_code);
void SetFatalExit(FatalExit handler);

// Ends the run through the registered handler with `exit_code`. Never returns.
[[noreturn]] void EndAfterFatalError(int exit_code) noexcept;

}  // namespace platform
