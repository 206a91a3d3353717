// The wizard: filling its window (PrepareWizard) and its event loop (RunWizard) with every page's
// handlers, until Finish, Cancel or a close request ends it. Windows only.
#pragma once
#include <string>

#include "platform/process.h"
#include "setup/session.h"
#include "wizard/folder_choosers_win32.h"
#include "wizard/main_window_win32.h"

namespace wizard {

// What the program around the wizard does for it: the installation behind the Install button,
// and the removal of the temporary folder's files on a close request.
struct WizardDrivers {
  void (*install)(setup::SetupSession& session, MainWindow& main) = nullptr;
  void (*remove_temp_folder)(const std::string& folder) = nullptr;
};

struct Wizard {
  Wizard(setup::SetupSession& s, const WizardDrivers& d) : session(s), drivers(d) {}
  setup::SetupSession& session;
  WizardDrivers drivers;
  int8_t page = 1;                    // the page on show, changed only by Next and Back
  bool done = false;                  // the loop is to end
  platform::HeldProgram while_setup;  // the WhileSetup program beside the wizard, or none
  bool installing = false;            // events that arrive meanwhile are dropped
  bool link_hovered = false;
  StartMenuChoice start_menu;         // the Programs menu below which the start-menu folder lies
  MainWindow main;                    // last: its window goes before everything above
};

// Builds the window, titled " " + WindowTitleOf(the description); false when it cannot be made.
bool OpenWizardWindow(Wizard& wizard);
// Loads the documents and fills the pages with the plan's proposals.
void PrepareWizard(Wizard& wizard);
// Handles the wizard's events until it is done, then closes the window and releases its pictures.
void RunWizard(Wizard& wizard);

}  // namespace wizard
