// The quiet installation, step by step.
#include "install/quiet_install.h"

#include <windows.h>

#include "install/extract_product.h"
#include "install/registry_entries.h"
#include "install/script_engine.h"
#include "install/shortcut.h"
#include "install/start_menu_links.h"
#include "install/task_list.h"
#include "install/uninstall_data.h"
#include "language/language_table.h"
#include "paths/special_folders.h"
#include "platform/file.h"
#include "platform/system.h"
#include "settings/settings_file.h"
#include "startup/exit_codes.h"
#include "startup/session.h"
#include "startup/setup_description.h"
#include "startup/temp_folder.h"
#include "startup/user_programs.h"

namespace install {

// The first failing check decides. A split setup without its package gives
// kExitProductPackageMissing. A non-split one gives kExitDone, because installing no files is
// allowed. A damaged flag or a single bad block counts as damaged.
int ProductFilesFailure(bool split, bool package_exists, bool package_opened, const package::ExtractReport& report) {
  if (!package_exists) return split ? startup::kExitProductPackageMissing : startup::kExitDone;
  if (!package_opened || report.damaged || report.bad_blocks > 0) return startup::kExitProductPackageDamaged;
  if (report.unwritten_files > 0) return startup::kExitProductFileNotWritten;
  return startup::kExitDone;
}

void UpdaterLanguageCopy(const startup::SetupSession& s) {
  // "german.lng" looks for SetupTmpDir + "german.upd". A name without "." is used whole.
  std::string updater_language = s.SetupTmpDir + s.LanguageFile.substr(0, s.LanguageFile.find('.')) + ".upd";
  if (platform::GetPathKind(updater_language) != platform::PathKind::File) return;
  // InstallDir already ends in a backslash from RunQuietInstall, so names are appended directly.
  std::string folder = s.InstallDir + "krIUpd\\";
  if (platform::GetPathKind(folder) != platform::PathKind::Folder) platform::CreateOneFolder(folder);
  platform::CopyFileReplacing(updater_language, folder + "deZEraduvo.lng");
}

void CreateDesktopShortcut(startup::SetupSession& s) {
  ShortcutSpec link;
  link.target = s.InstallDir + s.ProgExe;
  link.link_file = paths::SpecialFolder(paths::FolderDesktop) + s.ProgLinkName + ".lnk";
  link.working_folder = s.InstallDir;
  link.arguments = s.ProgParameter;
  CreateShortcut(link);
  // The path is remembered even though the shortcut creation's result is not checked.
  s.DesktopLinkPath = link.link_file;
}

static void InstallProductFiles(startup::SetupSession& s) {
  ProductFiles product;
  product.program_folder = s.InstallDir;
  product.split_package = s.SplitPackage;
  product.keep_list = s.NoCopyExt;
  std::string package_path = ProductPackagePath(s.SetupExePath, s.SetupTmpDir, s.SplitPackage);
  // Existence is tested before extraction runs, so it describes the package as it was found.
  bool package_exists = platform::GetPathKind(package_path) == platform::PathKind::File;
  package::ExtractReport report = ExtractProductFiles(s, product);
  // The session's package has a directory size only when the product package was opened.
  s.InstallFailure = ProductFilesFailure(s.SplitPackage != 0, package_exists, s.Package.directory_size != 0, report);
}

void RunQuietInstall(startup::SetupSession& s) {
  // The install settings are read first, and every step below uses the session fields as that read
  // leaves them.
  startup::ReadInstallSettings(s, paths::SystemFolderSources());
  s.InstallDir = paths::WithTrailingBackslash(s.ProposedProgDir);
  // The variable is exported before any step, so programs started later (tasks, script,
  // AfterSetup) inherit it.
  platform::SetEnvironment("InstallDir", s.InstallDir);
  s.StartProg = 0;
  // The steps below run whatever InstallFailure ends up holding.
  InstallProductFiles(s);
  UpdaterLanguageCopy(s);
  // An uninstall entry is written only when the product has a link name and uninstall data is not
  // switched off.
  if (!s.ProgLinkName.empty() && s.NoUninstall == 0) {
    WriteUninstallEntry(s, s.ProgLinkName, s.ProgTitle + "  " + s.ProgVersion, "", s.WebLink, "",
                        s.InstallDir + s.ProgExe, s.InstallDir + "uninstall.exe");
  }
  if (s.CreateDesktopIcon != 0) CreateDesktopShortcut(s);
  if (s.CreateStartMenu) {
    // An empty folder name falls back to ProgExe up to its first dot, so "tool.exe" gives "tool".
    if (s.StartMenuFolder.empty()) s.StartMenuFolder = s.ProgExe.substr(0, s.ProgExe.find('.'));
    s.StartMenuDir = paths::SpecialFolder(paths::FolderPrograms) + paths::WithTrailingBackslash(s.StartMenuFolder);
    CreateStartMenuLinks(s);
  }
  // The tasks run after the shortcuts and before uninstall.dat is written.
  RunTaskList(s);
  if (s.NoUninstall == 0) WriteUninstallData(s, settings::ProcessSettingsFile(), language::ProcessLanguageTable());
  if (!s.ScriptFile.empty())
    RunSetupScript(s.SetupTmpDir + s.ScriptFile, {s.InstallDir, s.SetupTmpDir, s.StartMenuDir, s.ProgGuid});
  // AfterSetup runs while the temporary folder still exists. The folder is removed afterwards, and
  // the restart prompt comes last.
  startup::RunAfterSetup(s);
  startup::RemoveFolderShallow(s.SetupTmpDir);
  if (s.Reboot) platform::PromptRestart();
}

}  // namespace install
