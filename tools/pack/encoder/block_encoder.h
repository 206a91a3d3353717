// The "JC" block encoder: turns one entry's bytes into a block that UnpackBlock decodes back
// to the same bytes. Levels trade time for size; the package writer picks the level.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "package/format.h"

namespace pack {

constexpr int kFastestLevel = 1;
constexpr int kSmallestLevel = 9;
constexpr int kDefaultLevel = 9;

// Largest input a block can describe: its decoded size is a signed 32-bit number.
constexpr size_t kMaxBlockInput = size_t(package::kMaxPackageBytes);

// Encodes data[0, size) as one complete block: the 10-byte header with the decoded size and
// the checksum filled in, then the code stream in whole 32-bit words. Level 1 is a fast lazy
// parse, 9 (kDefaultLevel) an optimal parse; values outside 1..9 are clamped. The block may be
// larger than the input (incompressible data); the caller decides whether to store raw.
// Returns an empty vector only when size exceeds kMaxBlockInput. Thread-safe: no shared state.
std::vector<uint8_t> EncodeBlock(const uint8_t* data, size_t size, int level);

}  // namespace pack
