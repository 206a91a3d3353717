// The accounts the installer acts as; see account.h. The test variant of the installer links an
// account module of the tests in place of this one.
#include "platform/account.h"

#include <windows.h>

#include "platform/handles_win32.h"

namespace platform {

bool IsAdministrator() {
  const DWORD kAdministratorAccess = STANDARD_RIGHTS_REQUIRED | SC_MANAGER_CONNECT | SC_MANAGER_CREATE_SERVICE |
                                     SC_MANAGER_ENUMERATE_SERVICE | SC_MANAGER_LOCK;
  static_assert(kAdministratorAccess == 0xF000F, "the rights only administrators hold");
  const UniqueServiceHandle manager(OpenSCManagerA(nullptr, nullptr, kAdministratorAccess));
  return manager.valid();
}

void* LogonInteractive(const std::string& user, const std::string& domain, const char* password) {
  HANDLE token = nullptr;
  if (!LogonUserA(user.c_str(), domain.c_str(), password, LOGON32_LOGON_INTERACTIVE, LOGON32_PROVIDER_DEFAULT,
                  &token))
    return nullptr;
  return token;
}

}  // namespace platform
