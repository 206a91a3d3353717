// Administrator rights and the administrator logon offered when an operation fails for lack
// of them. The operation is then tried once more.
#pragma once

namespace startup {

struct SetupSession;

// True when the process has administrator rights (or once a logon succeeded).
bool HasAdminRights();

// Asks for an administrator logon and impersonates the account on success. The logon window
// does not exist yet, so no logon takes place and the caller's retry meets the same conditions.
void RunAdminLogon(SetupSession& session);

// Runs `attempt`; when it fails and the process lacks administrator rights, runs the logon and
// tries once more. Returns the last attempt's result.
template <typename Attempt> bool WithAdminRetry(SetupSession& session, Attempt attempt) {
  if (attempt()) return true;
  if (HasAdminRights()) return false;
  RunAdminLogon(session);
  return attempt();
}

}  // namespace startup
