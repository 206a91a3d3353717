// The progress bar of the product extraction; see progress_bar_win32.h.
#include "install/progress_bar_win32.h"

#include <commctrl.h>

#include "platform/waiting_messages_win32.h"

namespace install {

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
    platform::DispatchWaitingMessages();
  };
  return hooks;
}

}  // namespace install
