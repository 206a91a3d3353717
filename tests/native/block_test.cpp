// The block decoder against the documented examples, a table of hand-assembled blocks that uses
// every code, and hostile blocks that must come back as 0 without reading or writing out of bounds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "package/block.h"
#include "support/block_codes.h"

namespace {

using testing_support::BlockWriter;
using Bytes = std::vector<uint8_t>;

// The characters of s as bytes, without a terminating zero.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Decodes from a heap copy of exactly the block's bytes into a buffer of exactly `capacity`
// bytes, so that the sanitizers catch any access past either end.
uint32_t Unpack(const Bytes& block, uint32_t capacity, Bytes* out = nullptr) {
  std::unique_ptr<uint8_t[]> in(new uint8_t[block.size() + 1]);  // +1: never null for size 0
  std::copy(block.begin(), block.end(), in.get());
  // The extra byte keeps the pointer non-null when capacity is 0; the decoder is still told only
  // capacity.
  std::unique_ptr<uint8_t[]> dest(new uint8_t[capacity + 1]);
  // The decoder returns the count of bytes written, and the tests expect 0 for any block it
  // rejects.
  uint32_t got = package::UnpackBlock(in.get(), uint32_t(block.size()), dest.get(), capacity);
  // Only the decoded bytes are copied, so a rejected block leaves *out empty.
  if (out) out->assign(dest.get(), dest.get() + got);
  return got;
}

// The header gets the expected size and the reference checksum of the expected bytes, so a correct
// decode also passes the checksum comparison.
Bytes WithChecksum(const BlockWriter& w, const Bytes& expected) {
  return w.Block(uint32_t(expected.size()), testing_support::ReferenceChecksum(expected.data(), expected.size()));
}

// Bytes 0, 1, 2, ... (mod 251), so that a copy from a wrong distance shows.
Bytes Counting(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t(i % 251);
  return b;
}

// Expected output of a copy, byte by byte as the format defines it.
Bytes& AppendCopy(Bytes& out, size_t distance, size_t length) {
  // Each byte is read after the previous one is pushed, so a length above the distance re-reads
  // bytes just appended; "abc" with distance 3 and length 5 gives "abcabcab". Needs 0 < distance ≤
  // out.size().
  for (size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
  return out;
}

// a is taken by value so it can be extended and returned without touching the caller's copy.
Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Fewer than four bytes give a checksum of 0; the sizes 7, 9 and 999 check that the odd tail
// agrees with the reference.
TEST(BlockChecksum, DocumentedExamples) {
  const uint8_t* abcde = reinterpret_cast<const uint8_t*>("abcde");
  EXPECT_EQ(package::BlockChecksum(abcde, 4), 0xACA5A6A2u);
  EXPECT_EQ(package::BlockChecksum(abcde, 5), 0xD8C2CCC1u);
  EXPECT_EQ(package::BlockChecksum(abcde, 3), 0u);
  EXPECT_EQ(package::BlockChecksum(abcde, 0), 0u);
  Bytes data = Counting(1000);
  for (uint32_t n : {4u, 7u, 8u, 9u, 999u, 1000u})
    EXPECT_EQ(package::BlockChecksum(data.data(), n), testing_support::ReferenceChecksum(data.data(), n)) << n;
}

TEST(UnpackBlock, DocumentedWorkedBlock) {
  // Bytes 0–1 are 'J','C', 2–5 the size 4 little-endian, 6–9 the checksum 0xA3A3A3A2
  // little-endian, then the code words.
  Bytes block = {0x4A, 0x43, 0x04, 0, 0, 0, 0xA2, 0xA3, 0xA3, 0xA3, 0x14, 0x40, 0xD8, 0x20, 0, 0, 0, 0};
  Bytes out;
  ASSERT_EQ(Unpack(block, 4 + package::kBlockSlack, &out), 4u);
  EXPECT_EQ(out, Text("aaaa"));
  // The writer assembles the same bytes from the codes the example names.
  EXPECT_EQ(BlockWriter().LiteralWidth8().Literal('a', 8).ShortMatch(1, 3).End().Block(4, 0xA3A3A3A2), block);

  block[12] ^= 0x01;  // the literal becomes 0x60: the checksum no longer matches
  EXPECT_EQ(Unpack(block, 12), 0u);
  block[12] ^= 0x01;
  // A wrong first byte of the magic is rejected even with the checksum intact.
  block[0] = 'X';
  EXPECT_EQ(Unpack(block, 12), 0u);
  uint8_t dest[12];
  // A null source or destination gives 0 even when its size is nonzero.
  EXPECT_EQ(package::UnpackBlock(nullptr, 18, dest, sizeof dest), 0u);
  block[0] = 'J';
  EXPECT_EQ(package::UnpackBlock(block.data(), uint32_t(block.size()), nullptr, 12), 0u);
}

// A block to decode and the bytes it must produce; the test appends the end code after codes runs.
struct CodeCase {
  const char* name;
  std::function<void(BlockWriter&)> codes;  // the end code is added
  Bytes expected;
};

// A long match from distance d with gamma length 2 must copy 2 + bonus(d) bytes.
CodeCase BonusCase(const char* name, uint32_t distance, uint32_t bonus) {
  // The prefix is whole 256-byte raw runs covering the distance: 127 gives 256, 639 gives 768,
  // 65536 gives 65536.
  const size_t prefix = (distance + 255) / 256 * 256;
  Bytes expected = Counting(prefix);
  // The copy has gamma length 2, so the expected output grows by 2 plus the bonus the case name
  // states.
  AppendCopy(expected, distance, 2 + bonus);
  return {name,
          [=](BlockWriter& w) {
            // The distance is split into (d >> 8) + 3 and its low byte; for 639 that is 5 and 127.
            w.RawRun(Counting(prefix)).LongMatchCode((distance >> 8) + 3, distance & 0xFF, 8, 2);
          },
          expected};
}

std::vector<CodeCase> CodeCases() {
  Bytes abc = Text("abc");
  return {
      {"literal-width code and end code only", [](BlockWriter& w) { w.LiteralWidth8(); }, {}},
      {"end code only", [](BlockWriter&) {}, {}},
      {"8-bit literals", [](BlockWriter& w) { w.LiteralWidth8().Literal('a', 8).Literal(0xFF, 8).Literal(0, 8); },
       {'a', 0xFF, 0}},
      {"7-bit literals above base 0x80, then 8-bit again",
       [](BlockWriter& w) {
         // Each 7-bit literal is added to the base 0x80: 0 gives 0x80, 0x7F gives 0xFF, 0x41 gives
         // 0xC1; the last code switches back to plain 8-bit literals.
         w.LiteralWidth7(0x80).Literal(0, 7).Literal(0x7F, 7).Literal(0x41, 7).LiteralWidth8().Literal(0x41, 8);
       },
       {0x80, 0xFF, 0xC1, 0x41}},
      {"7-bit literal wraps past 0xFF",
       [](BlockWriter& w) { w.LiteralWidth7(0xF0).Literal(0x20, 7).Literal(0x0F, 7); }, {0x10, 0xFF}},
      {"short match of distance 1 and length 5 after one literal",
       [](BlockWriter& w) { w.LiteralWidth8().Literal('x', 8).ShortMatch(1, 5); }, Text("xxxxxx")},
      {"short matches of every length and overlapping distances",
       [](BlockWriter& w) {
         w.LiteralWidth8().Literal('a', 8).Literal('b', 8).Literal('c', 8);
         // Lengths 2 to 5; distance 2 with length 3 overlaps its own output, and distances 5 and 7
         // reach back into bytes that earlier matches produced.
         w.ShortMatch(3, 2).ShortMatch(2, 3).ShortMatch(5, 4).ShortMatch(7, 5);
       },
       [] {
         Bytes e = Text("abc");
         // AppendCopy returns its argument, so the nested calls run innermost first, in the order
         // the codes were written.
         return AppendCopy(AppendCopy(AppendCopy(AppendCopy(e, 3, 2), 2, 3), 5, 4), 7, 5);
       }()},
      {"short match of the longest distance",
       [](BlockWriter& w) { w.RawRun(Counting(256)).ShortMatch(127, 5); },
       [] { Bytes e = Counting(256); return AppendCopy(e, 127, 5); }()},
      {"single-byte zero", [](BlockWriter& w) { w.LiteralWidth8().Literal(7, 8).ZeroByte().ZeroByte(); }, {7, 0, 0}},
      {"single-byte copies from distance 1 and 14",
       [](BlockWriter& w) { w.RawRun(Counting(256)).SingleByteCopy(1).SingleByteCopy(14); },
       [] { Bytes e = Counting(256); return AppendCopy(AppendCopy(e, 1, 1), 14, 1); }()},
      {"raw run of 256 bytes", [](BlockWriter& w) { w.RawRun(Counting(256)); }, Counting(256)},
      {"raw run of 512 bytes between literals",
       [](BlockWriter& w) { w.LiteralWidth8().Literal('<', 8).RawRun(Counting(512)).Literal('>', 8); },
       Concat(Concat(Text("<"), Counting(512)), Text(">"))},
      BonusCase("long match from distance 127 gets 4 more", 127, 4),
      BonusCase("long match from distance 128 gets none", 128, 0),
      BonusCase("long match from distance 638 gets none", 638, 0),
      BonusCase("long match from distance 639 gets 1 more", 639, 1),
      BonusCase("long match from distance 14334 gets 1 more", 14334, 1),
      BonusCase("long match from distance 14335 gets 2 more", 14335, 2),
      BonusCase("long match from distance 65535 gets 2 more", 65535, 2),
      BonusCase("long match from distance 65536 gets 3 more", 65536, 3),
      {"long match longer than its distance repeats the pattern",
       [](BlockWriter& w) { w.LiteralWidth8().Literal('a', 8).Literal('b', 8).Literal('c', 8).LongMatch(3, 100, 8); },
       [] { Bytes e = Text("abc"); return AppendCopy(e, 3, 100); }()},
      {"repeat match uses distance 1 before any match",
       [](BlockWriter& w) { w.LiteralWidth8().Literal('z', 8).RepeatMatch(3); }, Text("zzzz")},
      {"repeat match after a long match, across a single-byte copy",
       [](BlockWriter& w) {
         // The repeat must reuse distance 300: neither the single-byte copy from 5 nor the zero
         // byte changes the remembered distance.
         w.RawRun(Counting(512)).LongMatch(300, 6, 8).SingleByteCopy(5).ZeroByte().RepeatMatch(4);
       },
       [] {
         Bytes e = Counting(512);
         // After the 6 copied bytes: one byte from distance 5, then the zero byte.
         AppendCopy(AppendCopy(e, 300, 6), 5, 1).push_back(0);
         return AppendCopy(e, 300, 4);
       }()},
      {"repeat match after a short match",
       [](BlockWriter& w) { w.RawRun(Counting(256)).ShortMatch(9, 2).LiteralWidth8().Literal(1, 8).RepeatMatch(7); },
       [] {
         Bytes e = Counting(256);
         // A literal-width code and a literal between the short match and the repeat leave
         // distance 9 remembered.
         AppendCopy(e, 9, 2).push_back(1);
         return AppendCopy(e, 9, 7);
       }()},
      {"index width of 4 bits",
       [](BlockWriter& w) { w.RawRun(Counting(4608)).IndexWidth(12, 1).LongMatch(4500, 9, 12).LongMatch(100, 6, 12); },
       [] { Bytes e = Counting(4608); return AppendCopy(AppendCopy(e, 4500, 9), 100, 6); }()},
      {"index width of 5 bits",
       [](BlockWriter& w) { w.RawRun(Counting(768)).IndexWidth(31, 2).LongMatch(700, 3, 31); },
       [] { Bytes e = Counting(768); return AppendCopy(e, 700, 3); }()},
      {"index width of 6 bits",
       [](BlockWriter& w) { w.RawRun(Counting(768)).IndexWidth(1, 3).LongMatch(767, 5, 1).LongMatch(2, 8, 1); },
       [] { Bytes e = Counting(768); return AppendCopy(AppendCopy(e, 767, 5), 2, 8); }()},
  };
}

TEST(UnpackBlock, DecodesEveryCode) {
  for (const CodeCase& c : CodeCases()) {
    SCOPED_TRACE(c.name);
    BlockWriter w;
    c.codes(w);
    w.End();
    const Bytes block = WithChecksum(w, c.expected);
    const uint32_t size = uint32_t(c.expected.size());
    // Decoding must succeed both with the slack room and with exactly the output size.
    for (uint32_t capacity : {size + package::kBlockSlack, size}) {
      Bytes out;
      EXPECT_EQ(Unpack(block, capacity, &out), size) << "capacity " << capacity;
      EXPECT_EQ(out, c.expected) << "capacity " << capacity;
    }
    if (size > 0) {
      // One byte less than the output must be rejected rather than truncated.
      EXPECT_EQ(Unpack(block, size - 1), 0u) << "one byte short of room";
    }
    // Bytes after the last whole word are not code.
    Bytes padded = block;
    // Three bytes, fewer than a 32-bit word, after the block.
    padded.insert(padded.end(), {0xFF, 0xFF, 0xFF});
    EXPECT_EQ(Unpack(padded, size + package::kBlockSlack), size);
  }
}

TEST(UnpackBlock, ChecksumCoversExactlyTheDecodedSize) {
  auto q = [](uint32_t length) {
    BlockWriter w;
    // One 'q' and a short match from distance 1, giving length q's.
    w.LiteralWidth8().Literal('q', 8).ShortMatch(1, length - 1).End();
    return w;
  };
  // qqq0 is what a four-byte room would hold after three q's if the rest stayed zero; its checksum
  // must still fail because only three bytes were decoded.
  const Bytes qqqq = Text("qqqq"), qqq0 = {'q', 'q', 'q', 0};
  const uint32_t sum4 = testing_support::ReferenceChecksum(qqqq.data(), 4);
  struct {
    const char* name;
    Bytes block;
    uint32_t expected;
  } cases[] = {
      {"checksum 0: neither content nor decoded size is compared", q(3).Block(99, 0), 3},
      {"matching checksum", q(4).Block(4, sum4), 4},
      {"wrong checksum", q(4).Block(4, sum4 ^ 1), 0},
      {"one byte more than the decoded size", q(5).Block(4, sum4), 0},
      {"one byte less, the rest of the room zero",
       q(3).Block(4, testing_support::ReferenceChecksum(qqq0.data(), 4)), 0},
  };
  // Sixteen bytes of room fit every case, so only the checksum and size rules decide.
  for (const auto& c : cases) EXPECT_EQ(Unpack(c.block, 16), c.expected) << c.name;
}

struct HostileCase {
  const char* name;
  std::function<void(BlockWriter&)> codes;
  // Room given to the decoder, large enough that only the damage can stop it.
  uint32_t capacity;
};

// Every case but the damage would produce output, so that a decoder that misses the damage
// returns a count above 0.
std::vector<HostileCase> HostileCases() {
  return {
      {"literal before any literal-width code", [](BlockWriter& w) { w.Literal('a', 8).End(); }, 64},
      {"literal bit before any literal-width code, then the end code", [](BlockWriter& w) { w.Bits(1, 1).End(); }, 64},
      {"short match before any output", [](BlockWriter& w) { w.ShortMatch(1, 2).End(); }, 64},
      {"short match from before the start",
       [](BlockWriter& w) { w.LiteralWidth8().Literal('a', 8).ShortMatch(2, 2).End(); }, 64},
      {"single-byte copy from before the start",
       [](BlockWriter& w) { w.LiteralWidth8().Literal('a', 8).Literal('b', 8).SingleByteCopy(3).End(); }, 64},
      {"repeat match before any output", [](BlockWriter& w) { w.RepeatMatch(2).End(); }, 64},
      {"long match from distance 0",
       [](BlockWriter& w) { w.LiteralWidth8().Literal('a', 8).LongMatchCode(3, 0, 8, 2).End(); }, 64},
      {"long match from before the start",
       [](BlockWriter& w) { w.RawRun(Counting(256)).LongMatch(257, 4, 8).End(); }, 4096},
      {"long match whose distance passes 32 bits",
       [](BlockWriter& w) { w.LiteralWidth8().Literal('a', 8).IndexWidth(31, 2).LongMatchCode(7, 1, 31, 2).End(); },
       64},
      {"long match whose gamma distance passes 32 bits",
       [](BlockWriter& w) { w.LiteralWidth8().Literal('a', 8).LongMatchCode(1ull << 33, 1, 8, 2).End(); }, 64},
      {"repeat match whose length passes 32 bits",
       [](BlockWriter& w) { w.LiteralWidth8().Literal('a', 8).RepeatMatch(1ull << 32).End(); }, 64},
      {"long match whose length wraps with its bonus",
       [](BlockWriter& w) { w.LiteralWidth8().Literal('a', 8).LongMatchCode(3, 1, 8, 0xFFFFFFFFu).End(); }, 64},
      {"long match longer than the room left",
       [](BlockWriter& w) { w.LiteralWidth8().Literal('a', 8).RepeatMatch(64).End(); }, 64},
      {"short match one byte past the room",
       [](BlockWriter& w) { w.LiteralWidth8().Literal('a', 8).ShortMatch(1, 4).End(); }, 4},
      {"literal past the room",
       [](BlockWriter& w) { w.LiteralWidth8().Literal('a', 8).Literal('b', 8).End(); }, 1},
      {"raw run past the room", [](BlockWriter& w) { w.RawRun(Counting(256)).End(); }, 255},
      {"index width 0", [](BlockWriter& w) { w.LiteralWidth8().Literal('a', 8).IndexWidth(0, 1).End(); }, 64},
      {"index width 32", [](BlockWriter& w) { w.LiteralWidth8().Literal('a', 8).IndexWidth(32, 3).End(); }, 64},
      {"index width 63", [](BlockWriter& w) { w.LiteralWidth8().Literal('a', 8).IndexWidth(63, 3).End(); }, 64},
      {"no end code", [](BlockWriter& w) { w.LiteralWidth8().Literal('a', 8).ShortMatch(1, 5).Unterminated(); }, 64},
      {"a stream of zero bytes that never ends",
       [](BlockWriter& w) {
         // Zero bytes with no end code; a megabyte of room far exceeds 5000 bytes, so running out
         // of input must stop the decoder.
         for (int i = 0; i < 5000; ++i) w.ZeroByte();
         w.Unterminated();
       },
       1u << 20},
      {"a stream of repeats that never ends",
       [](BlockWriter& w) {
         w.LiteralWidth8().Literal('a', 8);
         // 2000 repeats of 1000 bytes make 2,000,000 bytes, under the 4,194,304 bytes of room, so
         // again the missing end code must be the reason for 0.
         for (int i = 0; i < 2000; ++i) w.RepeatMatch(1000);
         w.Unterminated();
       },
       4u << 20},
  };
}

TEST(UnpackBlock, HostileBlocksGiveZero) {
  for (const HostileCase& c : HostileCases()) {
    SCOPED_TRACE(c.name);
    BlockWriter w;
    c.codes(w);
    // Size 0 and checksum 0 skip the content and size check, as the checksum test shows, so a 0
    // here comes from the damage alone.
    EXPECT_EQ(Unpack(w.Block(0, 0), c.capacity), 0u);
  }
}

TEST(UnpackBlock, EveryTruncationGivesZero) {
  BlockWriter w;
  // A block that uses every kind of code, so truncation is tried inside each of them.
  w.LiteralWidth8().Literal('a', 8).RawRun(Counting(256)).LongMatch(200, 40, 8).ShortMatch(3, 5);
  w.LiteralWidth7(0x20).Literal(0x41, 7).RepeatMatch(9).ZeroByte().SingleByteCopy(2).End();
  std::vector<uint8_t> expected;
  const Bytes unchecked = w.Block(0, 0);
  // The reference decoder gives the full output, which sets the size and checksum of the checked
  // blocks.
  ASSERT_GT(testing_support::ReferenceUnpack(unchecked.data(), unchecked.size(), 1 << 20, expected), 0u);
  // With checksum 0 nothing is compared, so every cut must be caught by the decoding itself.
  for (uint32_t checksum : {0u, testing_support::ReferenceChecksum(expected.data(), expected.size())}) {
    const Bytes block = w.Block(uint32_t(expected.size()), checksum);
    ASSERT_EQ(Unpack(block, uint32_t(expected.size()) + 8), expected.size());
    // Every prefix shorter than the block, down to zero bytes, must give 0.
    for (size_t length = 0; length < block.size(); ++length) {
      const Bytes cut(block.begin(), block.begin() + length);
      EXPECT_EQ(Unpack(cut, uint32_t(expected.size()) + 8), 0u) << "cut to " << length << " bytes";
    }
  }
}

}  // namespace
