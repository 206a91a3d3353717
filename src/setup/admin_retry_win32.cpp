// The administrator retry; see admin_retry.h.
#include "setup/admin_retry.h"

#include "platform/account.h"

namespace setup {
namespace {
AdminLogonHandler g_logon = nullptr;
}  // namespace

void SetAdminLogonHandler(AdminLogonHandler handler) { g_logon = handler; }

bool HasAdminRights() { return platform::IsAdministrator(); }

bool OfferAdminLogon() {
  if (HasAdminRights()) return false;
  if (g_logon) g_logon();
  return true;
}

}  // namespace setup
