// The progress bar of the product extraction; see progress_bar_win32.h.
#include "install/progress_bar_win32.h"

#include <commctrl.h>

#include "platform/waiting_messages_win32.h"

namespace install {

void ProgressBarFeed::Start(int32_t total_size) {
  // Resetting the running total makes a repeated Start begin from zero.
  progress_total_ = 0;
  // A zero wParam makes the range run from 0 to the package's total size.
  SendMessageA(bar_, PBM_SETRANGE32, 0, total_size);
}

void ProgressBarFeed::Advance(const package::PackageEntry& entry) {
  // The sum is taken in unsigned 32-bit arithmetic, so a total past INT32_MAX wraps rather than
  // overflowing a signed int.
  progress_total_ = static_cast<int32_t>(uint32_t(progress_total_) + uint32_t(entry.size));
  SendMessageA(bar_, PBM_SETPOS, static_cast<WPARAM>(progress_total_), 0);
  // Dispatching waiting messages here keeps the window repainting during a long extraction.
  platform::DispatchWaitingMessages();
}

ProductProgress ProgressBarFeed::Hooks() {
  ProductProgress hooks;
  // The hooks point at this feed, so it must outlive the extraction that calls them.
  hooks.context = this;
  hooks.start = [](void* context, int32_t total_size) { static_cast<ProgressBarFeed*>(context)->Start(total_size); };
  hooks.advance = [](void* context, const package::PackageEntry& entry) {
    static_cast<ProgressBarFeed*>(context)->Advance(entry);
  };
  return hooks;
}

}  // namespace install
