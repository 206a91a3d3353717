// The waiting messages during long work; see waiting_messages_win32.h.
#include "platform/waiting_messages_win32.h"

#include <windows.h>

namespace platform {
namespace {

// Covers keyboard messages, client-area mouse messages and the non-client mouse range from move to
// middle-button double click, so clicks on title bars and borders are dropped too.
bool IsUserInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

}  // namespace

void DispatchWaitingMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Posting the quit again with the same exit code lets the outer message loop see it;
      // returning leaves any later messages queued.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (IsUserInput(msg.message)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace platform
