// Carrying out an uninstall plan (uninstall_plan.h) on this machine: the task records
// undone, links, files and folders removed, the uninstall entry and the installation record
// deleted. Windows only.
#pragma once
#include <string>
#include <vector>

#include "uninstall/uninstall_plan.h"

namespace uninstall {

// Exit codes of the uninstaller, like the installer's (platform/exit_codes.h): 0 when it went as
// intended, whatever the user chose on the way.
enum UninstallExitCode : int {
  kUninstallDone = 0,
  kUninstallDataRefused = 3,   // uninstall.dat is missing, damaged, or names what the installation did not make
  kUninstallNotAllRemoved = 4, // a file, folder or registry entry of the product could not be removed
  kUninstallProductRunning = 9,  // the product runs (quiet mode; the window asks instead), as the installer's 9
};

struct RemovalReport {
  std::vector<std::string> left;  // what could not be removed
};

// Undoes the task records (last first), removes the links and the start-menu folder when left
// empty, the product's files and uninstall.dat, and then the program folder's empty folders
// (with `delete_all`, everything in the program folder). `keep` is a file that is not removed
// here (the uninstaller that was started, still running); "" for none.
void RemoveProduct(const UninstallPlan& plan, const UninstallFolders& folders, bool delete_all,
                   const std::string& keep, RemovalReport& report);

// Removes the program folder's empty folders, the folder itself when empty, and its parents while
// they are empty (never a protected folder, see UninstallFolders); with `delete_all`, everything
// left in it but `keep`.
void RemoveProgramFolder(const UninstallPlan& plan, const UninstallFolders& folders,
                         bool delete_all, const std::string& keep, RemovalReport& report);

// Deletes the uninstall entry (when its UninstallString names this program folder's
// uninstall.exe) and the installation record (when its InstallDir is this program folder).
void RemoveRegistryRecords(const UninstallPlan& plan, RemovalReport& report);

}  // namespace uninstall
