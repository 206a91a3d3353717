// SetupSession: the one record of a run, zero-filled at start and alive until the process ends.
// Later parts of the installer add their fields here; every part uses these names.
#pragma once
#include <cstdint>
#include <string>

#include "package/package.h"

namespace startup {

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
  std::string InstallDir;

  // The one package open at a time (setup package at start-up, product package later).
  package::Package Package;
};

// The process-wide session.
SetupSession& Session();

}  // namespace startup
