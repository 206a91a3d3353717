// The quiet installation (/Q): the installation with the setup's proposals, without the wizard.
// The closing sequence follows it. Windows only.
#pragma once

namespace setup {
struct SetupSession;
}

namespace app {

// Installs with the proposals of the setup description. False when the installation did not
// happen: the machine is as it was, and the session's exit code says why.
bool RunQuietInstall(setup::SetupSession& session);

}  // namespace app
