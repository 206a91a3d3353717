// Hand assembly of "JC" blocks for the tests and the fuzzer: a bit writer with one call per code
// of the block format, and a plain bit-at-a-time reference decoder that the fast one must match.
#pragma once
#include <cstdint>
#include <vector>

namespace testing_support {

inline void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

inline uint32_t LongMatchBonus(uint32_t distance) {
  if (distance < 128) return 4;
  if (distance < 639) return 0;
  if (distance < 14335) return 1;
  if (distance < 65536) return 2;
  return 3;
}

class BlockWriter {
 public:
  // n bits of value, most significant first.
  BlockWriter& Bits(uint64_t value, int n) {
    for (int i = n - 1; i >= 0; --i) bits_.push_back((value >> i) & 1);
    return *this;
  }
  // A gamma number, value >= 2: the bits after the leading 1, each followed by a continuation bit.
  BlockWriter& Gamma(uint64_t value) {
    int top = 63;
    while (!((value >> top) & 1)) --top;
    for (int i = top - 1; i >= 0; --i) Bits((value >> i) & 1, 1).Bits(i > 0, 1);
    return *this;
  }
  BlockWriter& LiteralWidth8() { return Bits(0b001, 3).Bits(0, 4).Bits(0, 1).Bits(1, 1); }
  BlockWriter& LiteralWidth7(uint8_t base) { return Bits(0b001, 3).Bits(0, 4).Bits(0, 1).Bits(0, 1).Bits(base, 8); }
  BlockWriter& Literal(uint32_t value, int width) { return Bits(1, 1).Bits(value, width); }
  // A long match with an explicit distance; the length includes the distance's bonus.
  BlockWriter& LongMatch(uint32_t distance, uint32_t length, int index_width) {
    return LongMatchCode(uint64_t(distance >> index_width) + 3, distance & ((1u << index_width) - 1), index_width,
                         length - LongMatchBonus(distance));
  }
  BlockWriter& LongMatchCode(uint64_t g, uint32_t low, int index_width, uint64_t length_gamma) {
    return Bits(0b01, 2).Gamma(g).Bits(low, index_width).Gamma(length_gamma);
  }
  BlockWriter& RepeatMatch(uint64_t length) { return Bits(0b01, 2).Gamma(2).Gamma(length); }
  BlockWriter& ShortMatch(uint32_t distance, uint32_t length) {
    return Bits(0b000, 3).Bits(distance, 7).Bits(length - 2, 2);
  }
  BlockWriter& End() { return Bits(0b000, 3).Bits(0, 7).Bits(0, 2); }
  // n selects 4, 5 or 6 bits for the width (n = 1, 2, 3).
  BlockWriter& IndexWidth(uint32_t width, int n) { return Bits(0b000, 3).Bits(0, 7).Bits(n, 2).Bits(width, n + 3); }
  BlockWriter& ZeroByte() { return Bits(0b001, 3).Bits(1, 4); }
  BlockWriter& SingleByteCopy(uint32_t distance) { return Bits(0b001, 3).Bits(distance + 1, 4); }
  // Raw bytes, a whole number of 256-byte pieces.
  BlockWriter& RawRun(const std::vector<uint8_t>& bytes) {
    Bits(0b001, 3).Bits(0, 4).Bits(1, 1);
    for (size_t i = 0; i < bytes.size(); ++i) {
      Bits(bytes[i], 8);
      if (i % 256 == 255) Bits(i + 1 < bytes.size(), 1);
    }
    return *this;
  }

  // Fills the last word with 1 bits, at least one: the zero bits of plain padding could read as
  // an end code, these make the stream end inside a literal.
  BlockWriter& Unterminated() {
    do bits_.push_back(1);
    while (bits_.size() % 32 != 0);
    return *this;
  }

  size_t bit_count() const { return bits_.size(); }

  // The code stream as whole little-endian words, the last one padded with zero bits.
  std::vector<uint8_t> Words() const {
    std::vector<uint8_t> out;
    for (size_t at = 0; at < bits_.size(); at += 32) {
      uint32_t word = 0;
      for (size_t i = 0; i < 32; ++i) word = word << 1 | (at + i < bits_.size() ? bits_[at + i] : 0);
      PutLe32(out, word);
    }
    return out;
  }

  std::vector<uint8_t> Block(uint32_t decoded_size, uint32_t checksum) const {
    std::vector<uint8_t> block = {'J', 'C'};
    PutLe32(block, decoded_size);
    PutLe32(block, checksum);
    std::vector<uint8_t> words = Words();
    block.insert(block.end(), words.begin(), words.end());
    return block;
  }

