// The one installation: the product's files, the updater's language file, the uninstall entry,
// the desktop shortcut, the start-menu folder, the installation record, the task list,
// uninstall.dat and the script, in this order. The quiet run and the wizard's Install button both
// run it; they differ only in the choices they write into the plan first (TakeProposals, or the
// wizard's settings page) and in what watches the steps.
#pragma once
#include <cstdint>

#include "package/package.h"
#include "setup/session.h"

namespace install {

// The steps an observer is told of, as they begin.
enum class InstallStep : uint8_t { kProductFiles, kDesktopShortcut, kStartMenu, kTasks };

// What watches the installation: the wizard's progress page, or the log of a quiet run. Every
// call has a default that does nothing.
class InstallObserver {
 public:
  // A step begins; steps the choices leave out are not announced.
  virtual void StepStarted(InstallStep step) {}
  // The product's files: the package's total size once it is open, then each file written.
  virtual void FilesStarted(int32_t total_size) {}
  virtual void FileWritten(const package::PackageEntry& entry) {}
  // The product's files ended; when they failed they are undone and nothing else follows.
  virtual void FilesEnded(bool installed) {}
  // The window a question of the steps (the replace question) disables while it is open (an
  // HWND), or null.
  virtual void* OwnerWindow() { return nullptr; }

 protected:
  ~InstallObserver() = default;
};

// The choices of a run that asks nobody: the proposals as they stand. The program folder is the
// proposed one, the start-menu folder lies below the current user's programs menu, the product
// is not started at the end and nothing is kept for the next run's proposals. Windows only.
void TakeProposals(setup::InstallPlan& plan);

// Runs the installation with the choices of the plan, telling `observer` of its steps. False
// when the product's files failed: they are undone, nothing after them ran, and the session's
// exit code says why. Windows only.
bool RunInstallation(setup::SetupSession& session, InstallObserver& observer);

}  // namespace install
