// The administrator retry; see admin_retry.h.
#include "setup/admin_retry.h"

#include "platform/account.h"

namespace setup {
namespace {
// Handler and context are kept as a pair; each registration replaces both.
AdminLogonHandler g_logon = nullptr;
void* g_logon_context = nullptr;
}  // namespace

void SetAdminLogonHandler(AdminLogonHandler handler, void* context) {
  g_logon = handler;
  g_logon_context = context;
}

bool HasAdminRights() { return platform::IsAdministrator(); }

bool OfferAdminLogon() {
  if (HasAdminRights()) return false;
  // True whenever rights are lacking, with or without a handler, so WithAdminRetry then always
  // makes its second attempt.
  if (g_logon) g_logon(g_logon_context);
  return true;
}

}  // namespace setup
