// The progress line: rewritten with a carriage return, cleared at the end.
#include "writer/progress.h"

#include <cstdio>
#ifdef _WIN32
#include <io.h>
// The platform's isatty under one name.
#define KORRIVANT_ISATTY _isatty
#else
#include <unistd.h>
#define KORRIVANT_ISATTY isatty
#endif

namespace pack {

// Descriptor 2 is stderr.
bool StderrIsTerminal() { return KORRIVANT_ISATTY(2) != 0; }

Progress::Progress(std::string label, int64_t total, bool enabled)
    : label_(std::move(label)), total_(total), enabled_(enabled), start_(std::chrono::steady_clock::now()),
      last_(start_) {}

void Progress::Show() {
  if (!enabled_) return;
  auto now = std::chrono::steady_clock::now();
  // Calls closer than 250 ms apart to the last shown line do nothing, so callers may call Show as
  // often as they like.
  if (now - last_ < std::chrono::milliseconds(250)) return;
  last_ = now;
  double seconds = std::chrono::duration<double>(now - start_).count();
  double done = double(done_.load()), rate = seconds > 0 ? done / seconds : 0;
  char left[32] = "";
  // The time left appears only once a rate is known and bytes remain; for example, 50 MB left at
  // 10 MB/s gives ", 0:05 left".
  if (rate > 0 && total_ > done) {
    long s = long((total_ - done) / rate);
    snprintf(left, sizeof left, ", %ld:%02ld left", s / 60, s % 60);
  }
  // The trailing spaces cover what a longer previous line left behind.
  fprintf(stderr, "\r%s: %.1f of %.1f MB, %.1f MB/s%s   ", label_.c_str(), done / 1e6, total_ / 1e6, rate / 1e6, left);
  fflush(stderr);
  shown_ = true;
}

void Progress::Finish() {
  if (!shown_) return;
  // 79 spaces blank the line; the carriage return before and after leaves the cursor at its start.
  fprintf(stderr, "\r%*s\r", 79, "");
  fflush(stderr);
  shown_ = false;
}

}  // namespace pack
