// Progress of a long run on the terminal: bytes done of the total, rate and time left, on one
// line of stderr that is rewritten in place. Shown only when stderr is a terminal.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace pack {

bool StderrIsTerminal();

class Progress {
 public:
  Progress(std::string label, int64_t total, bool enabled);
  ~Progress() { Finish(); }
  void Add(int64_t bytes) { done_ += bytes; }  // any thread
  void Show();                                  // at most a few times a second
  void Finish();                                // clears the line

 private:
  std::string label_;
  int64_t total_;
  bool enabled_;
  bool shown_ = false;
  std::atomic<int64_t> done_{0};
  std::chrono::steady_clock::time_point start_, last_;
};

}  // namespace pack
