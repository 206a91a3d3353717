// The code writer: every code of the block format, bit for bit as the decoder reads it.
#include "encoder/block_codes.h"

#include <algorithm>

namespace pack {
namespace {

void PutLiteralWidthCode(LiteralWidth w, BitWriter& out) {
  out.Put(0x20, 8);  // 001 0000 0
  if (w.width == 8) {
    out.Put(1, 1);
  } else {
    out.Put(0, 1);
    out.Put(w.base, 8);
  }
}

void PutIndexWidthCode(uint32_t width, BitWriter& out) {
  uint32_t n = width < 16 ? 1 : 2;  // field of n + 3 bits
  out.Put(0, 3);
  out.Put(0, 7);
  out.Put(n, 2);
  out.Put(width, n + 3);
}

void PutLongMatch(uint32_t distance, uint32_t length, uint32_t index_width, BitWriter& out) {
  out.Put(1, 2);  // 01
  out.PutGamma((distance >> index_width) + 3);
  out.Put(distance & ((1u << index_width) - 1), index_width);
  out.PutGamma(length - package::LengthBonus(distance));
}

}  // namespace

void WriteCodes(const uint8_t* data, const std::vector<Token>& tokens, const std::vector<WidthSwitch>& switches,
                uint32_t index_width, BitWriter& out) {
  WriteCodes(data, tokens, switches, std::vector<IndexWidthSwitch>{{0, index_width}}, out);
}

void WriteCodes(const uint8_t* data, const std::vector<Token>& tokens, const std::vector<WidthSwitch>& switches,
                const std::vector<IndexWidthSwitch>& index_widths, BitWriter& out) {
  std::size_t next_switch = 0;
  LiteralWidth width = {8, 0};
  if (!switches.empty()) width = switches[next_switch++].width;
  PutLiteralWidthCode(width, out);
  constexpr uint32_t kNoSwitch = 0xFFFFFFFFu;
  uint32_t switch_at = next_switch < switches.size() ? switches[next_switch].literal_index : kNoSwitch;

  uint32_t pos = 0, literal_index = 0, last_distance = kInitialLastDistance, index_width = kInitialIndexWidth;
  std::size_t next_index_width = 0;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    const Token& t = tokens[k];
    while (next_index_width < index_widths.size() && index_widths[next_index_width].token_index == k) {
      const uint32_t w = index_widths[next_index_width++].width;
      if (w != index_width) PutIndexWidthCode(w, out);
      index_width = w;
    }
    switch (t.kind) {
      case TokenKind::kLiteral:
        for (uint32_t i = 0; i < t.length; ++i, ++literal_index) {
          if (literal_index == switch_at) {
            width = switches[next_switch++].width;
            PutLiteralWidthCode(width, out);
            switch_at = next_switch < switches.size() ? switches[next_switch].literal_index : kNoSwitch;
          }
          out.Put(1u << width.width | uint8_t(data[pos + i] - width.base), 1 + width.width);  // 1, then the value
        }
        break;
      case TokenKind::kZeroByte:
        out.Put(0x11, 7);  // 001 0001
        break;
      case TokenKind::kNearCopy:
        out.Put(0x10 | (t.distance + 1), 7);  // 001 then v = distance + 1
        break;
      case TokenKind::kShortMatch:
        out.Put(0, 3);
        out.Put(t.distance, 7);
        out.Put(t.length - 2, 2);
        last_distance = t.distance;
        break;
      case TokenKind::kLongMatch:
        PutLongMatch(t.distance, t.length, index_width, out);
        last_distance = t.distance;
        break;
      case TokenKind::kRepeatMatch:
        if (t.distance == last_distance) {
          out.Put(1, 2);
          out.PutGamma(2);
          out.PutGamma(t.length);
        } else {  // a parser lost track of the last distance: say it explicitly
          PutLongMatch(t.distance, t.length, index_width, out);
          last_distance = t.distance;
        }
        break;
      case TokenKind::kRawRun:
        out.Put(0x21, 8);  // 001 0000 1
        for (uint32_t i = 0; i < t.length; ++i) {
          out.Put(data[pos + i], 8);
          if ((i + 1) % kRawRunPiece == 0) out.Put(i + 1 < t.length, 1);
        }
        break;
    }
    pos += t.length;
  }
  out.Put(0, 12);  // end code: 000 0000000 00
  out.Finish();
}

uint64_t TokenBits(const Token& t, const uint8_t* literal_costs, uint32_t index_width) {
  switch (t.kind) {
    case TokenKind::kLiteral: {
      uint64_t bits = 0;
      for (uint32_t i = 0; i < t.length; ++i) bits += literal_costs[i];
      return bits;
    }
    case TokenKind::kZeroByte:
    case TokenKind::kNearCopy: return kOneByteCodeBits;
    case TokenKind::kShortMatch: return kShortMatchBits;
    case TokenKind::kLongMatch: return LongMatchBits(t.distance, t.length, index_width);
    case TokenKind::kRepeatMatch: return RepeatMatchBits(t.length);
    case TokenKind::kRawRun: return kRawRunStartBits + (t.length / kRawRunPiece - 1) * uint64_t(kRawPieceMoreBits);
  }
  return 0;
}

uint64_t TokenBits(const std::vector<Token>& tokens, const uint8_t* literal_costs, uint32_t index_width) {
  uint64_t bits = 12;  // the end code
  uint32_t pos = 0;
  for (const Token& t : tokens) {
    bits += TokenBits(t, literal_costs + pos, index_width);
    pos += t.length;
  }
  return bits;
}

