// Small steps of the installation that the quiet run and the wizard share: the internet
// updater's language file and the desktop shortcut.
#pragma once

namespace setup {
struct SetupSession;
}

namespace install {

// Copies SetupTmpDir + (language file name up to its first ".") + ".upd", when it exists, to
// InstallDir + "krIUpd\deZEraduvo.lng" for the internet updater. Failures are ignored.
void UpdaterLanguageCopy(const setup::SetupSession& session);

// Creates the desktop shortcut of the product and remembers it in DesktopLinkPath. Windows only.
void CreateDesktopShortcut(setup::SetupSession& session);

}  // namespace install
