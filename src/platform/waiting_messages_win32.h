// Keeping the windows alive during long work on the installer's one thread: the messages that
// wait are dispatched, except the user's clicks and keys, which are dropped. Windows only.
#pragma once

namespace platform {

// Dispatches every waiting message without waiting for new ones; mouse and keyboard input is
// dropped, so that nothing the user does meanwhile can re-enter the work. A request to end the
// process is put back for the outer loop.
void DispatchWaitingMessages();

}  // namespace platform
