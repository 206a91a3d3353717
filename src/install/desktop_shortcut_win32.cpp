// The product's desktop shortcut and its uninstall entry, shared by both drivers; see install_steps.h.
#include "install/install_steps.h"

#include "install/registry_entries.h"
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

void WriteProductUninstallEntry(const setup::SetupSession& s, int64_t product_bytes) {
  const setup::SetupDescription& d = s.description;
  const setup::InstallPlan& plan = s.plan;
  if (plan.ProgLinkName.empty() || plan.NoUninstall != 0) return;
  UninstallEntry entry;
  entry.display_name = d.ProgTitle + "  " + d.ProgVersion;
  entry.web_link = plan.WebLink;
  entry.display_icon = plan.InstallDir + d.ProgExe;
  entry.uninstall_string = plan.InstallDir + "uninstall.exe";
  entry.display_version = d.ProgVersion;
  entry.install_location = plan.InstallDir;
  entry.estimated_size_kib = SizeInKib(product_bytes);
  WriteUninstallEntry(d.ProgGuid, plan.ProgLinkName, entry);
}

}  // namespace install
