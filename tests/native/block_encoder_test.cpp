// Encoder round trips through the installer's decoder and the plain reference decoder,
// on varied data at fast, middle and best levels, and the size properties the codes exist for.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "encoder/block_codes.h"
#include "encoder/block_encoder.h"
#include "encoder/fast_parser.h"
#include "encoder/literal_width.h"
#include "package/block.h"
#include "support/block_codes.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes RandomBytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  Bytes out(n);
  for (auto& b : out) b = uint8_t(rng());
  return out;
}

// Pseudo-English: words from a small vocabulary, punctuation and line breaks.
Bytes Text(size_t n, uint32_t seed) {
  static const char* const kWords[] = {"the", "setup", "program", "installs", "files", "into", "a", "folder",
                                       "and", "writes", "registry", "values", "for", "each", "product", "user",
                                       "licence", "agreement", "Windows", "shortcut"};
  std::mt19937 rng(seed);
  std::string s;
  while (s.size() < n) {
    s += kWords[rng() % 20];
    s += rng() % 11 == 0 ? ".\r\n" : " ";
  }
  s.resize(n);
  return Bytes(s.begin(), s.end());
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// This test program itself: a real compiled binary.
Bytes OwnBinary() {
  std::ifstream in("/proc/self/exe", std::ios::binary);
  Bytes all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (all.size() > (1u << 20)) all.resize(1u << 20);
  return all;
}

struct Sample {
  std::string name;
  Bytes data;
};

std::vector<Sample> Samples() {
  Bytes random_64k = RandomBytes(65536, 1);
  Bytes far_repeat = Concat({RandomBytes(70000, 2), Text(3000, 3), RandomBytes(70000, 2)});
  Bytes high_text = Text(5000, 4);
  for (size_t i = 0; i < high_text.size(); i += 3) high_text[i] |= 0x80;  // fits a window with base 0x80 only partly
  Bytes zeros_and_near(3000, 0);
  for (size_t i = 0; i < zeros_and_near.size(); i += 7) zeros_and_near[i] = uint8_t(i % 5 + 1);
  return {
      {"empty", {}},
      {"one_byte", {0x41}},
      {"two_bytes", {0x00, 0xFF}},
      {"three_equal", {7, 7, 7}},
      {"random_255", RandomBytes(255, 5)},
      {"random_256", RandomBytes(256, 6)},
      {"random_257", RandomBytes(257, 7)},
      {"random_513", RandomBytes(513, 8)},
      {"zeros_256", Bytes(256, 0)},
      {"run_100k", Bytes(100000, 0xCC)},
      {"two_byte_pattern", Concat({Bytes(1, 1), Bytes(40000, 0)})},
      {"random_64k", random_64k},
      {"text_100k", Text(100000, 9)},
      {"high_text", high_text},
      {"far_repeat", far_repeat},
      {"zeros_and_near", zeros_and_near},
      {"text_then_random", Concat({Text(20000, 10), RandomBytes(20000, 11), Text(20000, 10)})},
      {"matches_across_random", Concat({Text(5000, 19), RandomBytes(50000, 20), Text(5000, 19)})},
      {"binary", OwnBinary()},
  };
}

Bytes Decode(const Bytes& block, size_t expected_size) {
  Bytes out(expected_size + package::kBlockSlack);
  uint32_t got = package::UnpackBlock(block.data(), uint32_t(block.size()), out.data(), uint32_t(out.size()));
  out.resize(got);
  return out;
}

// The plain reference decoder of the decoder's tests, written from the format on its own.
bool ReferenceDecodes(const Bytes& block, const Bytes& expected) {
  Bytes out;
  uint32_t got = testing_support::ReferenceUnpack(block.data(), block.size(), expected.size() + package::kBlockSlack, out);
  return got == expected.size() && out == expected;
}

class EncoderRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(EncoderRoundTrip, DecodesToTheInput) {
  const int level = GetParam();
  for (const Sample& s : Samples()) {
    Bytes block = pack::EncodeBlock(s.data.data(), s.data.size(), level);
    ASSERT_GE(block.size(), package::kBlockHeaderSize) << s.name;
    EXPECT_EQ((block.size() - package::kBlockHeaderSize) % 4, 0u) << s.name;
    uint32_t checksum = uint32_t(block[6]) | uint32_t(block[7]) << 8 | uint32_t(block[8]) << 16 | uint32_t(block[9]) << 24;
    EXPECT_EQ(checksum, package::BlockChecksum(s.data.data(), uint32_t(s.data.size()))) << s.name;
    EXPECT_EQ(Decode(block, s.data.size()), s.data) << s.name << " at level " << level;
    EXPECT_TRUE(ReferenceDecodes(block, s.data)) << s.name << " at level " << level;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, EncoderRoundTrip, ::testing::Values(1, 5, 9));

// The code writer with every index width (4- and 5-bit width fields, short and long distances)
// over one parse that holds long matches near and far.
TEST(Encoder, EveryIndexWidthDecodes) {
  Bytes data = Concat({RandomBytes(70000, 16), Text(3000, 17), RandomBytes(70000, 16), Text(3000, 17)});
  std::vector<uint8_t> costs(data.size(), 9);
  std::vector<pack::Token> tokens = pack::FastParse(data.data(), uint32_t(data.size()), costs.data(), 8, {16, true, 64});
  std::vector<pack::WidthSwitch> switches = pack::PlanLiteralWidths(data.data(), tokens, 16);
  for (uint32_t width : {1u, 4u, 8u, 15u, 16u, 24u, 31u}) {
    Bytes block(package::kBlockHeaderSize, 0);
    block[0] = 'J';
    block[1] = 'C';
    for (int i = 0; i < 4; ++i) block[2 + i] = uint8_t(data.size() >> (8 * i));
    pack::BitWriter out(block);
    pack::WriteCodes(data.data(), tokens, switches, width, out);
    EXPECT_TRUE(ReferenceDecodes(block, data)) << "index width " << width;
    EXPECT_EQ(Decode(block, data.size()), data) << "index width " << width;
  }
}

// Many small inputs of every kind the parsers treat differently (alphabets of 1 to 256 values,
// copies of earlier stretches near and far, zero runs), at every level. A few cross the optimal
// parser's chunk boundary at 32768.
TEST(Encoder, RandomShapesRoundTripAtEveryLevel) {
  std::mt19937 rng(18);
  for (int round = 0; round < 120; ++round) {
    size_t size = round % 20 == 19 ? 32700 + rng() % 200 : rng() % 1500;
    uint32_t alphabet = 1 + rng() % 256;
    Bytes data;
    while (data.size() < size) {
      uint32_t kind = rng() % 4;
      if (kind == 0 && data.size() > 8) {  // a copy of an earlier stretch
        size_t from = rng() % data.size(), length = 2 + rng() % 300;
        for (size_t i = 0; i < length && data.size() < size; ++i) data.push_back(data[from + i]);
      } else if (kind == 1) {
        data.insert(data.end(), std::min<size_t>(rng() % 40, size - data.size()), 0);
      } else {
        for (uint32_t i = rng() % 64; i > 0 && data.size() < size; --i) data.push_back(uint8_t(0x61 + rng() % alphabet));
      }
    }
    for (int level = 1; level <= 9; ++level) {
      Bytes block = pack::EncodeBlock(data.data(), data.size(), level);
      ASSERT_TRUE(ReferenceDecodes(block, data)) << "round " << round << " level " << level;
      ASSERT_EQ(Decode(block, data.size()), data) << "round " << round << " level " << level;
    }
  }
}

TEST(Encoder, BestLevelIsNoLargerThanFastestOnText) {
  Bytes text = Text(200000, 12);
  EXPECT_LE(pack::EncodeBlock(text.data(), text.size(), 9).size(), pack::EncodeBlock(text.data(), text.size(), 1).size());
}

// Incompressible data goes into raw runs (2057 bits per 256 bytes), not 9-bit literals (+12%).
TEST(Encoder, RandomDataCostsLittleMoreThanItsSize) {
  Bytes random = RandomBytes(100000, 13);
  for (int level : {1, 9}) {
    size_t size = pack::EncodeBlock(random.data(), random.size(), level).size();
    EXPECT_LT(size, random.size() + random.size() / 50) << level;
  }
}

// A block opens with a literal-width code (001 0000 0, then w): 7-bit literals with a base for
// text, 8-bit ones for bytes that fit no window of 128 values.
TEST(Encoder, ChoosesTheLiteralWidthByTheData) {
  Bytes binary = RandomBytes(4096, 14);
  struct Case {
    const char* name;
    Bytes data;
    uint32_t first_nine_bits;
  } cases[] = {{"text", Text(4096, 15), 0x040}, {"random", binary, 0x041}};
  for (const Case& c : cases) {
    for (int level : {1, 5, 9}) {
      Bytes block = pack::EncodeBlock(c.data.data(), c.data.size(), level);
      uint32_t first_word = uint32_t(block[10]) | uint32_t(block[11]) << 8 | uint32_t(block[12]) << 16 |
                            uint32_t(block[13]) << 24;
      EXPECT_EQ(first_word >> 23, c.first_nine_bits) << c.name << " at level " << level;
    }
  }
}

TEST(Encoder, LongRunsCostAFewCodes) {
  Bytes run(1 << 20, 0);
  for (int level : {1, 5, 9}) EXPECT_LT(pack::EncodeBlock(run.data(), run.size(), level).size(), 64u) << level;
}

}  // namespace

namespace {

// The index width that costs the fewest bits, by pricing every width for every distance.
uint32_t CheapestIndexWidthByEveryPrice(const std::vector<pack::Token>& tokens) {
  uint32_t best = package::kInitialIndexWidth;
  uint64_t best_bits = ~uint64_t(0);
  for (uint32_t w = 1; w <= package::kMaxIndexWidth; ++w) {
    uint64_t bits = pack::IndexWidthCodeBits(w);
    for (const pack::Token& t : tokens)
      if (t.kind == pack::TokenKind::kLongMatch) bits += pack::DistanceBits(t.distance, w);
    if (bits < best_bits || (bits == best_bits && w == package::kInitialIndexWidth)) {
      best = w;
      best_bits = bits;
    }
  }
  return best;
}

TEST(Encoder, IndexWidthIsTheCheapest) {
  std::mt19937 random(7);
  for (uint32_t spread : {1u, 2u, 8u, 13u, 20u, 30u}) {
    std::vector<pack::Token> tokens;
    for (int i = 0; i < 300; ++i) {
      // Every other distance lies just below a power of two, where the gamma number of the
      // distance's high part reaches the next power of two.
      const uint32_t power = 1u << (1 + random() % spread);
      const uint32_t distance = i % 2 ? 1 + random() % (1u << spread) : power - random() % std::min(power, 8u);
      tokens.push_back({i % 5 ? pack::TokenKind::kLongMatch : pack::TokenKind::kLiteral, 3, distance});
    }
    const uint32_t chosen = pack::BestIndexWidth(tokens);
    const uint32_t cheapest = CheapestIndexWidthByEveryPrice(tokens);
    auto cost = [&](uint32_t w) {
      uint64_t bits = pack::IndexWidthCodeBits(w);
      for (const pack::Token& t : tokens)
        if (t.kind == pack::TokenKind::kLongMatch) bits += pack::DistanceBits(t.distance, w);
      return bits;
    };
    EXPECT_EQ(cost(chosen), cost(cheapest)) << "distances below 2^" << spread;
  }
  EXPECT_EQ(pack::BestIndexWidth({}), package::kInitialIndexWidth);
}

// Bits of the distances under a plan of index widths, with its codes.
uint64_t PlannedDistanceBits(const std::vector<pack::Token>& tokens, const std::vector<pack::IndexWidthSwitch>& plan) {
  uint64_t bits = pack::IndexWidthCodeBits(plan.at(0).width);
  size_t next = 1;
  uint32_t width = plan[0].width;
  for (size_t k = 0; k < tokens.size(); ++k) {
    for (; next < plan.size() && plan[next].token_index == k; ++next) {
      if (plan[next].width != width) bits += pack::IndexWidthSwitchBits(plan[next].width);
      width = plan[next].width;
    }
    if (tokens[k].kind == pack::TokenKind::kLongMatch) bits += pack::DistanceBits(tokens[k].distance, width);
  }
  return bits;
}

// Three stretches of 100 long matches (8 bytes each) whose distances want different widths: the
// plan costs what the cheapest choice of a width per stretch costs, found by trying them all.
TEST(Encoder, IndexWidthPlanIsTheCheapestPerStretch) {
  std::mt19937 random(9);
  const uint32_t kStretch = 800;
  for (const std::vector<uint32_t>& spreads : {std::vector<uint32_t>{4, 20, 4}, {12, 12, 12}, {20, 6, 26}, {2, 3, 5}}) {
    std::vector<pack::Token> tokens;
    for (uint32_t spread : spreads)
      for (int i = 0; i < 100; ++i) tokens.push_back({pack::TokenKind::kLongMatch, 8, uint32_t(1 + random() % (1u << spread))});
    const std::vector<pack::IndexWidthSwitch> plan = pack::PlanIndexWidths(tokens, kStretch);
    uint64_t cheapest = ~uint64_t(0);
    for (uint32_t a = 1; a <= package::kMaxIndexWidth; ++a)
      for (uint32_t b = 1; b <= package::kMaxIndexWidth; ++b)
        for (uint32_t c = 1; c <= package::kMaxIndexWidth; ++c)
          cheapest = std::min(cheapest, PlannedDistanceBits(tokens, {{0, a}, {100, b}, {200, c}}));
    EXPECT_EQ(PlannedDistanceBits(tokens, plan), cheapest) << spreads[0] << " " << spreads[1] << " " << spreads[2];
    for (size_t i = 1; i < plan.size(); ++i) EXPECT_TRUE(plan[i].token_index == 100 || plan[i].token_index == 200);
  }
}

}  // namespace
