// Administrator rights test and the logon seam; see logon.h.
#include "startup/logon.h"

#include <windows.h>

#include "startup/session.h"

namespace startup {

// Opening the service control manager with full access succeeds only for administrators.
bool HasAdminRights() {
  if (Session().AdminLogon) return true;
  SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
  if (!manager) return false;
  CloseServiceHandle(manager);
  return true;
}

void RunAdminLogon(SetupSession&) {}

}  // namespace startup
