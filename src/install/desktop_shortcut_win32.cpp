// The product's desktop shortcut; see install_steps.h.
#include "install/install_steps.h"

#include "paths/special_folders.h"
#include "platform/shortcut.h"

namespace install {

// The link is named ProgLinkName plus ".lnk" on the desktop, and it opens InstallDir plus ProgExe.
// CreateShortcut's outcome is not checked, so the link's path is returned in every case.
std::string CreateDesktopShortcut(const setup::SetupDescription& description, const setup::InstallPlan& plan) {
  platform::ShortcutSpec link;
  link.target = plan.InstallDir + description.ProgExe;
  link.link_file = paths::SpecialFolder(paths::FolderDesktop) + plan.ProgLinkName + ".lnk";
  link.working_folder = plan.InstallDir;
  link.arguments = description.ProgParameter;
  platform::CreateShortcut(link);
  return link.link_file;
}

}  // namespace install
