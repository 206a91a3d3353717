// Exit codes of the setup program. A run that went as intended ends with 0, whatever the user
// chose on the way; an installation that did not happen ends with one of the others, so that
// deployment scripts can tell.
#pragma once

namespace platform {

enum ExitCode : int {
  kExitDone = 0,
  kExitProductPackageMissing = 2,  // the ".pkj" file of a split setup is not beside the setup program
  kExitProductPackageDamaged = 3,  // it, or the setup program's own package, is unreadable or damaged
  kExitProductFileNotWritten = 4,  // a product file could not be written into the program folder
  kExitOutOfMemory = 5,            // the program ran out of memory
  kExitInternalError = 6,          // a check inside the program failed: a fault of the program itself
  // Unattended runs (/N) only, where a window would otherwise have asked or reported:
  kExitAdminRightsNeeded = 7,  // a step needed administrator rights: the logon window was not offered
  kExitFileNotCopied = 8,      // the temporary folder or a file copied by a task could not be written
  kExitProductRunning = 9,     // the product runs: the warning was not shown and nothing was installed
  kExitRestartNeeded = 3010,   // installed; Windows must restart to finish (the code deployment tools know)
};

}  // namespace platform
