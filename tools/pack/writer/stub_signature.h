// A signed stub. Its certificate table covers the program as it was signed; with a package behind
// it the signature can no longer be valid, and a table in the middle of the file would stand in the
// way of signing the finished setup. The builder therefore copies the stub without it.
#pragma once
#include <cstdint>
#include <vector>

namespace pack {

// When `program` is a signed PE file (its security directory names a table that ends the file),
// cuts the table off, zeroes the directory entry and returns true; otherwise leaves it as it is.
bool DropSignature(std::vector<uint8_t>& program);

}  // namespace pack
