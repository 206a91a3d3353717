// The fast block decoder against the plain reference decoder: on random valid code streams, on
// damaged copies of them, and on every block of the fuzzing corpus.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "package/block.h"
#include "support/block_codes.h"

namespace {

using testing_support::BlockWriter;
using Bytes = std::vector<uint8_t>;

// Seeded, so each seed reproduces the same block and damage.
class Random {
 public:
  explicit Random(uint32_t seed) : rng_(seed) {}
  // Uniform in 0 to n - 1; n must be at least 1.
  uint64_t Below(uint64_t n) { return std::uniform_int_distribution<uint64_t>(0, n - 1)(rng_); }
  // 1 .. max, every bit length about equally likely, as match lengths and distances in real data.
  uint64_t Skewed(uint64_t max) {
    // The bit length of max is 64 - clz, so max must be at least 1. For max = 100, which has 7
    // bits, bits = 7 picks 64 to 127, clipped to 100, while bits = 1 gives 1.
    const uint64_t bits = 1 + Below(64 - __builtin_clzll(max));
    return std::min(max, (uint64_t(1) << (bits - 1)) + Below(uint64_t(1) << (bits - 1)));
  }

 private:
  std::mt19937_64 rng_;
};

// A random valid code stream of at least `target` output bytes that uses every code. Returns the
// block with checksum 0; `size` receives the number of bytes it decodes to.
Bytes RandomBlock(Random& r, uint64_t target, uint64_t& size) {
  BlockWriter w;
  // These track the writer's current widths, so later literals and long matches are written with
  // matching widths.
  uint64_t out = 0, index_width = 8, literal_width = 8;
  // Starting with one literal gives matches at least one byte behind them.
  w.LiteralWidth8().Literal(uint32_t(r.Below(256)), 8);
  out = 1;
  while (out < target) {
    // Out of 100: 40 literals, 15 short, 15 long, 8 repeat, 7 single-byte copy, 5 zero byte, 3
    // literal width, 4 index width and 3 raw runs.
    const uint64_t kind = r.Below(100);
    if (kind < 40) {
      w.Literal(uint32_t(r.Below(uint64_t(1) << literal_width)), int(literal_width));
      out += 1;
    } else if (kind < 55) {
      const uint64_t length = 2 + r.Below(4);
      // The distance never reaches past the bytes already produced; the length is 2 to 5.
      w.ShortMatch(uint32_t(r.Skewed(std::min<uint64_t>(127, out))), uint32_t(length));
      out += length;
    } else if (kind < 70) {
      const uint64_t distance = r.Skewed(out);
      // One long match in 50 may reach 100000 bytes. The distance splits into a high part plus 3
      // and a low part of index_width bits. For distance 300 at width 8, that gives 4 and 44.
      const uint64_t length = 1 + r.Skewed(r.Below(50) == 0 ? 100000 : 64);
      w.LongMatchCode((distance >> index_width) + 3, uint32_t(distance & ((uint64_t(1) << index_width) - 1)),
                      int(index_width), length);
      out += length + testing_support::LongMatchBonus(uint32_t(distance));
    } else if (kind < 78) {
      const uint64_t length = 1 + r.Skewed(64);
      w.RepeatMatch(length);
      out += length;
    } else if (kind < 85) {
      w.SingleByteCopy(uint32_t(r.Skewed(std::min<uint64_t>(14, out))));
      out += 1;
    } else if (kind < 90) {
      w.ZeroByte();
      out += 1;
    } else if (kind < 93) {
      literal_width = 7 + r.Below(2);
      if (literal_width == 8)
        w.LiteralWidth8();
      else
        w.LiteralWidth7(uint8_t(r.Below(256)));
    } else if (kind < 97) {
      const int n = int(1 + r.Below(3));
      // With n = 1 the width is 1 to 15; with n = 2 or 3 it is 1 to 31.
      index_width = 1 + r.Below(std::min<uint64_t>(31, (uint64_t(1) << (n + 3)) - 1));
      w.IndexWidth(uint32_t(index_width), n);
    } else {
      // 256 or 512 random bytes copied as they are.
      Bytes raw(256 * (1 + r.Below(2)));
      for (uint8_t& b : raw) b = uint8_t(r.Below(256));
      w.RawRun(raw);
      out += raw.size();
    }
  }
  w.End();
  size = out;
  // The loop stops at the first out that reaches target, so size can exceed target.
  return w.Block(uint32_t(out), 0);
}

// The checksum is stored little-endian in bytes 6 to 9.
void SetChecksum(Bytes& block, uint32_t checksum) {
  for (int i = 0; i < 4; ++i) block[6 + i] = uint8_t(checksum >> (8 * i));
}

// Both decoders on the same block and room: the same result and, on success, the same bytes.
void ExpectSameAsReference(const Bytes& block, uint32_t capacity, const std::string& what) {
  Bytes expected;
  const uint32_t want = testing_support::ReferenceUnpack(block.data(), block.size(), capacity, expected);
  // The decoder gets its own copy, and dest is sized exactly to capacity.
  std::vector<uint8_t> in(block), dest(capacity);
  const uint32_t got = package::UnpackBlock(in.data(), uint32_t(in.size()), dest.data(), capacity);
  ASSERT_EQ(got, want) << what;
  // A result of 0 compares no bytes.
  if (want != 0) {
    ASSERT_TRUE(std::equal(expected.begin(), expected.end(), dest.begin())) << what;
  }
}

TEST(UnpackBlockDifferential, RandomValidStreams) {
  // seed % 7 picks a target, plus up to 63 bytes. Odd seeds get the real checksum and even seeds
  // keep 0. Each block is tried with slack, at its exact size and one byte short.
  const uint64_t targets[] = {1, 13, 100, 1000, 5000, 70000, 300000};
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    Random r(seed);
    uint64_t size;
    Bytes block = RandomBlock(r, targets[seed % 7] + r.Below(64), size);
    Bytes decoded;
    ASSERT_EQ(testing_support::ReferenceUnpack(block.data(), block.size(), size, decoded), size) << seed;
    if (seed % 2) SetChecksum(block, testing_support::ReferenceChecksum(decoded.data(), decoded.size()));
    const std::string what = "seed " + std::to_string(seed);
    for (uint64_t capacity : {size + package::kBlockSlack, size, size - 1})
      ExpectSameAsReference(block, uint32_t(capacity), what + ", capacity " + std::to_string(capacity));
  }
}

