// The "JC" block decoder. Every read of the code stream and every write and copy of the output
// is checked; a damaged block ends at the one failure exit and returns 0.
#include "package/block.h"

#include <cstring>

namespace package {
namespace {

uint32_t Load32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Reads the code stream as little-endian 32-bit words, most significant bit first.
class BitReader {
 public:
  BitReader(const uint8_t* words, uint32_t word_count) : words_(words), word_count_(word_count) {}

  bool Bits(uint32_t n, uint32_t& value) {
    value = 0;
    for (uint32_t i = 0; i < n; ++i) {
      if (left_ == 0) {
        if (next_ >= word_count_) return false;
        current_ = Load32(words_ + 4 * next_++);
        left_ = 32;
      }
      --left_;
      value = (value << 1) | ((current_ >> left_) & 1u);
    }
    return true;
  }

  // Gamma number: start at 1, then (data bit, continuation bit) pairs until a continuation of 0.
  bool Gamma(uint32_t& value) {
    value = 1;
    for (;;) {
      uint32_t pair;
      if (!Bits(2, pair)) return false;
      if (value > 0x7FFFFFFFu) return false;  // longer than any block can be
      value = 2 * value + (pair >> 1);
      if ((pair & 1u) == 0) return true;
    }
  }

 private:
  const uint8_t* words_;
  uint32_t word_count_;
  uint32_t next_ = 0;
  uint32_t current_ = 0;
  uint32_t left_ = 0;
};

uint32_t LengthBonus(uint32_t distance) {
  if (distance < 128) return 4;
  if (distance < 639) return 0;
  if (distance < 14335) return 1;
  if (distance < 65536) return 2;
  return 3;
}

}  // namespace

bool BlockDecodedSize(const uint8_t* block, uint32_t block_size, uint32_t& decoded_size) {
  if (!block || block_size < kBlockHeaderSize || block[0] != 'J' || block[1] != 'C') return false;
  decoded_size = Load32(block + 2);
  return true;
}

uint32_t UnpackBlock(const uint8_t* block, uint32_t block_size, uint8_t* dest, uint32_t dest_capacity) {
  uint32_t decoded_size;
  if (!dest || !BlockDecodedSize(block, block_size, decoded_size)) return 0;
  const uint32_t checksum = Load32(block + 6);
  BitReader in(block + kBlockHeaderSize, (block_size - kBlockHeaderSize) / 4);

  uint32_t out = 0;
  uint32_t literal_width = 0;  // 0: no literal-width code seen yet
  uint32_t literal_base = 0;
  uint32_t index_width = 8;
  uint32_t last_distance = 1;

  auto copy = [&](uint32_t distance, uint32_t length) {
    if (distance == 0 || distance > out || length > dest_capacity - out) return false;
    for (uint32_t i = 0; i < length; ++i, ++out) dest[out] = dest[out - distance];
    return true;
  };
  auto put = [&](uint32_t byte) {
    if (out >= dest_capacity) return false;
    dest[out++] = static_cast<uint8_t>(byte);
    return true;
  };

  for (;;) {
    uint32_t bit, v;
    if (!in.Bits(1, bit)) return 0;
    if (bit) {  // literal
      if (literal_width == 0 || !in.Bits(literal_width, v) || !put(v + literal_base)) return 0;
      continue;
    }
    if (!in.Bits(1, bit)) return 0;
    if (bit) {  // long match
      uint32_t g, length;
      if (!in.Gamma(g)) return 0;
      if (g == 2) {
        if (!in.Gamma(length) || !copy(last_distance, length)) return 0;
        continue;
      }
      uint32_t low;
      if (!in.Bits(index_width, low)) return 0;
      uint64_t distance = (uint64_t(g - 3) << index_width) | low;
      if (distance > 0xFFFFFFFFu) return 0;
      last_distance = static_cast<uint32_t>(distance);
      if (!in.Gamma(length)) return 0;
      length += LengthBonus(last_distance);
      if (!copy(last_distance, length)) return 0;
      continue;
    }
    if (!in.Bits(1, bit)) return 0;
    if (!bit) {  // short match, end code or index-width code
      uint32_t d, n;
      if (!in.Bits(7, d) || !in.Bits(2, n)) return 0;
      if (d != 0) {
        last_distance = d;
        if (!copy(d, n + 2)) return 0;
      } else if (n == 0) {
        break;
      } else {
        if (!in.Bits(n + 3, index_width) || index_width == 0 || index_width > 31) return 0;
      }
      continue;
    }
    if (!in.Bits(4, v)) return 0;  // single-byte code
    if (v == 1) {
      if (!put(0)) return 0;
    } else if (v >= 2) {
      if (!copy(v - 1, 1)) return 0;
    } else {
      if (!in.Bits(1, bit)) return 0;
      if (bit) {  // raw run of 256-byte pieces
        do {
          for (int i = 0; i < 256; ++i)
            if (!in.Bits(8, v) || !put(v)) return 0;
          if (!in.Bits(1, bit)) return 0;
        } while (bit);
      } else {  // literal-width code
        if (!in.Bits(1, bit)) return 0;
        literal_width = 7 + bit;
        literal_base = 0;
        if (literal_width == 7 && !in.Bits(8, literal_base)) return 0;
      }
    }
  }

  if (checksum != 0) {
    if (decoded_size > dest_capacity) return 0;
    if (BlockChecksum(dest, decoded_size) != checksum) return 0;
  }
  return out;
}

uint32_t BlockChecksum(const uint8_t* data, uint32_t n) {
  if (n < 4) return 0;
  uint32_t s = 0;
  auto fold = [&s](uint32_t w) {
    s += w;
    s ^= ((w << 1) | (w >> 31)) + 1u;
  };
  uint32_t i = 0;
  for (; n - i >= 4; i += 4) fold(Load32(data + i));
  if (i < n) fold(Load32(data + n - 4));
  return s;
}

}  // namespace package
