// Operations that fail for lack of administrator rights are tried once more after the
// administrator logon. The logon is a window of the program's entry, which registers it here at
// start-up with the state it works on; where none is registered (tests, the builder) no logon is
// offered.
#pragma once

namespace setup {

// The handler is called with the context it was registered with: the state its logon works on,
// which the program's entry owns (the installer's session, the uninstaller's own run).
using AdminLogonHandler = void (*)(void* context);
void SetAdminLogonHandler(AdminLogonHandler handler, void* context);

// The same with the handler's own parameter type: `SetAdminLogonHandler<AdminLogonDialog>(logon)`
// calls AdminLogonDialog(logon) on every offer, so a handler cannot get a context of another type.
template <auto Handler, class Context>
void SetAdminLogonHandler(Context& context) {
  SetAdminLogonHandler([](void* registered) { Handler(*static_cast<Context*>(registered)); }, &context);
}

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
