// Writing uninstall.dat; see uninstall_data.h.
#include "install/uninstall_data.h"

#include "install/start_menu_links.h"
#include "platform/log.h"
#include "records/uninstall_data.h"
#include "setup/session.h"

namespace install {

// Builds the record for the uninstaller from the session's plan, product description, outcome and
// logon state, then hands it to records::WriteInstallerGroups together with the uninstall record
// list.
void WriteUninstallData(const setup::SetupSession& s, const language::LanguageTable& table) {
  records::InstallerRecord d;
  d.ProgDir = s.plan.InstallDir;
  d.ProgExe = s.description.ProgExe;
  d.GUID = s.description.ProgGuid;
  d.ProgLink = s.plan.ProgLinkName;
  d.StartMenu = s.plan.StartMenuDir;
  d.DesktopIcon = s.outcome.DesktopLinkPath;
  // Stored as the number 1 or 0, not as a bool.
  d.LoginAdmin = s.logon.AdminLogon ? 1 : 0;
  const StartMenuLinkNames names = LinkNames(s.plan.ProgLinkName, s.outcome.StartMenuExe, table);
  // Six entries, always in this order, each made by joining the start menu folder and the link
  // name with no separator added here.
  for (const std::string* name : {&names.Program, &names.AddExe, &names.Help, &names.Homepage, &names.IUpdater,
                                  &names.Uninstall})
    d.StartMenuLinks.push_back(s.plan.StartMenuDir + *name);
  d.BeforeUninst = s.description.Uninst1Prog;
  d.BeforeParam = s.description.Uninst1Param;
  d.AfterUninst = s.description.Uninst2Prog;
  d.AfterParam = s.description.Uninst2Param;

  // Also a plain concatenation, so any separator between folder and file name must already end
  // InstallDir.
  const std::string path = s.plan.InstallDir + records::kUninstallDataFile;
  settings::SettingsFile file;
  file.Open(path);
  records::WriteInstallerGroups(file, d, s.outcome.UninstallRecordList, table);
  file.Close();
  // Logs the full path only after Close, once the file has been written.
  platform::Log("uninstaller data written: ", path);
}

}  // namespace install
