// Writes the code stream of a block: bits most significant first, packed into 32-bit words
// that are stored little-endian, the last word padded with zero bits.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pack {

class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}

  // Appends the low `count` bits of `value` (count <= 32), most significant first.
  void Put(uint32_t value, unsigned count) {
    pending_ = (pending_ << count) | (value & ((uint64_t(1) << count) - 1));
    pending_bits_ += count;
    if (pending_bits_ >= 32) {
      pending_bits_ -= 32;
      StoreWord(static_cast<uint32_t>(pending_ >> pending_bits_));
      pending_ &= (uint64_t(1) << pending_bits_) - 1;
    }
  }

  // A gamma number v >= 2: after its leading 1 bit, each bit of v followed by a continuation
  // bit that is 1 except after the last. Up to 16 pairs go out in one piece.
  void PutGamma(uint32_t v) {
    const unsigned pairs = 31u - unsigned(__builtin_clz(v));
    if (pairs > 16) {  // the high pairs first, each continued
      const unsigned low = 16;
      Put(GammaPairs(v >> low, pairs - low) | 1u, 2 * (pairs - low));
      Put(GammaPairs(v, low), 2 * low);
      return;
    }
    Put(GammaPairs(v, pairs), 2 * pairs);
  }

  // Pads the last word with zero bits.
  void Finish() {
    if (pending_bits_ > 0) StoreWord(static_cast<uint32_t>(pending_ << (32 - pending_bits_)));
    pending_ = 0;
    pending_bits_ = 0;
  }

 private:
  // The low `pairs` (1..16) bits of v as data bits, each followed by a continuation bit that is
  // 1 except after the last.
  static uint32_t GammaPairs(uint32_t v, unsigned pairs) {
    uint32_t x = v & ((2u << (pairs - 1)) - 1);  // spread bit j to bit 2j
    x = (x | x << 8) & 0x00FF00FFu;
    x = (x | x << 4) & 0x0F0F0F0Fu;
    x = (x | x << 2) & 0x33333333u;
    x = (x | x << 1) & 0x55555555u;
    const uint32_t continued = 0x55555555u & ((pairs == 16 ? 0u : 1u << 2 * pairs) - 1) & ~1u;
    return x << 1 | continued;
  }

  void StoreWord(uint32_t w) {
    uint8_t b[4] = {uint8_t(w), uint8_t(w >> 8), uint8_t(w >> 16), uint8_t(w >> 24)};
    out_.insert(out_.end(), b, b + 4);
  }

  std::vector<uint8_t>& out_;
  uint64_t pending_ = 0;
  unsigned pending_bits_ = 0;
};

}  // namespace pack
