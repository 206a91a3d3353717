// The quiet installation (/Q): every installation step without the wizard. The closing
// sequence follows it. Windows only.
#pragma once

namespace setup {
struct SetupSession;
}

namespace app {

// Installs with the proposals of the setup description; a failure is left in the session's
// exit code.
void RunQuietInstall(setup::SetupSession& session);

}  // namespace app
