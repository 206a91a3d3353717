// The progress bar of the product extraction; see progress_bar_win32.h.
#include "install/progress_bar_win32.h"

#include <commctrl.h>

namespace install {
namespace {

bool IsUserInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

// Lets the windows repaint while files are written; clicks and keys made meanwhile are dropped,
// so nothing the user does can re-enter the installation.
void DispatchWaitingMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (IsUserInput(msg.message)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace

ProductProgress ProgressBarFeed::Hooks() {
  ProductProgress hooks;
  hooks.context = this;
  hooks.start = [](void* context, int32_t total_size) {
    ProgressBarFeed& feed = *static_cast<ProgressBarFeed*>(context);
    feed.progress_total_ = 0;
    SendMessageA(feed.bar_, PBM_SETRANGE32, 0, total_size);
  };
  hooks.advance = [](void* context, const package::PackageEntry& entry) {
    ProgressBarFeed& feed = *static_cast<ProgressBarFeed*>(context);
    feed.progress_total_ = static_cast<int32_t>(uint32_t(feed.progress_total_) + uint32_t(entry.size));
    SendMessageA(feed.bar_, PBM_SETPOS, static_cast<WPARAM>(feed.progress_total_), 0);
    DispatchWaitingMessages();
  };
  return hooks;
}

}  // namespace install
