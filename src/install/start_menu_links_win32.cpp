// Creating the start-menu folder and its links on Windows.
#include "install/start_menu_links.h"
#include "paths/special_folders.h"

namespace install {

std::string CreateStartMenuLinks(const setup::SetupDescription& description, const setup::InstallPlan& plan) {
  paths::EnsureFolderPath(plan.StartMenuDir);
  for (const platform::ShortcutSpec& link : StartMenuLinks(description, plan, language::ProcessLanguageTable()))
    platform::CreateShortcut(link);
  return description.StartMenu.Exe;
}

}  // namespace install
