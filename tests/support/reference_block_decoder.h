// A second "JC" block decoder for tests, written plainly from the block format and independent
// of the installer's decoder, so that the encoder is held to the format and not to one decoder.
// Strict: a literal before the first literal-width code, an index width of 0 or above 31, a
// copy from before the output, a stream that ends early or a wrong checksum (0 means none) all
// fail.
#pragma once
#include <cstdint>
#include <vector>

namespace testing_support {

class ReferenceBitReader {
 public:
  ReferenceBitReader(const uint8_t* p, size_t size) : p_(p), words_(size / 4) {}
  bool Bit(uint32_t& b) {
    if (left_ == 0) {
      if (next_ == words_) return false;
      const uint8_t* w = p_ + 4 * next_++;
      word_ = uint32_t(w[0]) | uint32_t(w[1]) << 8 | uint32_t(w[2]) << 16 | uint32_t(w[3]) << 24;
      left_ = 32;
    }
    b = (word_ >> --left_) & 1;
    return true;
  }
  bool Bits(int n, uint32_t& v) {
    v = 0;
    for (uint32_t b; n-- > 0; v = v << 1 | b)
      if (!Bit(b)) return false;
    return true;
  }
  bool Gamma(uint32_t& v) {
    v = 1;
    for (uint32_t d, c;;) {
      if (!Bit(d) || !Bit(c) || v >= 0x80000000u) return false;
      v = 2 * v + d;
      if (!c) return true;
    }
  }

 private:
  const uint8_t* p_;
  size_t words_, next_ = 0;
  uint32_t word_ = 0;
  int left_ = 0;
};

inline uint32_t ReferenceChecksum(const std::vector<uint8_t>& d) {
  if (d.size() < 4) return 0;
  auto word = [&](size_t i) { return uint32_t(d[i]) | uint32_t(d[i + 1]) << 8 | uint32_t(d[i + 2]) << 16 | uint32_t(d[i + 3]) << 24; };
  uint32_t s = 0;
  size_t i = 0;
  auto fold = [&](uint32_t w) { s += w; s ^= ((w << 1) | (w >> 31)) + 1; };
  for (; d.size() - i >= 4; i += 4) fold(word(i));
  if (i < d.size()) fold(word(d.size() - 4));
  return s;
}

// Decodes `block` into `out`; false when the block breaks any rule of the format.
inline bool ReferenceDecode(const std::vector<uint8_t>& block, std::vector<uint8_t>& out) {
  out.clear();
  if (block.size() < 10 || block[0] != 'J' || block[1] != 'C') return false;
  auto header = [&](size_t i) { return uint32_t(block[i]) | uint32_t(block[i + 1]) << 8 | uint32_t(block[i + 2]) << 16 | uint32_t(block[i + 3]) << 24; };
  const uint32_t size = header(2), checksum = header(6);
  ReferenceBitReader in(block.data() + 10, block.size() - 10);
  uint32_t width = 0, base = 0, index_width = 8, last = 1, b, v;
  auto copy = [&](uint32_t distance, uint32_t length) {
    if (distance == 0 || distance > out.size() || out.size() + length > size) return false;
    while (length--) out.push_back(out[out.size() - distance]);
    return true;
  };
  for (;;) {
    if (!in.Bit(b)) return false;
    if (b) {  // literal
      if (width == 0 || !in.Bits(int(width), v) || out.size() == size) return false;
      out.push_back(uint8_t(v + base));
      continue;
    }
    if (!in.Bit(b)) return false;
    if (b) {  // long match or repeat
      uint32_t g, low, length;
      if (!in.Gamma(g)) return false;
      if (g == 2) {
        if (!in.Gamma(length) || !copy(last, length)) return false;
        continue;
      }
      if (!in.Bits(int(index_width), low)) return false;
      uint64_t distance = (uint64_t(g - 3) << index_width) | low;
      if (distance > 0xFFFFFFFFu || !in.Gamma(length)) return false;
      last = uint32_t(distance);
      length += last < 128 ? 4 : last < 639 ? 0 : last < 14335 ? 1 : last < 65536 ? 2 : 3;
      if (!copy(last, length)) return false;
      continue;
    }
    if (!in.Bit(b)) return false;
    if (!b) {  // short match, end, index width
      uint32_t d, n;
      if (!in.Bits(7, d) || !in.Bits(2, n)) return false;
      if (d) {
        last = d;
        if (!copy(d, n + 2)) return false;
      } else if (n == 0) {
        break;
      } else if (!in.Bits(int(n + 3), index_width) || index_width == 0 || index_width > 31) {
        return false;
      }
      continue;
    }
    if (!in.Bits(4, v)) return false;
    if (v == 1) {
      if (out.size() == size) return false;
      out.push_back(0);
    } else if (v >= 2) {
      if (!copy(v - 1, 1)) return false;
    } else {
      if (!in.Bit(b)) return false;
      if (b) {  // raw run
        do {
          for (int i = 0; i < 256; ++i) {
            if (!in.Bits(8, v) || out.size() == size) return false;
            out.push_back(uint8_t(v));
          }
          if (!in.Bit(b)) return false;
        } while (b);
      } else {  // literal width
        if (!in.Bit(b)) return false;
        width = 7 + b;
        base = 0;
        if (width == 7 && !in.Bits(8, base)) return false;
      }
    }
  }
  return out.size() == size && (checksum == 0 || ReferenceChecksum(out) == checksum);  // 0: not verified
}

}  // namespace testing_support
