// Counting equal bytes, eight at a time, for every match finder and parser of the encoder.
#pragma once
#include <cstdint>
#include <cstring>

namespace pack {

// Number of equal leading bytes of a and b, at most `limit`. Reads no byte past a + limit or
// b + limit. Assumes a little-endian machine, as every target of the builder is.
inline uint32_t MatchLength(const uint8_t* a, const uint8_t* b, uint32_t limit) {
  uint32_t n = 0;
  while (limit - n >= 8) {
    uint64_t x, y;
    memcpy(&x, a + n, 8);
    memcpy(&y, b + n, 8);
    if (x != y) return n + uint32_t(__builtin_ctzll(x ^ y)) / 8;
    n += 8;
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

// Reads p[0, 3) only.
inline uint32_t Hash3(const uint8_t* p, unsigned bits) {
  uint16_t low;
  memcpy(&low, p, 2);
  uint32_t v = uint32_t(low) | uint32_t(p[2]) << 16;
  return (v * 2654435761u) >> (32 - bits);
}

// log2 of a table size fitting an input of `size` bytes, between `lo` and `hi`.
inline unsigned TableBits(uint32_t size, unsigned lo, unsigned hi) {
  unsigned bits = lo;
  while (bits < hi && (1u << bits) < size) ++bits;
  return bits;
}

}  // namespace pack
