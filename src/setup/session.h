// SetupSession: the one record of a run, alive until the process ends, split into the parts
// that change together. A function takes the part it uses; only the drivers of a run take it whole.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "setup/command_line.h"

namespace setup {

// Where this run lives; set at start-up.
struct RunFolders {
  std::string SetupExePath;  // the running setup program; the setup package is read from it
  std::string SetupExeDir;   // its folder, with a trailing backslash
  std::string SetupTmpDir;   // this run's temporary folder, with a trailing backslash
  std::string SetupIniPath;  // SetupTmpDir + "setup.ini"
};

// [StartMenue] of setup.ini: the start-menu folder and its links beyond the program's.
struct StartMenuKeys {
  std::string DefaultDir;  // the proposed start-menu folder
  std::string ProgLink;    // the links' and the uninstall entry's name; Titel when the key is missing
  std::string Help;        // help file relative to the program folder
  std::string URL;         // web address
  std::string Exe;         // a second program relative to the program folder
  uint8_t IUpdater = 0;    // only the low byte of the number counts
  uint8_t Unistall = 0;
};

// setup.ini, read once at start-up; it stays as read for the rest of the run. Flags keep the
// low 8 bits of their number.
struct SetupDescription {
  // [Info]
  std::string ProgTitle;  // Titel; "--- unkown ---" when the key is missing
  std::string ProgVersion;
  std::string ProgGuid;
  std::string ProgSize;
  int32_t PrgFlag = 0;
  std::string WebLink;
  std::string Date, Author, EMail;
  // [Settings]
  std::string LanguageList;
  std::string ProgExe;
  uint8_t SplitPackage = 0;
  std::string DefaultDir;
  bool HasDefaultDir = false;  // the key is there (when not, the previous installation's folder counts)
  std::string NoCopyExt;
  // [StartMenue]
  StartMenuKeys StartMenu;
  // [Task]
  std::string MutexString;
  int32_t Desktop = 0;
  std::string ProgParameter;
  uint8_t StartProg = 0;
  uint8_t Reboot = 0;
  uint8_t NoUninstall = 0;
  uint8_t CreateStartMenu = 0;  // StartMenu
  std::string ScriptFile;
  // [UserTask]
  std::string BeforeSetup, BeforeParam;
  std::string WhileSetup, WhileParam;
  std::string AfterSetup, AfterParam;
  std::string Uninst1Prog, Uninst1Param;
  std::string Uninst2Prog, Uninst2Param;
  // Task1 ... TaskN, N by TaskLineCount(Number); "" where a line is missing or empty.
  std::vector<std::string> TaskLines;
};

// The user-interface language the run chose.
struct ChosenLanguage {
  std::string LanguageFile;  // relative to SetupTmpDir; "" when none was chosen
  int LanguageId = 0;        // the user's language id when the setup offers several languages
};

// What the installation is to do: the proposals of setup.ini, the previous installation record
// and the command line (ReadInstallSettings), then the choices made on them: the wizard's
// settings page, or the proposals as they stand (TakeProposals). The installation reads the
// choices from here and from nowhere else.
struct InstallPlan {
  std::string DefaultDir;   // Settings/DefaultDir, or the previous installation's folder
  std::string ProgDirLeaf;  // the product's own folder name: the last name of DefaultDir
  std::string ProposedProgDir;  // fully expanded; ProgDirSource says where it came from
  uint8_t ProgDirSource = 0;    // 0 setup.ini, 1 the previous installation, 2 the command line
  std::string StartMenuFolder;
  std::string ProgLinkName;
  int32_t CreateDesktopIcon = 0;
  uint8_t StartProg = 0;
  uint8_t NoUninstall = 0;
  uint8_t CreateStartMenu = 0;
  bool Reboot = false;
  // The choices.
  std::string InstallDir;    // the program folder, with a trailing backslash
  std::string StartMenuDir;  // full path of the start-menu folder, with a trailing backslash
  // Kept for the next run's proposals (the installation record); only the wizard keeps them,
  // with the start-menu folder as its settings page shows it.
  bool KeepChoices = false;
  std::string StartMenuShown;
};

// What the installation did: for uninstall.dat and the end of the run.
struct InstallOutcome {
  std::string DesktopLinkPath;  // the desktop shortcut that was made, or ""
  std::string StartMenuExe;     // StartMenue/Exe: the second program linked in the start menu
  std::vector<std::string> UninstallRecordList;  // what the tasks did, for the uninstaller
  bool SetupCancelled = false;
  // Why the installation did not happen (0: it did); the exit code of the run.
  int ExitCode = 0;
};

// The administrator logon of the run. The token is released only by ending the logon (the
// closing steps, or a later logon that replaces it); the process's end releases it otherwise.
struct AdminLogonState {
  void* LogonToken = nullptr;  // the token (HANDLE) the thread impersonates; null when none
  bool AdminLogon = false;     // a logon succeeded during this run; uninstall.dat records it
};

// The wizard window's title text: the product's title, and its version after one blank.
std::string WindowTitleOf(const SetupDescription& description);

// True when ProgExe names a program: its extension (after the last "."), in lower case, is "exe".
// Only a program is offered to start after the wizard and gets the desktop-icon choice.
bool ProgExeIsProgram(const std::string& prog_exe);

struct SetupSession {
  CommandLineOptions command_line;
  RunFolders folders;
  SetupDescription description;
  ChosenLanguage language;
  InstallPlan plan;
  InstallOutcome outcome;
  AdminLogonState logon;
};

// Keeps `exit_code` as the run's exit code unless an earlier failure set one already: the first
// failure is the one a deployment tool is told about.
void RecordExitCode(InstallOutcome& outcome, int exit_code);

// The process-wide session of the installer.
SetupSession& Session();

}  // namespace setup
