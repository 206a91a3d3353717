// The product's desktop shortcut; see install_steps.h.
#include "install/install_steps.h"
#include "install/shortcut.h"
#include "paths/special_folders.h"
#include "setup/session.h"

namespace install {

void CreateDesktopShortcut(setup::SetupSession& s) {
  ShortcutSpec link;
  link.target = s.InstallDir + s.ProgExe;
  link.link_file = paths::SpecialFolder(paths::FolderDesktop) + s.ProgLinkName + ".lnk";
  link.working_folder = s.InstallDir;
  link.arguments = s.ProgParameter;
  CreateShortcut(link);
  s.DesktopLinkPath = link.link_file;
}

}  // namespace install
