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
    if (count == 0) return;
    pending_ = (pending_ << count) | (count == 32 ? value : value & ((1u << count) - 1));
    pending_bits_ += count;
    if (pending_bits_ >= 32) {
      pending_bits_ -= 32;
      StoreWord(static_cast<uint32_t>(pending_ >> pending_bits_));
      pending_ &= (uint64_t(1) << pending_bits_) - 1;
    }
  }

  // A gamma number v >= 2: after its leading 1 bit, each bit of v followed by a continuation
  // bit that is 1 except after the last.
  void PutGamma(uint32_t v) {
    int top = 31 - __builtin_clz(v);
    for (int i = top - 1; i >= 0; --i) Put(((v >> i) & 1u) << 1 | (i != 0), 2);
  }

  // Pads the last word with zero bits.
  void Finish() {
    if (pending_bits_ > 0) StoreWord(static_cast<uint32_t>(pending_ << (32 - pending_bits_)));
    pending_ = 0;
    pending_bits_ = 0;
  }

 private:
  void StoreWord(uint32_t w) {
    uint8_t b[4] = {uint8_t(w), uint8_t(w >> 8), uint8_t(w >> 16), uint8_t(w >> 24)};
    out_.insert(out_.end(), b, b + 4);
  }

  std::vector<uint8_t>& out_;
  uint64_t pending_ = 0;
  unsigned pending_bits_ = 0;
};

}  // namespace pack
