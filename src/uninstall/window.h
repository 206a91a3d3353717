// The uninstaller's window: what is removed, the delete-everything option, OK and Cancel, and
// the finished state with its Ready button. Windows only.
#pragma once
#include <string>

#include "uninstall/uninstall_plan.h"

namespace uninstall {

// Control numbers (Win32 identifiers), after the installer's 1 to 66.
enum UninstallControl {
  kUninstallFrame = 67,
  kUninstallMessage = 68,
  kUninstallInfo = 69,
  kUninstallProduct = 70,
  kUninstallDeleteAll = 71,
  kUninstallStatus = 72,
  kUninstallOk = 73,
  kUninstallCancel = 74,
};

// Runs the removal when OK is pressed; `delete_all` is the option's state. Returns the text the
// finished window shows (Status, or Error when something stayed), or "" when nothing was done and
// the window is to close at once (the user cancelled a later question).
using RemoveHandler = std::string (*)(void* context, bool delete_all);

// Shows the window until it is closed: Cancel or the close box before OK, or Ready after the
// removal. True when the removal ran.
bool RunUninstallWindow(const records::UninstallData& data, bool offer_delete_all, RemoveHandler remove,
                        void* context);

}  // namespace uninstall