// seed % 4 picks the damage. Cases 0 and 2 fall on even seeds, which keep checksum 0; cases 1 and
// 3 fall on odd seeds, which carry the real checksum. Seed 5, for example, is cut short.
TEST(UnpackBlockDifferential, DamagedStreams) {
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    Random r(seed);
    uint64_t size;
    Bytes block = RandomBlock(r, 1 + r.Skewed(20000), size);
    if (seed % 2) {
      Bytes decoded;
      testing_support::ReferenceUnpack(block.data(), block.size(), size, decoded);
      SetChecksum(block, testing_support::ReferenceChecksum(decoded.data(), decoded.size()));
    }
    switch (seed % 4) {
      case 0:  // a few flipped bits anywhere after the signature
        for (uint64_t i = 0, n = 1 + r.Below(3); i < n; ++i) block[2 + r.Below(block.size() - 2)] ^= 1 << r.Below(8);
        break;
      case 1:  // cut short
        block.resize(r.Below(block.size()));
        break;
      case 2:  // a run of random bytes
        for (uint64_t at = 10 + r.Below(block.size() - 10), n = 1 + r.Below(16); n-- && at < block.size(); ++at)
          block[at] = uint8_t(r.Below(256));
        break;
      default:  // a random decoded size in the header
        block[2 + r.Below(4)] = uint8_t(r.Below(256));
        break;
    }
    // The room is the intact size plus slack, whatever the damage.
    ExpectSameAsReference(block, uint32_t(size + package::kBlockSlack), "seed " + std::to_string(seed));
  }
}

std::vector<std::string> CorpusFiles() {
  const std::string folder = std::string(KORRIVANT_TESTS_SOURCE) + "/fuzz/corpus/block/";
  std::vector<std::string> files;
  // Names starting with a dot are skipped, and the list is sorted, so replays run in a fixed
  // order.
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir))
      if (e->d_name[0] != '.') files.push_back(folder + e->d_name);
    closedir(dir);
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(UnpackBlockDifferential, FuzzCorpusReplays) {
  const std::vector<std::string> files = CorpusFiles();
  // An empty corpus fails instead of passing with nothing checked.
  ASSERT_FALSE(files.empty()) << "no corpus under " << KORRIVANT_TESTS_SOURCE;
  for (const std::string& path : files) {
    std::ifstream file(path, std::ios::binary);
    const Bytes block((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The same room as the block fuzz target, so kept inputs replay as they were fuzzed.
    ExpectSameAsReference(block, testing_support::FuzzRoom(block.data(), block.size()), path);
  }
}

}  // namespace