 private:
  std::vector<bool> bits_;
};

// The reference decoder: one bit at a time, every rule written out in the order of the format
// description. Returns what UnpackBlock must return; `out` holds the bytes produced.
inline uint32_t ReferenceChecksum(const uint8_t* data, size_t n) {
  if (n < 4) return 0;
  uint32_t s = 0;
  for (size_t at = 0; at < n; at += 4) {
    const uint8_t* p = data + (n - at < 4 ? n - 4 : at);
    uint32_t w = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    s += w;
    s ^= ((w << 1) | (w >> 31)) + 1;
  }
  return s;
}

inline uint32_t ReferenceUnpack(const uint8_t* block, size_t block_size, size_t capacity, std::vector<uint8_t>& out) {
  out.clear();
  if (block_size < 10 || block[0] != 'J' || block[1] != 'C') return 0;
  auto le32 = [&](size_t at) {
    return uint32_t(block[at]) | uint32_t(block[at + 1]) << 8 | uint32_t(block[at + 2]) << 16 |
           uint32_t(block[at + 3]) << 24;
  };
  const uint32_t decoded_size = le32(2), checksum = le32(6);
  const size_t stream_bits = (block_size - 10) / 4 * 32;
  size_t at = 0;
  bool ok = true;
  auto bit = [&]() -> uint32_t {
    if (at >= stream_bits) {
      ok = false;
      return 0;
    }
    uint32_t word = le32(10 + at / 32 * 4);
    return (word >> (31 - at++ % 32)) & 1;
  };
  auto bits = [&](uint32_t n) {
    uint32_t v = 0;
    for (uint32_t i = 0; i < n; ++i) v = v << 1 | bit();
    return v;
  };
  auto gamma = [&]() {
    uint64_t v = 1;
    do {
      v = 2 * v + bit();
      if (v > 0xFFFFFFFFu) ok = false;
    } while (ok && bit());
    return v;
  };
  auto copy = [&](uint64_t distance, uint64_t length) {
    if (distance == 0 || distance > out.size() || length > capacity - out.size()) return false;
    for (uint64_t i = 0; i < length; ++i) {
      uint8_t byte = out[out.size() - distance];
      out.push_back(byte);
    }
    return true;
  };
  auto put = [&](uint32_t byte) {
    if (out.size() >= capacity) return false;
    out.push_back(uint8_t(byte));
    return true;
  };

  uint32_t literal_width = 0, literal_base = 0, index_width = 8;
  uint64_t last_distance = 1;
  for (;;) {
    if (bit()) {
      if (!ok || literal_width == 0) return 0;
      uint32_t v = bits(literal_width);
      if (!ok || !put(v + literal_base)) return 0;
    } else if (bit()) {
      uint64_t g = gamma();
      if (!ok) return 0;
      if (g == 2) {
        uint64_t length = gamma();
        if (!ok || !copy(last_distance, length)) return 0;
      } else {
        uint32_t low = bits(index_width);
        last_distance = ((g - 3) << index_width) | low;
        uint64_t length = gamma();
        if (!ok || last_distance > 0xFFFFFFFFu) return 0;
        if (!copy(last_distance, length + LongMatchBonus(uint32_t(last_distance)))) return 0;
      }
    } else if (!bit()) {
      uint32_t d = bits(7), n = bits(2);
      if (!ok) return 0;
      if (d != 0) {
        last_distance = d;
        if (!copy(d, n + 2)) return 0;
      } else if (n == 0) {
        break;
      } else {
        index_width = bits(n + 3);
        if (!ok || index_width == 0 || index_width > 31) return 0;
      }
    } else {
      uint32_t v = bits(4);
      if (!ok) return 0;
      if (v == 1) {
        if (!put(0)) return 0;
      } else if (v >= 2) {
        if (!copy(v - 1, 1)) return 0;
      } else if (bit()) {
        do {
          for (int i = 0; i < 256; ++i)
            if (!put(bits(8)) || !ok) return 0;
        } while (bit());
        if (!ok) return 0;
      } else {
        literal_width = 7 + bit();
        literal_base = literal_width == 7 ? bits(8) : 0;
        if (!ok) return 0;
      }
    }
    if (!ok) return 0;
  }
  if (checksum != 0 && (out.size() != decoded_size || ReferenceChecksum(out.data(), decoded_size) != checksum)) return 0;
  return uint32_t(out.size());
}

// The room the fuzzer and the corpus replay give a block: its decoded size, at most 1 MiB, plus
// the slack callers provide.
inline uint32_t FuzzRoom(const uint8_t* block, size_t block_size) {
  if (block_size < 6) return 8;
  const uint32_t decoded_size =
      uint32_t(block[2]) | uint32_t(block[3]) << 8 | uint32_t(block[4]) << 16 | uint32_t(block[5]) << 24;
  return (decoded_size < (1u << 20) ? decoded_size : (1u << 20)) + 8;
}

}  // namespace testing_support
