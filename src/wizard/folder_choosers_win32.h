// The folder choosers of the settings page: the rules applied when a folder field loses the
// focus, the system's folder browser behind the program folder's Change button and the start-menu
// chooser window behind the start-menu folder's. Windows only.
#pragma once
#include <string>

#include "setup/session.h"
#include "wizard/main_window_win32.h"

namespace wizard {

// The start-menu folder as the settings page holds it: the field's text names a folder below a
// Programs menu, the current user's until the chooser picks the all-users menu.
struct StartMenuChoice {
  std::string programs_menu;  // with a trailing backslash
};

// Program folder field (19) left: the product's folder name kept at its end.
void ProgramFolderFieldLeft(const MainWindow& main, const setup::InstallPlan& plan);
// Change (20): the system's folder browser, starting in the proposed program folder.
void ChooseProgramFolder(const MainWindow& main, const setup::InstallPlan& plan);
// Start-menu field (22) left: the field tidied, and StartMenuDir set to the folder it names.
void StartMenuFieldLeft(const MainWindow& main, const StartMenuChoice& choice, setup::InstallPlan& plan);
// Change (23): the start-menu chooser; a folder picked there goes into the field and StartMenuDir.
void ChooseStartMenuFolder(MainWindow& main, StartMenuChoice& choice, setup::InstallPlan& plan);

}  // namespace wizard
