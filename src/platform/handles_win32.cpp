// The one out-of-line piece of the Windows handle owners: the close that keeps the thread's last
// error, shared by every kind of handle; see handles_win32.h.
#include "platform/handles_win32.h"

namespace platform {

void CloseKeepingLastError(void(WINAPI* close)(void*), void* handle) {
  LastErrorKept kept;
  close(handle);
}

}  // namespace platform
