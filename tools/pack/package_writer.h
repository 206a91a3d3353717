// Writing a package: the entries' stored bytes (compressed in parallel on every core, stored
// raw where the block would not be smaller), the directory (a block when smaller) and the
// trailer. The output depends only on the entries, never on timing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"
#include "source_tree.h"

namespace pack {

// Sizes are signed 32-bit numbers in the package: files and whole packages stay below 2 GiB.
constexpr int64_t kMaxPackageBytes = 0x7FFFFFFF;

struct WriteOptions {
  int level = 9;          // 0 stores every entry raw; 1..9 as EncodeBlock
  unsigned threads = 0;   // 0: one per core
  bool progress = false;  // show progress on the terminal (stderr)
};

// Appends a package holding `entries` (sorted by name) to `out`, which holds `prefix_size`
// bytes already (the data offset). Every block is decoded again and compared with its input
// before it is written. False with `error` naming the file and the reason.
bool WritePackage(platform::OutputFile& out, int64_t prefix_size, const std::vector<SourceEntry>& entries,
                  const WriteOptions& options, std::string& error);

// The directory and trailer for the given records, as the package reader expects them; the
// directory as a block when that is smaller at `level` (> 0).
struct DirectoryRecord {
  std::string name;
  int32_t kind;
  int32_t size;
  int32_t stored_size;
  int32_t data_offset;
  platform::FileTime created;
  platform::FileTime written;
};
std::vector<uint8_t> DirectoryAndTrailer(const std::vector<DirectoryRecord>& records, int32_t data_offset, int level);

}  // namespace pack
