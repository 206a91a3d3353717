// The installation behind the wizard's Install button: the same steps as the quiet run, shown
// line by line in the progress list of the last page. Windows only.
#pragma once

namespace setup {
struct SetupSession;
}
namespace wizard {
struct MainWindow;
}

namespace app {

// Installs into the program folder of the settings page with the choices made there, and leaves
// the last page in its finished state. When the product's files fail, they are undone, the list
// says so, nothing after them runs and the session's exit code says why.
void RunWizardInstall(setup::SetupSession& session, wizard::MainWindow& main);

}  // namespace app
