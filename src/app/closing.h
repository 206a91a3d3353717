// The end of every run: the closing steps after the installation (or in its place), and the
// common exit. Windows only.
#pragma once

namespace setup {
struct SetupSession;
}

namespace app {

// Ends the process with `exit_code` after releasing the script engine.
[[noreturn]] void EndSession(int exit_code);

// The end of an administrator logon (after the wizard, not after a quiet installation),
// AfterSetup, removal of the temporary folder, then the restart question or the start of the
// product, and EndSession with the installation's exit code.
[[noreturn]] void RunClosingSequence(setup::SetupSession& session);

// Ends a run that installs nothing: removes the temporary folder, then EndSession.
[[noreturn]] void AbandonRun(const setup::SetupSession& session, int exit_code);

// Warns when the product runs (setup/running_instance.h), in quiet mode too. OK goes on without
// checking again; Cancel ends the run with the temporary folder removed and exit code 0: the
// user chose not to install.
void CheckRunningInstance(const setup::SetupSession& session);

}  // namespace app
