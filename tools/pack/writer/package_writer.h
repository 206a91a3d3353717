// Writing a package: the entries' stored bytes (compressed in parallel on every core, stored
// raw where the block would not be smaller), the directory (a block when smaller) and the
// trailer. The output depends only on the entries, never on timing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "package/format.h"
#include "platform/file.h"
#include "writer/source_tree.h"

namespace pack {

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

// The directory and trailer for the given entries, as the package reader expects them; the
// directory as a block when that is smaller at `level` (> 0).
std::vector<uint8_t> DirectoryAndTrailer(const std::vector<package::PackageEntry>& entries, int32_t data_offset,
                                         int level);

}  // namespace pack
