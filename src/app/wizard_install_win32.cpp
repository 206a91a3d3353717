// The wizard's installation, step by step, with its progress lines; see wizard_install.h.
#include "app/wizard_install.h"

#include <windows.h>

#include "install/extract_product.h"
#include "install/install_steps.h"
#include "install/progress_bar_win32.h"
#include "install/progress_lines.h"
#include "install/registry_entries.h"
#include "install/script_engine.h"
#include "install/start_menu_links.h"
#include "install/task_list.h"
#include "install/uninstall_data.h"
#include "language/language_table.h"
#include "paths/placeholders.h"
#include "platform/exit_codes.h"
#include "platform/file.h"
#include "platform/log.h"
#include "platform/system.h"
#include "platform/waiting_messages_win32.h"
#include "settings/settings_file.h"
#include "setup/description_keys.h"
#include "setup/session.h"
#include "wizard/main_window_win32.h"

namespace app {
namespace {

using language::Text;
using namespace wizard;

// The last page's controls during the installation.
class LastPage {
 public:
  explicit LastPage(MainWindow& main) : main_(main) {}
  HWND Control(int id) const { return main_.Control(id); }
  void Show(int id, bool shown) const { ShowWindow(Control(id), shown ? SW_SHOW : SW_HIDE); }
  bool IsChecked(int id) const { return SendMessageA(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  void SetChecked(int id, bool checked) const {
    SendMessageA(Control(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  std::string TextOf(int id) const {
    char text[1024] = {0};
    GetWindowTextA(Control(id), text, sizeof text);
    return text;
  }
  void SetStatus(const std::string& text) const { SetWindowTextA(Control(kStatusLine), text.c_str()); }
  void AddLine(const std::string& line) const {
    const LRESULT at = SendMessageA(Control(kProgressList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SendMessageA(Control(kProgressList), LB_SETTOPINDEX, static_cast<WPARAM>(at), 0);
  }
  void RewriteLine(int index, const std::string& line) const {
    SendMessageA(Control(kProgressList), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    SendMessageA(Control(kProgressList), LB_INSERTSTRING, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(line.c_str()));
  }

 private:
  MainWindow& main_;
};

const int kFilesLine = 3;  // the product files' line, rewritten when they are in place

struct InfoKeys {
  std::string Date, Author, EMail;
};

InfoKeys ReadInfoKeys(const std::string& setup_ini_path) {
  settings::SettingsFile& file = settings::ProcessSettingsFile();
  InfoKeys keys;
  file.Open(setup_ini_path);
  file.SelectGroup(setup::ini::kInfo);
  keys.Date = file.ReadString(setup::ini::kDate, "");
  keys.Author = file.ReadString(setup::ini::kAuthor, "");
  keys.EMail = file.ReadString(setup::ini::kEMail, "");
  file.Close();
  return keys;
}

// `bytes` gets the size of the files written: the uninstall entry shows it.
int InstallProductFiles(const setup::SetupSession& s, const LastPage& page, int32_t& bytes) {
  install::ProgressBarFeed feed(page.Control(kProgressBar));
  const install::ProductProgress hooks = feed.Hooks();
  const int result = install::ExtractProductFiles(install::ProductFilesOf(s), &hooks);
  bytes = feed.ProgressTotal();
  return result;
}

// The steps after the product's files, each announced in the list.
void InstallTheRest(setup::SetupSession& s, const LastPage& page, int32_t product_bytes) {
  const setup::SetupDescription& d = s.description;
  setup::InstallPlan& plan = s.plan;
  install::UpdaterLanguageCopy(s.folders.SetupTmpDir, s.language.LanguageFile, plan.InstallDir);
  // The wizard writes the uninstall entry as the quiet installation does: every installation can
  // be removed from Windows' list of programs.
  install::WriteProductUninstallEntry(s, product_bytes);
  const bool desktop_icon = page.IsChecked(kDesktopIcon);
  if (desktop_icon) {
    page.AddLine(Text(language::kInstall_Msg2));
    platform::DispatchWaitingMessages();
    s.outcome.DesktopLinkPath = install::CreateDesktopShortcut(d.ProgExe, plan);
  }
  if (page.IsChecked(kNoStartMenu)) plan.CreateStartMenu = 0;
  if (plan.CreateStartMenu) {
    page.AddLine(Text(language::kInstall_Msg3));
    platform::DispatchWaitingMessages();
    s.outcome.StartMenuExe = install::CreateStartMenuLinks(s.folders.SetupIniPath, d.ProgExe, plan);
  }
  if (!d.ProgGuid.empty()) install::WriteInstallRecord(d.ProgGuid, plan.InstallDir, page.TextOf(kMenuDirField), desktop_icon);
  page.AddLine(Text(language::kInstall_Msg6));
  platform::DispatchWaitingMessages();
  s.outcome.UninstallRecordList = install::RunTaskList(s);
  if (plan.NoUninstall == 0)
    install::WriteUninstallData(s, settings::ProcessSettingsFile(), language::ProcessLanguageTable());
  const std::string script = s.folders.SetupTmpDir + plan.ScriptFile;
  if (!plan.ScriptFile.empty() && platform::GetPathKind(script) == platform::PathKind::File)
    install::RunSetupScript(script, {plan.InstallDir, s.folders.SetupTmpDir, plan.StartMenuDir, d.ProgGuid});
}

}  // namespace

void RunWizardInstall(setup::SetupSession& s, MainWindow& main) {
  const LastPage page(main);
  const setup::SetupDescription& d = s.description;
  page.Show(kLastHint, false);
  page.Show(kStatusLine, true);
  page.Show(kProgressList, true);
  page.Show(kBack, false);
  page.Show(kInstall, false);
  page.SetChecked(kRunProgram, false);
  page.SetStatus(Text(language::kPage05_Install) + " .....");
  platform::DispatchWaitingMessages();
  s.plan.InstallDir = paths::WithTrailingBackslash(page.TextOf(kProgDirField));
  platform::SetEnvironment("InstallDir", s.plan.InstallDir);
  platform::Log("installing into ", s.plan.InstallDir);
  const InfoKeys info = ReadInfoKeys(s.folders.SetupIniPath);
  page.AddLine(install::ProductLine(d.ProgTitle, d.ProgVersion, info.Date));
  page.AddLine(install::AuthorLine(info.Author, info.EMail));
  page.AddLine("");
  platform::DispatchWaitingMessages();
  const std::string& files_step = Text(language::kInstall_Msg1);
  page.AddLine(install::StepLine(files_step));
  platform::DispatchWaitingMessages();
  page.Show(kProgressBar, true);
  int32_t product_bytes = 0;
  s.outcome.ExitCode = InstallProductFiles(s, page, product_bytes);
  const bool installed = s.outcome.ExitCode == platform::kExitDone;
  // When the files failed they are undone already; the list says so and nothing else runs.
  page.RewriteLine(kFilesLine, install::StepEndLine(files_step, Text(installed ? language::kInstall_Ready
                                                                                : language::kRQ6_Msg)));
  page.AddLine("");
  platform::DispatchWaitingMessages();
  if (installed) InstallTheRest(s, page, product_bytes);
  page.Show(kProgressBar, false);
  page.SetStatus(Text(installed ? language::kPage05_Ready : language::kRQ6_Msg));
  if (installed && setup::ProgExeIsProgram(d.ProgExe)) {
    page.SetChecked(kRunProgram, s.plan.StartProg != 0);
    page.Show(kRunProgram, true);
  }
  page.Show(kCancel, false);
  page.Show(kFinish, true);
}

}  // namespace app
