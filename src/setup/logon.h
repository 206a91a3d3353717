// The administrator logon offered when an operation fails for lack of administrator rights; the
// operation is then tried once more (setup/admin_retry.h). The installer and the uninstaller share
// it. Windows only.
#pragma once
#include <string>

namespace setup {

struct AdminLogonState;
struct InstallOutcome;

// The logon window's control numbers (Win32 identifiers of its child windows).
enum LogonControl {
  kLogonUserLabel = 61,
  kLogonUserField = 62,
  kLogonPasswordLabel = 63,
  kLogonPasswordField = 64,
  kLogonButton = 65,
  kLogonFrame = 66,
};

// Logs the local account `user` on (an empty domain means the local machine, ".") and makes the
// thread impersonate it. Returns the token, or null when the logon or the impersonation failed.
// `password` is only read.
void* LogonAsUser(const std::string& user, const std::string& domain, const char* password);

// Shows the logon window until a logon succeeds or the window is closed. A logon ends the one
// `logon` held before, keeps the new token there and sets AdminLogon. The password typed never
// leaves the window: it is wiped as soon as the logon call returns. The handler of the
// administrator retry (setup/admin_retry.h), registered with the logon state of the run.
void AdminLogonDialog(setup::AdminLogonState& logon);

// Ends the impersonation and closes the token, when `logon` holds one.
void EndAdminLogon(setup::AdminLogonState& logon);

// The handler of the administrator retry in the installer's unattended run (/N), registered with
// the run's outcome: no window; the step goes on as if the window had been closed, and the run
// ends with kExitAdminRightsNeeded.
void RefuseAdminLogon(setup::InstallOutcome& outcome);

}  // namespace setup
