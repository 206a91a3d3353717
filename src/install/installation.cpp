// The installation's steps in their order; see installation.h.
#include "install/installation.h"

#include "install/extract_product.h"
#include "install/install_steps.h"
#include "install/registry_entries.h"
#include "install/script_engine.h"
#include "install/start_menu_links.h"
#include "tasks/task_list.h"
#include "install/uninstall_data.h"
#include "language/language_table.h"
#include "paths/special_folders.h"
#include "platform/exit_codes.h"
#include "platform/log.h"
#include "platform/system.h"

namespace install {
namespace {

// The product's files as the observer sees them; their total size is what the uninstall entry
// shows as the installed size.
struct FilesWatch {
  InstallObserver* observer;
  int32_t total_size = 0;
};

ProductProgress ProgressOf(FilesWatch& watch) {
  ProductProgress progress;
  progress.context = &watch;
  progress.start = [](void* context, int32_t total_size) {
    FilesWatch& w = *static_cast<FilesWatch*>(context);
    w.total_size = total_size;
    w.observer->FilesStarted(total_size);
  };
  progress.advance = [](void* context, const package::PackageEntry& entry) {
    static_cast<FilesWatch*>(context)->observer->FileWritten(entry);
  };
  return progress;
}

}  // namespace

void TakeProposals(setup::InstallPlan& plan) {
  plan.InstallDir = paths::WithTrailingBackslash(plan.ProposedProgDir);
  plan.StartProg = 0;
  if (plan.CreateStartMenu)
    plan.StartMenuDir = paths::SpecialFolder(paths::FolderPrograms) + paths::WithTrailingBackslash(plan.StartMenuFolder);
  plan.KeepChoices = false;
}

bool RunInstallation(setup::SetupSession& s, InstallObserver& observer) {
  const setup::SetupDescription& d = s.description;
  setup::InstallPlan& plan = s.plan;
  // Programs started from here on (tasks, AfterSetup, the product) find the folder in InstallDir.
  platform::SetEnvironment("InstallDir", plan.InstallDir);
  platform::Log("installing into ", plan.InstallDir);

  // The product's files are the first step that changes the machine: when they fail, they are
  // undone and nothing else runs.
  observer.StepStarted(InstallStep::kProductFiles);
  FilesWatch watch{&observer};
  const ProductProgress progress = ProgressOf(watch);
  const int files = ExtractProductFiles(ProductFilesOf(s), &progress);
  observer.FilesEnded(files == platform::kExitDone);
  if (files != platform::kExitDone) {
    setup::RecordExitCode(s.outcome, files);
    return false;
  }

  UpdaterLanguageCopy(s.folders.SetupTmpDir, s.language.LanguageFile, plan.InstallDir);
  WriteProductUninstallEntry(s, watch.total_size);
  if (plan.CreateDesktopIcon != 0) {
    observer.StepStarted(InstallStep::kDesktopShortcut);
    s.outcome.DesktopLinkPath = CreateDesktopShortcut(d, plan);
  }
  if (plan.CreateStartMenu) {
    observer.StepStarted(InstallStep::kStartMenu);
    s.outcome.StartMenuExe = CreateStartMenuLinks(d, plan);
  }
  if (plan.KeepChoices && !d.ProgGuid.empty())
    WriteInstallRecord(d.ProgGuid, plan.InstallDir, plan.StartMenuShown, plan.CreateDesktopIcon != 0);
  observer.StepStarted(InstallStep::kTasks);
  s.outcome.UninstallRecordList = tasks::RunTaskList(s, observer.OwnerWindow());
  if (plan.NoUninstall == 0) WriteUninstallData(s, language::ProcessLanguageTable());
  // A script named but missing is logged and not run.
  if (!d.ScriptFile.empty())
    RunSetupScript(s.folders.SetupTmpDir + d.ScriptFile, {plan.InstallDir, s.folders.SetupTmpDir, plan.StartMenuDir, d.ProgGuid});
  return true;
}

}  // namespace install
