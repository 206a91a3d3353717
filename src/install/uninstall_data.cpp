// Writing uninstall.dat; see uninstall_data.h.
#include "install/uninstall_data.h"

#include "install/start_menu_links.h"
#include "platform/log.h"
#include "setup/session.h"
#include "text/text.h"

namespace install {

void WriteUninstallData(const setup::SetupSession& s, settings::SettingsFile& file, const language::LanguageTable& table) {
  using namespace language;
  file.Open(s.plan.InstallDir + "uninstall.dat");

  file.SelectGroup("Settings");
  file.WriteString("ProgDir", s.plan.InstallDir);
  file.WriteString("ProgExe", s.description.ProgExe);
  file.WriteString("GUID", s.description.ProgGuid);
  file.WriteString("ProgLink", s.plan.ProgLinkName);
  file.WriteString("StartMenu", s.plan.StartMenuDir);
  file.WriteString("DesktopIcon", s.outcome.DesktopLinkPath);
  file.WriteNumber("LoginAdmin", s.logon.AdminLogon ? 1 : 0);

  file.SelectGroup("Language");
  static const struct { const char* key; TextId id; } texts[] = {
      {"Titel", kUninstaller_Titel}, {"Msg", kUninstaller_Msg}, {"Version", kUninstaller_Version},
      {"UninstInfo", kUninstaller_UninstInfo}, {"DelAll", kUninstaller_DelAll}, {"Error", kUninstaller_Error},
  };
  for (const auto& t : texts) file.WriteString(t.key, table.Text(t.id));
  file.WriteString("Mutex", table.Text(kRQ4_Msg) + "|" + table.Text(kRQ4_Msg2));
  static const struct { const char* key; TextId id; } more_texts[] = {
      {"Status", kUninstaller_Status}, {"Logon", kLoginAdmin_Window}, {"User", kLoginAdmin_User},
      {"Password", kLoginAdmin_Password}, {"RQ_Titel", kRQ7_Titel}, {"RQ_Msg", kRQ7_Msg},
      {"OK", kUninstaller_OK}, {"Cancel", kUninstaller_Cancel}, {"Ready", kUninstaller_Ready},
      {"Login", kButtons_Login},
  };
  for (const auto& t : more_texts) file.WriteString(t.key, table.Text(t.id));

  file.SelectGroup("StartMenu");
  const StartMenuLinkNames names = LinkNames(s.plan.ProgLinkName, s.outcome.StartMenuExe, table);
  file.WriteString("Program", s.plan.StartMenuDir + names.Program);
  file.WriteString("AddExe", s.plan.StartMenuDir + names.AddExe);
  file.WriteString("Help", s.plan.StartMenuDir + names.Help);
  file.WriteString("Homepage", s.plan.StartMenuDir + names.Homepage);
  file.WriteString("IUpdater", s.plan.StartMenuDir + names.IUpdater);
  file.WriteString("Uninstall", s.plan.StartMenuDir + names.Uninstall);

  file.SelectGroup("StartProg");
  file.WriteString("BeforeUninst", s.description.Uninst1Prog);
  file.WriteString("BeforeParam", s.description.Uninst1Param);
  file.WriteString("AfterUninst", s.description.Uninst2Prog);
  file.WriteString("AfterParam", s.description.Uninst2Param);

  file.SelectGroup("UserTask");
  file.WriteNumber("Number", static_cast<int>(s.outcome.UninstallRecordList.size()));
  for (size_t i = 0; i < s.outcome.UninstallRecordList.size(); ++i)
    file.WriteString("Task" + text::FromInt(static_cast<int>(i + 1)), s.outcome.UninstallRecordList[i]);
  file.Close();
  platform::Log("uninstaller data written: ", s.plan.InstallDir + "uninstall.dat");
}

}  // namespace install
