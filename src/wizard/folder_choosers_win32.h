// The folder choosers of the settings page: the rules applied when a folder field loses the
// focus, and the two Change buttons. Windows only.
#pragma once

#include "setup/session.h"
#include "wizard/main_window_win32.h"

namespace wizard {

// Program folder field (19) left after an edit.
void ProgramFolderFieldLeft(MainWindow& main, setup::InstallPlan& plan);
// Change (20): the system's folder browser for the program folder.
void ChooseProgramFolder(MainWindow& main, setup::InstallPlan& plan);
// Start-menu field (22) left after an edit.
void StartMenuFieldLeft(MainWindow& main, setup::InstallPlan& plan);
// Change (23): the start-menu chooser window.
void ChooseStartMenuFolder(MainWindow& main, setup::InstallPlan& plan);

}  // namespace wizard
