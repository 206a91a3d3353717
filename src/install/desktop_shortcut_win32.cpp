// The product's desktop shortcut; see install_steps.h.
#include "install/install_steps.h"

#include "install/shortcut.h"
#include "paths/special_folders.h"

namespace install {

std::string CreateDesktopShortcut(const std::string& prog_exe, const setup::InstallPlan& plan) {
  ShortcutSpec link;
  link.target = plan.InstallDir + prog_exe;
  link.link_file = paths::SpecialFolder(paths::FolderDesktop) + plan.ProgLinkName + ".lnk";
  link.working_folder = plan.InstallDir;
  link.arguments = plan.ProgParameter;
  CreateShortcut(link);
  return link.link_file;
}

}  // namespace install
