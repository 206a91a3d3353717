// The installation's progress bar (control 37) fed by the product extraction: its range is the
// package's total size and its position the bytes of the files written so far. Windows only.
#pragma once
#include <windows.h>

#include <cstdint>

#include "install/extract_product.h"

namespace install {

class ProgressBarFeed {
 public:
  explicit ProgressBarFeed(HWND bar) : bar_(bar) {}
  // The package is open: the bar's range becomes its total size, the position 0.
  void Start(int32_t total_size);
  // A file was written: the bar moves on by its size, and the window repaints.
  void Advance(const package::PackageEntry& entry);
  // Hooks for ExtractProductFiles that call the two above; the feed must outlive the extraction.
  ProductProgress Hooks();
  // Bytes of the product's files written so far: the bar's position.
  int32_t ProgressTotal() const { return progress_total_; }

 private:
  HWND bar_;
  int32_t progress_total_ = 0;
};

}  // namespace install