// The bits of every index width summed over the long matches, in one step per match. For a
// distance d of L bits and the width w, DistanceBits(d, w) is
//   2 + w                                   when w >= L (the index holds all of d),
//   4 + w                                   when w = L - 1,
//   2 (L - w - 1) + w, plus 2 when 3 * 2^w >= 2^L - d,   when w <= L - 2
// (the gamma number (d >> w) + 3 reaches the next power of two only for the top three values of
// d >> w). So matches are counted by L, and by L and the first width that gets the extra 2.
void IndexWidthBits(const Token* begin, const Token* end, uint64_t bits[kMaxIndexWidth + 1]) {
  constexpr uint32_t kLengths = 33;  // bit lengths 1..32
  uint32_t by_length[kLengths] = {0};
  uint32_t extra_from[kLengths][kMaxIndexWidth + 1];  // rows in use are cleared on first use
  for (const Token* token = begin; token != end; ++token) {
    const Token& t = *token;
    if (t.kind != TokenKind::kLongMatch) continue;
    const uint32_t d = t.distance | (t.distance == 0);
    const uint32_t length = 32 - uint32_t(__builtin_clz(d));
    if (by_length[length]++ == 0) std::fill(extra_from[length], extra_from[length] + kMaxIndexWidth + 1, 0);
    if (length < 3) continue;
    const uint64_t gap = (uint64_t(1) << length) - d;  // 3 * 2^w >= gap from the width first_w on
    const uint64_t thirds = (gap + 2) / 3;
    const uint32_t first_w = std::max(1u, thirds > 1 ? 64 - uint32_t(__builtin_clzll(thirds - 1)) : 0u);
    if (first_w <= length - 2) ++extra_from[length][first_w];
  }
  std::fill(bits, bits + kMaxIndexWidth + 1, 0);
  for (uint32_t length = 1; length < kLengths; ++length) {
    if (by_length[length] == 0) continue;
    uint64_t extra = 0;  // matches of this length that pay the extra 2 bits at width w
    for (uint32_t w = 1; w <= kMaxIndexWidth; ++w) {
      const uint32_t each = w >= length ? 2 + w : w == length - 1 ? 4 + w : 2 * (length - w - 1) + w;
      bits[w] += uint64_t(by_length[length]) * each;
      if (w + 2 <= length) {
        extra += extra_from[length][w];
        bits[w] += 2 * extra;
      }
    }
  }
}

uint32_t BestIndexWidth(const std::vector<Token>& tokens) {
  uint64_t bits[kMaxIndexWidth + 1];
  IndexWidthBits(tokens.data(), tokens.data() + tokens.size(), bits);
  uint32_t best = kInitialIndexWidth;
  for (uint32_t w = 1; w <= kMaxIndexWidth; ++w) {
    if (bits[w] + IndexWidthCodeBits(w) < bits[best] + IndexWidthCodeBits(best)) best = w;
  }
  return best;
}

// A dynamic programme over stretches of tokens with one state per width: a stretch either keeps
// the width before it or switches at its first token for the code's bits.
std::vector<IndexWidthSwitch> PlanIndexWidths(const std::vector<Token>& tokens, uint32_t stretch) {
  std::vector<uint32_t> starts;  // first token of each stretch
  uint32_t pos = 0, stretch_end = 0;
  for (uint32_t k = 0; k < tokens.size(); ++k) {
    if (pos >= stretch_end) {
      starts.push_back(k);
      stretch_end = pos + stretch;
    }
    pos += tokens[k].length;
  }
  if (starts.size() <= 1) return {{0, BestIndexWidth(tokens)}};
  starts.push_back(uint32_t(tokens.size()));

  const size_t stretches = starts.size() - 1;
  constexpr uint32_t kWidths = kMaxIndexWidth + 1;
  std::vector<uint8_t> switched(stretches * kWidths);  // the stretch in this width switched to it
  std::vector<uint8_t> best_before(stretches);         // the cheapest width before the stretch
  uint64_t cost[kWidths], bits[kWidths];
  for (uint32_t w = 1; w < kWidths; ++w) cost[w] = w == kInitialIndexWidth ? 0 : ~uint64_t(0) / 2;
  for (size_t i = 0; i < stretches; ++i) {
    IndexWidthBits(tokens.data() + starts[i], tokens.data() + starts[i + 1], bits);
    uint32_t best = 1;
    for (uint32_t w = 2; w < kWidths; ++w)
      if (cost[w] < cost[best]) best = w;
    best_before[i] = uint8_t(best);
    const uint64_t floor_cost = cost[best];
    for (uint32_t w = 1; w < kWidths; ++w) {
      const uint64_t by_switch = floor_cost + IndexWidthSwitchBits(w);
      switched[i * kWidths + w] = by_switch < cost[w];
      cost[w] = std::min(cost[w], by_switch) + bits[w];
    }
  }
  uint32_t width = 1;
  for (uint32_t w = 2; w < kWidths; ++w)
    if (cost[w] < cost[width]) width = w;

  std::vector<IndexWidthSwitch> plan;
  for (size_t i = stretches; i-- > 1;) {
    if (switched[i * kWidths + width]) {
      plan.push_back({starts[i], width});
      width = best_before[i];
    }
  }
  plan.push_back({0, width});  // the width the block starts with
  std::reverse(plan.begin(), plan.end());
  return plan;
}

}  // namespace pack
