// The folder choosers; see folder_choosers_win32.h. Not built yet: the program-folder browser
// and the start-menu chooser window come next. Until then the fields keep what the user typed
// and the start-menu folder stays the one the wizard proposed.
#include "wizard/folder_choosers_win32.h"

namespace wizard {

void ProgramFolderFieldLeft(MainWindow&, setup::InstallPlan&) {}
void ChooseProgramFolder(MainWindow&, setup::InstallPlan&) {}
void StartMenuFieldLeft(MainWindow&, setup::InstallPlan&) {}
void ChooseStartMenuFolder(MainWindow&, setup::InstallPlan&) {}

}  // namespace wizard
