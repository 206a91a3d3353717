// The quiet installation, step by step.
#include "app/quiet_install.h"

#include <windows.h>

#include "install/extract_product.h"
#include "install/install_steps.h"
#include "install/registry_entries.h"
#include "install/script_engine.h"
#include "install/start_menu_links.h"
#include "install/task_list.h"
#include "install/uninstall_data.h"
#include "language/language_table.h"
#include "paths/special_folders.h"
#include "platform/exit_codes.h"
#include "platform/file.h"
#include "platform/system.h"
#include "settings/settings_file.h"
#include "setup/session.h"
#include "setup/setup_description.h"

namespace app {

namespace {

void InstallProductFiles(setup::SetupSession& s) {
  install::ProductFiles product;
  product.program_folder = s.InstallDir;
  product.split_package = s.SplitPackage;
  product.keep_list = s.NoCopyExt;
  std::string package_path = install::ProductPackagePath(s.SetupExePath, s.SetupTmpDir, s.SplitPackage);
  bool package_exists = platform::GetPathKind(package_path) == platform::PathKind::File;
  package::ExtractReport report = install::ExtractProductFiles(s, product);
  // The session's package has a directory size only when the product package was opened.
  s.InstallFailure = install::ProductFilesFailure(s.SplitPackage != 0, package_exists, s.Package.directory_size != 0, report);
}

}  // namespace

void RunQuietInstall(setup::SetupSession& s) {
  setup::ReadInstallSettings(s, paths::SystemFolderSources());
  s.InstallDir = paths::WithTrailingBackslash(s.ProposedProgDir);
  platform::SetEnvironment("InstallDir", s.InstallDir);
  s.StartProg = 0;
  InstallProductFiles(s);
  install::UpdaterLanguageCopy(s);
  if (!s.ProgLinkName.empty() && s.NoUninstall == 0) {
    install::WriteUninstallEntry(s, s.ProgLinkName, s.ProgTitle + "  " + s.ProgVersion, "", s.WebLink, "",
                        s.InstallDir + s.ProgExe, s.InstallDir + "uninstall.exe");
  }
  if (s.CreateDesktopIcon != 0) install::CreateDesktopShortcut(s);
  if (s.CreateStartMenu) {
    if (s.StartMenuFolder.empty()) s.StartMenuFolder = s.ProgExe.substr(0, s.ProgExe.find('.'));
    s.StartMenuDir = paths::SpecialFolder(paths::FolderPrograms) + paths::WithTrailingBackslash(s.StartMenuFolder);
    install::CreateStartMenuLinks(s);
  }
  install::RunTaskList(s);
  if (s.NoUninstall == 0) install::WriteUninstallData(s, settings::ProcessSettingsFile(), language::ProcessLanguageTable());
  if (!s.ScriptFile.empty())
    install::RunSetupScript(s.SetupTmpDir + s.ScriptFile, {s.InstallDir, s.SetupTmpDir, s.StartMenuDir, s.ProgGuid});
}

}  // namespace app
