// The encoder's small parts against plain definitions: gamma numbers as the writer packs them,
// the near-copy search, and the matches the binary-tree finder reports.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "encoder/bit_writer.h"
#include "encoder/block_codes.h"
#include "encoder/match_finder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads bits most significant first from 32-bit little-endian words.
class BitReader {
 public:
  explicit BitReader(const Bytes& bytes) : bytes_(bytes) {}
  uint32_t Bit() {
    const size_t word = at_ / 32 * 4;
    const uint32_t w = uint32_t(bytes_[word]) | uint32_t(bytes_[word + 1]) << 8 | uint32_t(bytes_[word + 2]) << 16 |
                       uint32_t(bytes_[word + 3]) << 24;
    return w >> (31 - at_++ % 32) & 1u;
  }
  // Pair by pair: a data bit, then a continuation bit.
  uint64_t Gamma() {
    uint64_t v = 1;
    for (;;) {
      v = 2 * v + Bit();
      if (!Bit()) return v;
    }
  }

 private:
  const Bytes& bytes_;
  size_t at_ = 0;
};

TEST(EncoderParts, GammaNumbersOfEveryLengthReadBack) {
  std::vector<uint32_t> values;
  for (uint32_t bits = 1; bits < 32; ++bits) {
    const uint32_t power = 1u << bits;
    for (uint32_t v : {power, power + 1, power + (power >> 1), power | (power - 1)}) values.push_back(v);
  }
  values.push_back(0x7FFFFFFFu);
  Bytes bytes;
  pack::BitWriter out(bytes);
  for (uint32_t v : values) {
    out.PutGamma(v);
    out.Put(0x5, 3);  // a neighbour, so that a gamma number that runs long shows
  }
  out.Finish();
  BitReader in(bytes);
  for (uint32_t v : values) {
    EXPECT_EQ(in.Gamma(), v);
    EXPECT_EQ(in.Bit() << 2 | in.Bit() << 1 | in.Bit(), 0x5u) << "after " << v;
  }
}

TEST(EncoderParts, NearCopyDistanceIsTheNearestEqualByte) {
  std::mt19937 rng(3);
  for (uint32_t alphabet : {2u, 5u, 16u, 40u, 256u}) {
    Bytes data(600);
    for (auto& b : data) b = uint8_t(rng() % alphabet * 3);
    for (uint32_t pos = 0; pos < data.size(); ++pos) {
      uint32_t expected = 0;
      for (uint32_t d = 1; d <= pack::kMaxNearDistance && d <= pos && !expected; ++d)
        if (data[pos - d] == data[pos]) expected = d;
      ASSERT_EQ(pack::NearCopyDistance(data.data(), pos), expected) << "alphabet " << alphabet << " at " << pos;
    }
  }
}

// Every match the finder reports is real: the bytes agree over its whole length, and no farther.
TEST(EncoderParts, FinderReportsRealMatchesAndOthersAtOtherDistances) {
  std::mt19937 rng(5);
  Bytes data;
  while (data.size() < 40000) {  // short records from a small set, with noise: many equal stretches
    const uint32_t record = rng() % 12;
    for (uint32_t i = 0; i < 3 + record; ++i) data.push_back(uint8_t(record * 7 + i));
    if (rng() % 3 == 0) data.push_back(uint8_t(rng()));
  }
  const uint32_t size = uint32_t(data.size()), nice = 64;
  pack::BinaryTreeFinder finder(data.data(), size, 32, nice);
  pack::Match matches[pack::BinaryTreeFinder::kMaxMatches], others[pack::BinaryTreeFinder::kMaxOthers];
  uint32_t total_others = 0;
  auto real_length = [&](uint32_t pos, uint32_t distance) {
    uint32_t n = 0;
    while (pos + n < size && n < nice && data[pos + n] == data[pos - distance + n]) ++n;
    return n;
  };
  for (uint32_t pos = 0; pos < size; ++pos) {
    uint32_t other_count = 99;
    const uint32_t found = finder.Find(pos, matches, others, other_count);
    ASSERT_LE(other_count, pack::BinaryTreeFinder::kMaxOthers);
    for (uint32_t m = 0; m < found; ++m) {
      ASSERT_TRUE(matches[m].distance >= 1 && matches[m].distance <= pos) << pos;
      ASSERT_EQ(real_length(pos, matches[m].distance), matches[m].length) << pos;
      if (m > 0) ASSERT_GT(matches[m].length, matches[m - 1].length) << pos;
    }
    for (uint32_t m = 0; m < other_count; ++m) {
      ASSERT_TRUE(others[m].distance >= 1 && others[m].distance <= pos) << pos;
      ASSERT_GE(others[m].length, pack::BinaryTreeFinder::kMinOtherLength) << pos;
      ASSERT_EQ(real_length(pos, others[m].distance), others[m].length) << pos;
      // Not longer than the nearer matches reached: the main list holds the longest.
      ASSERT_GT(found, 0u) << pos;
      ASSERT_LE(others[m].length, matches[found - 1].length) << pos;
    }
    total_others += other_count;
  }
  EXPECT_GT(total_others, size / 4);  // the records repeat at many distances
}

}  // namespace
