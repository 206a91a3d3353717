// The accounts the installer acts as: whether the process (or the account its thread
// impersonates) has administrator rights, and the logon of a local account. Windows only.
#pragma once
#include <string>

namespace platform {

// True when the service control manager of the local machine opens with the rights only
// administrators hold (0xF000F: STANDARD_RIGHTS_REQUIRED with SC_MANAGER_CONNECT, _CREATE_SERVICE,
// _ENUMERATE_SERVICE and _LOCK); the handle is closed at once. Under an impersonation the
// impersonated account's rights count.
bool IsAdministrator();

// Logs `user` of `domain` on interactively with the system's default provider. Returns the
// account's token (a HANDLE the caller closes), or null when the logon failed. `password` is only
// read; wiping it is the caller's part.
void* LogonInteractive(const std::string& user, const std::string& domain, const char* password);

}  // namespace platform
