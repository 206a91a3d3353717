// Small steps of the installation that the quiet run and the wizard share: the internet
// updater's language file and the desktop shortcut.
#pragma once
#include <cstdint>
#include <string>

#include "setup/session.h"

namespace install {

// Copies `setup_tmp_dir` + (language file name up to its first ".") + ".upd", when it exists, to
// `install_dir` + "krIUpd\deZEraduvo.lng" for the internet updater. Failures are ignored.
void UpdaterLanguageCopy(const std::string& setup_tmp_dir, const std::string& language_file,
                         const std::string& install_dir);

// Creates the desktop shortcut of the product (ProgLinkName + ".lnk" opening InstallDir +
// `prog_exe` with ProgParameter) and returns its path, which uninstall.dat records. Windows only.
std::string CreateDesktopShortcut(const std::string& prog_exe, const setup::InstallPlan& plan);

// Writes the uninstall entry for the installation of `session` when ProgLinkName is not empty
// and NoUninstall is 0: the quiet and the wizard installation alike, so that every installation
// appears in Windows' list of installed programs. `product_bytes` is the size of the
// product's files (EstimatedSize). Windows only.
void WriteProductUninstallEntry(const setup::SetupSession& session, int64_t product_bytes);

}  // namespace install
