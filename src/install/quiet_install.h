// The quiet installation (/Q): every installation step without the wizard, then AfterSetup,
// removal of the temporary folder and the restart prompt. Windows only.
#pragma once
#include <string>

#include "package/extract.h"

namespace startup {
struct SetupSession;
}

namespace install {

void RunQuietInstall(startup::SetupSession& session);

// Copies SetupTmpDir + (language file name up to its first ".") + ".upd", when it exists, to
// InstallDir + "krIUpd\deZEraduvo.lng" for the internet updater. Failures are ignored.
void UpdaterLanguageCopy(const startup::SetupSession& session);

// Creates the desktop shortcut of the product and remembers it in DesktopLinkPath.
void CreateDesktopShortcut(startup::SetupSession& session);

// The exit code of a quiet installation after the product files: the package missing (split
// setups only), not readable or damaged, or a file not written. A setup without a product package
// inside its data installs no files and is not a failure.
int ProductFilesFailure(bool split, bool package_exists, bool package_opened, const package::ExtractReport& report);

}  // namespace install
