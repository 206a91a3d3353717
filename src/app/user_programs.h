// The setup's own programs around the installation: BeforeSetup before anything is installed,
// WhileSetup beside the wizard and AfterSetup at the end, each run from the temporary folder.
// Windows only.
#pragma once

#include "platform/process.h"

namespace setup {
struct SetupSession;
}

namespace app {

enum class BeforeSetupResult { kGoOn, kEndRun };

// When BeforeSetup names a program: a missing file shows the "damaged" message (unattended: sets
// the session's exit code to kExitProductPackageDamaged) and ends the run;
// otherwise, when the task mode or PrgFlag allows it, the program runs and exit code 1 ends the
// run. A program that exists but cannot be started counts as having run with exit code 0.
BeforeSetupResult RunBeforeSetup(setup::SetupSession& session);

// Starts WhileSetup beside the wizard, when it is named and its file exists, and holds it so
// that the wizard can stop it; otherwise holds nothing.
platform::HeldProgram StartWhileSetup(const setup::SetupSession& session);

// Runs AfterSetup when it is named, its file exists, the setup was not cancelled and the task
// mode is 1 or 3; waits for it.
void RunAfterSetup(setup::SetupSession& session);

}  // namespace app
