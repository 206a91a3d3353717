// The quiet installation, step by step.
#include "app/quiet_install.h"

#include "install/extract_product.h"
#include "install/install_steps.h"
#include "install/script_engine.h"
#include "install/start_menu_links.h"
#include "install/task_list.h"
#include "install/uninstall_data.h"
#include "language/language_table.h"
#include "paths/special_folders.h"
#include "platform/exit_codes.h"
#include "platform/log.h"
#include "platform/system.h"
#include "settings/settings_file.h"
#include "setup/session.h"
#include "setup/setup_description.h"

namespace app {
bool RunQuietInstall(setup::SetupSession& s) {
  const setup::SetupDescription& d = s.description;
  setup::InstallPlan& plan = s.plan;
  setup::ReadInstallSettings(s.folders.SetupIniPath, d, s.command_line, paths::SystemFolderSources(), plan);
  plan.InstallDir = paths::WithTrailingBackslash(plan.ProposedProgDir);
  platform::SetEnvironment("InstallDir", plan.InstallDir);
  plan.StartProg = 0;
  platform::Log("installing into ", plan.InstallDir);
  // The product's files are the first step that changes the machine: when they fail, they are
  // undone and nothing else runs. Their total size is the size the uninstall entry shows.
  int32_t product_bytes = 0;
  install::ProductProgress sizing;
  sizing.context = &product_bytes;
  sizing.start = [](void* bytes, int32_t total_size) { *static_cast<int32_t*>(bytes) = total_size; };
  const int files = install::ExtractProductFiles(install::ProductFilesOf(s), &sizing);
  if (files != platform::kExitDone) {
    setup::RecordExitCode(s.outcome, files);
    return false;
  }
  install::UpdaterLanguageCopy(s.folders.SetupTmpDir, s.language.LanguageFile, plan.InstallDir);
  install::WriteProductUninstallEntry(s, product_bytes);
  if (plan.CreateDesktopIcon != 0) s.outcome.DesktopLinkPath = install::CreateDesktopShortcut(d.ProgExe, plan);
  if (plan.CreateStartMenu) {
    if (plan.StartMenuFolder.empty()) plan.StartMenuFolder = d.ProgExe.substr(0, d.ProgExe.find('.'));
    plan.StartMenuDir =
        paths::SpecialFolder(paths::FolderPrograms) + paths::WithTrailingBackslash(plan.StartMenuFolder);
    s.outcome.StartMenuExe = install::CreateStartMenuLinks(s.folders.SetupIniPath, d.ProgExe, plan);
  }
  s.outcome.UninstallRecordList = install::RunTaskList(s);
  if (plan.NoUninstall == 0)
    install::WriteUninstallData(s, settings::ProcessSettingsFile(), language::ProcessLanguageTable());
  if (!plan.ScriptFile.empty()) {
    install::RunSetupScript(s.folders.SetupTmpDir + plan.ScriptFile,
                            {plan.InstallDir, s.folders.SetupTmpDir, plan.StartMenuDir, d.ProgGuid});
  }
  return true;
}

}  // namespace app
