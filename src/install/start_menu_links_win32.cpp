// Creating the start-menu folder and its links on Windows.
#include "install/start_menu_links.h"
#include "paths/special_folders.h"

namespace install {

std::string CreateStartMenuLinks(const std::string& setup_ini_path, const std::string& prog_exe,
                                 const setup::InstallPlan& plan) {
  const StartMenuKeys keys = ReadStartMenuKeys(settings::ProcessSettingsFile(), setup_ini_path);
  paths::EnsureFolderPath(plan.StartMenuDir);
  for (const ShortcutSpec& link : StartMenuLinks(prog_exe, plan, keys, language::ProcessLanguageTable()))
    CreateShortcut(link);
  return keys.Exe;
}

}  // namespace install
