// Creating the start-menu folder and its links on Windows.
#include "install/start_menu_links.h"

#include "paths/special_folders.h"
#include "setup/session.h"

namespace install {

void CreateStartMenuLinks(setup::SetupSession& session) {
  StartMenuKeys keys = ReadStartMenuKeys(settings::ProcessSettingsFile(), session.SetupIniPath);
  session.StartMenuExe = keys.Exe;
  paths::EnsureFolderPath(session.StartMenuDir);
  for (const ShortcutSpec& link : StartMenuLinks(session, keys, language::ProcessLanguageTable())) CreateShortcut(link);
}

}  // namespace install
