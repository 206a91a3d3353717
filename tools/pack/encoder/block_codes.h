// The codes of the block format as the encoder sees them: the token each parser produces, the
// exact bit cost of every code, and the writer that turns a token list into the code stream.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "encoder/bit_writer.h"
#include "package/format.h"

namespace pack {

enum class TokenKind : uint8_t {
  kLiteral,      // `length` bytes, each a 7- or 8-bit literal
  kZeroByte,     // the byte 0
  kNearCopy,     // one byte from distance 1..14; the last distance stays
  kShortMatch,   // 2..5 bytes from distance 1..127; sets the last distance
  kLongMatch,    // explicit distance, length >= MinLongLength(distance); sets the last distance
  kRepeatMatch,  // length >= 2 at the last distance
  kRawRun,       // a multiple of 256 bytes stored as they are
};

struct Token {
  TokenKind kind;
  uint32_t length;
  uint32_t distance;  // 0 for literals, zero bytes and raw runs
};

// The code stream's own numbers, from the format's description.
using package::kInitialIndexWidth;
using package::kInitialLastDistance;
using package::kMaxIndexWidth;
using package::kRawRunPiece;
constexpr uint32_t kMaxShortDistance = 127;
constexpr uint32_t kMaxNearDistance = 14;

inline uint32_t GammaBits(uint32_t v) { return 2u * (31u - uint32_t(__builtin_clz(v))); }

// The shortest long match at `distance`: the smallest gamma number (2) plus the length bonus.
inline uint32_t MinLongLength(uint32_t distance) { return 2 + package::LengthBonus(distance); }

inline uint32_t DistanceBits(uint32_t distance, uint32_t index_width) {
  return GammaBits((distance >> index_width) + 3) + index_width;
}
inline uint32_t LongMatchBits(uint32_t distance, uint32_t length, uint32_t index_width) {
  return 2 + DistanceBits(distance, index_width) + GammaBits(length - package::LengthBonus(distance));
}
inline uint32_t RepeatMatchBits(uint32_t length) { return 4 + GammaBits(length); }
constexpr uint32_t kShortMatchBits = 12;
constexpr uint32_t kOneByteCodeBits = 7;  // zero byte and near copy
constexpr uint32_t kRawRunStartBits = 8 + 8 * kRawRunPiece + 1;
constexpr uint32_t kRawPieceMoreBits = 8 * kRawRunPiece + 1;
inline uint32_t LiteralWidthCodeBits(uint32_t width) { return width == 7 ? 17 : 9; }
inline uint32_t IndexWidthSwitchBits(uint32_t width) { return width < 16 ? 16 : 17; }
inline uint32_t IndexWidthCodeBits(uint32_t width) {  // at the start of a block
  return width == kInitialIndexWidth ? 0 : IndexWidthSwitchBits(width);
}

// Cost of one match of `length` at explicit `distance`, whichever code fits (short or long);
// kNoCode when no code can express it.
constexpr uint32_t kNoCode = 0xFFFFFFFFu;
inline uint32_t ExplicitMatchBits(uint32_t distance, uint32_t length, uint32_t index_width) {
  if (distance <= kMaxShortDistance && length <= 5) return length >= 2 ? kShortMatchBits : kNoCode;
  if (length < MinLongLength(distance)) return kNoCode;
  return LongMatchBits(distance, length, index_width);
}

// High bit of every byte of x that is zero, no other bit (exact, no borrow between bytes).
inline uint64_t ZeroBytes(uint64_t x) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The distance of a near copy of data[pos], or 0 when none of the 14 bytes before it is equal.
// Past the first bytes it compares eight bytes at once: distances 1..8, then 7..14.
inline uint32_t NearCopyDistance(const uint8_t* data, uint32_t pos) {
  if (pos < kMaxNearDistance) {
    for (uint32_t d = 1; d <= pos; ++d)
      if (data[pos - d] == data[pos]) return d;
    return 0;
  }
  const uint64_t repeated = data[pos] * 0x0101010101010101ull;
  uint64_t near, far;
  memcpy(&near, data + pos - 8, 8);  // byte 7 is distance 1
  if (uint64_t hits = ZeroBytes(near ^ repeated)) return 1 + uint32_t(__builtin_clzll(hits)) / 8;
  memcpy(&far, data + pos - kMaxNearDistance, 8);  // byte 7 is distance 7
  if (uint64_t hits = ZeroBytes(far ^ repeated)) return 7 + uint32_t(__builtin_clzll(hits)) / 8;
  return 0;
}

// A literal-width state: width 8 (base 0) or width 7 with a base.
struct LiteralWidth {
  uint8_t width;
  uint8_t base;
};
inline bool LiteralFits(LiteralWidth w, uint8_t byte) { return w.width == 8 || uint8_t(byte - w.base) < 128; }

// Where the literal width changes: before the literal with this index (0-based among the
// literal tokens). The first switch has index 0 and is written at the start of the block.
struct WidthSwitch {
  uint32_t literal_index;
  LiteralWidth width;
};

// Appends a token, joining a literal to the literals before it so that incompressible data costs
// one token per stretch, not one per byte.
inline void AppendToken(std::vector<Token>& tokens, const Token& t) {
  if (t.kind == TokenKind::kLiteral && !tokens.empty() && tokens.back().kind == TokenKind::kLiteral) {
    tokens.back().length += t.length;
  } else {
    tokens.push_back(t);
  }
}

// Where the index width changes: before the token with this index.
struct IndexWidthSwitch {
  uint32_t token_index;
  uint32_t width;
};

// Writes the code stream for `tokens` over `data`: literal-width codes as `switches` say,
// index-width codes where `index_widths` (in token order) changes the width, the tokens and the
// end code, padded. The first form keeps one index width throughout.
void WriteCodes(const uint8_t* data, const std::vector<Token>& tokens, const std::vector<WidthSwitch>& switches,
                uint32_t index_width, BitWriter& out);
void WriteCodes(const uint8_t* data, const std::vector<Token>& tokens, const std::vector<WidthSwitch>& switches,
                const std::vector<IndexWidthSwitch>& index_widths, BitWriter& out);

// Bits of one token whose literal costs start at `literal_costs`, and of the code stream for
// `tokens` (literal-width codes left out, literals at `literal_costs` of their position).
uint64_t TokenBits(const Token& t, const uint8_t* literal_costs, uint32_t index_width);
uint64_t TokenBits(const std::vector<Token>& tokens, const uint8_t* literal_costs, uint32_t index_width);

// The bits the distances of the long matches in [begin, end) take at every index width 1..31.
void IndexWidthBits(const Token* begin, const Token* end, uint64_t bits[kMaxIndexWidth + 1]);

// The index width (1..31) that makes the long matches of `tokens` cheapest, its code included.
uint32_t BestIndexWidth(const std::vector<Token>& tokens);

// The cheapest index widths for stretches of about `stretch` bytes, their codes included: the
// first entry (token 0) is the width the block starts with, each further one a change.
std::vector<IndexWidthSwitch> PlanIndexWidths(const std::vector<Token>& tokens, uint32_t stretch);

}  // namespace pack
