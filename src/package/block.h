// Decoding of "JC" blocks, the compressed form of package directories and files. The block's
// header, kBlockSlack and the length bonus are described in format.h, shared with the encoder.
//
// Contract of UnpackBlock: it reads no byte outside block[0, block_size) and writes no byte
// outside dest[0, dest_capacity). Callers give dest_capacity = decoded size + kBlockSlack: the fast
// path copies whole 8-byte groups into that slack, so bytes past the decoded output may change. It
// returns the number of bytes decoded, or 0 when the block is damaged: wrong signature, a code
// stream that ends early (bytes after its last whole word are not code), output that would pass
// dest_capacity, a copy from before the start of the output, an index width of 0 or above 31, a
// literal before the first literal-width code, a gamma number, distance or length past 32 bits,
// or a checksum that does not match. A block with a checksum must produce exactly its decoded
// size; a block with checksum 0 is not compared with anything.
#pragma once
#include <cstdint>

#include "package/format.h"

namespace package {

uint32_t UnpackBlock(const uint8_t* block, uint32_t block_size, uint8_t* dest, uint32_t dest_capacity);

// Checksum over n bytes: 0 for fewer than 4 bytes; otherwise every 32-bit word from offset 0 in
// steps of 4, plus the word at n - 4 when 1 to 3 bytes remain, folded as s += w; s ^= rotl(w,1)+1.
uint32_t BlockChecksum(const uint8_t* data, uint32_t n);

}  // namespace package
