// The administrator logon offered when an operation fails for lack of administrator rights; the
// operation is then tried once more (setup/admin_retry.h). Windows only.
#pragma once

namespace app {

// Asks for an administrator logon and impersonates the account on success. The logon window
// does not exist yet, so no logon takes place and the caller's retry meets the same conditions.
void RunAdminLogon();

}  // namespace app
