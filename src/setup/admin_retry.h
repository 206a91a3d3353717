// Operations that fail for lack of administrator rights are tried once more after the
// administrator logon. The logon is a window of the program's entry, which registers it here at
// start-up; where none is registered (tests, the builder) no logon is offered.
#pragma once

namespace setup {

using AdminLogonHandler = void (*)();
void SetAdminLogonHandler(AdminLogonHandler handler);

// True when the process has administrator rights. After a logon the thread acts as the account
// logged on, so this holds once an administrator logged on, not after any logon.
bool HasAdminRights();

// Offers the logon when the process lacks administrator rights; true when it did, so that the
// caller tries its operation once more.
bool OfferAdminLogon();

// Runs `attempt`; when it fails and the process lacks administrator rights, offers the logon
// and tries once more. Returns the last attempt's result.
template <typename Attempt> bool WithAdminRetry(Attempt attempt) {
  if (attempt()) return true;
  return OfferAdminLogon() && attempt();
}

}  // namespace setup
