// SetupSession: the one record of a run, zero-filled at start and alive until the process ends.
// Later parts of the installer add their fields here; every part uses these names.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "package/package.h"

namespace setup {

struct SetupSession {
  // Command line.
  bool QuietMode = false;
  std::string ProgDirOverride;
  std::string StartMenuOverride;
  int8_t UserTaskMode = 1;

  // Start-up.
  std::string SetupExePath;  // the running setup program; the setup package is read from it
  std::string SetupExeDir;   // its folder, with a trailing backslash
  std::string SetupTmpDir;   // this run's temporary folder, with a trailing backslash
  std::string SetupIniPath;  // SetupTmpDir + "setup.ini"
  uint8_t WizardPage = 1;
  bool Reboot = false;
  uint8_t ProgDirSource = 0;
  void* LogonToken = nullptr;
  bool AdminLogon = false;
  std::string WindowTitle;
  bool WizardDone = false;
  bool SetupCancelled = false;
  void* MainWindow = nullptr;  // the wizard window (HWND) while it exists; windows on top disable it
  std::string InstallDir;

  // Setup description, read at start-up (setup.ini).
  std::string LanguageList;
  std::string ProgExe;
  uint8_t SplitPackage = 0;
  std::string ProgTitle;
  std::string ProgVersion;
  std::string ProgGuid;
  std::string ProgSize;
  int32_t PrgFlag = 0;
  std::string MutexString;
  std::string BeforeSetup, BeforeParam;
  std::string WhileSetup, WhileParam;
  std::string AfterSetup, AfterParam;
  std::string Uninst1Prog, Uninst1Param;
  std::string Uninst2Prog, Uninst2Param;

  // Proposals of ReadInstallSettings: setup.ini, the previous installation record, /P and /S.
  std::string PrevInstallDir;
  std::string PrevStartMenu;
  std::string PrevDesktopIcon;
  std::string WebLink;
  std::string DefaultDir;
  std::string ProgDirLeaf;
  std::string ProposedProgDir;  // fully expanded; ProgDirSource says where it came from
  std::string NoCopyExt;
  std::string StartMenuFolder;
  std::string ProgLinkName;
  int32_t CreateDesktopIcon = 0;
  std::string ProgParameter;
  uint8_t StartProg = 0;
  uint8_t NoUninstall = 0;
  uint8_t CreateStartMenu = 0;
  std::string ScriptFile;

  // Language choice.
  std::string LanguageFile;  // relative to SetupTmpDir; "" when none was chosen
  int LanguageId = 0;        // the user's language id when the setup offers several languages

  // Installation.
  std::string StartMenuDir;     // full path of the start-menu folder, with a trailing backslash
  std::string DesktopLinkPath;  // the desktop shortcut that was made, or ""
  std::string StartMenuExe;     // StartMenue/Exe: the second program linked in the start menu
  std::vector<std::string> UninstallRecordList;  // what the tasks did, for the uninstaller
  // Why a quiet installation did not happen (0: it did); the exit code of the run.
  int InstallFailure = 0;

  // The one package open at a time (setup package at start-up, product package later).
  package::Package Package;
  // Bytes of the product's files written so far: the position of the installation progress bar.
  int32_t ProgressTotal = 0;
};

// The process-wide session.
SetupSession& Session();

}  // namespace setup
