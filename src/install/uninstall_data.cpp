// Writing uninstall.dat; see uninstall_data.h.
#include "install/uninstall_data.h"

#include "install/start_menu_links.h"
#include "setup/session.h"
#include "text/text.h"

namespace install {

void WriteUninstallData(setup::SetupSession& s, settings::SettingsFile& file, const language::LanguageTable& table) {
  using namespace language;
  if (s.ProgLinkName.empty()) s.ProgLinkName = s.ProgExe.substr(0, s.ProgExe.find('.'));
  file.Open(s.InstallDir + "uninstall.dat");

  file.SelectGroup("Settings");
  file.WriteString("ProgDir", s.InstallDir);
  file.WriteString("ProgExe", s.ProgExe);
  file.WriteString("GUID", s.ProgGuid);
  file.WriteString("ProgLink", s.ProgLinkName);
  file.WriteString("StartMenu", s.StartMenuDir);
  file.WriteString("DesktopIcon", s.DesktopLinkPath);
  file.WriteNumber("LoginAdmin", s.AdminLogon ? 1 : 0);

  file.SelectGroup("Language");
  const struct { const char* key; TextId id; } texts[] = {
      {"Titel", kUninstaller_Titel}, {"Msg", kUninstaller_Msg}, {"Version", kUninstaller_Version},
      {"UninstInfo", kUninstaller_UninstInfo}, {"DelAll", kUninstaller_DelAll}, {"Error", kUninstaller_Error},
  };
  for (const auto& t : texts) file.WriteString(t.key, table.Text(t.id));
  file.WriteString("Mutex", table.Text(kRQ4_Msg) + "|" + table.Text(kRQ4_Msg2));
  const struct { const char* key; TextId id; } more_texts[] = {
      {"Status", kUninstaller_Status}, {"Logon", kLoginAdmin_Window}, {"User", kLoginAdmin_User},
      {"Password", kLoginAdmin_Password}, {"RQ_Titel", kRQ7_Titel}, {"RQ_Msg", kRQ7_Msg},
      {"OK", kUninstaller_OK}, {"Cancel", kUninstaller_Cancel}, {"Ready", kUninstaller_Ready},
      {"Login", kButtons_Login},
  };
  for (const auto& t : more_texts) file.WriteString(t.key, table.Text(t.id));

  file.SelectGroup("StartMenu");
  const StartMenuLinkNames names = LinkNames(s.ProgLinkName, s.StartMenuExe, table);
  file.WriteString("Program", s.StartMenuDir + names.Program);
  file.WriteString("AddExe", s.StartMenuDir + names.AddExe);
  file.WriteString("Help", s.StartMenuDir + names.Help);
  file.WriteString("Homepage", s.StartMenuDir + names.Homepage);
  file.WriteString("IUpdater", s.StartMenuDir + names.IUpdater);
  file.WriteString("Uninstall", s.StartMenuDir + names.Uninstall);

  file.SelectGroup("StartProg");
  file.WriteString("BeforeUninst", s.Uninst1Prog);
  file.WriteString("BeforeParam", s.Uninst1Param);
  file.WriteString("AfterUninst", s.Uninst2Prog);
  file.WriteString("AfterParam", s.Uninst2Param);

  file.SelectGroup("UserTask");
  file.WriteNumber("Number", static_cast<int>(s.UninstallRecordList.size()));
  for (size_t i = 0; i < s.UninstallRecordList.size(); ++i)
    file.WriteString("Task" + text::FromInt(static_cast<int>(i + 1)), s.UninstallRecordList[i]);
  file.Close();
}

}  // namespace install
