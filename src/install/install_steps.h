// Small steps of the installation: the internet updater's language file and the desktop shortcut.
#pragma once
#include <string>

#include "setup/session.h"

namespace install {

// Copies `setup_tmp_dir` + (language file name up to its first ".") + ".upd", when it exists, to
// `install_dir` + "krIUpd\deZEraduvo.lng" for the internet updater. Failures are ignored.
void UpdaterLanguageCopy(const std::string& setup_tmp_dir, const std::string& language_file,
                         const std::string& install_dir);

// Creates the desktop shortcut of the product (ProgLinkName + ".lnk" opening InstallDir +
// ProgExe with ProgParameter) and returns its path, which uninstall.dat records. Windows only.
std::string CreateDesktopShortcut(const setup::SetupDescription& description, const setup::InstallPlan& plan);

}  // namespace install
