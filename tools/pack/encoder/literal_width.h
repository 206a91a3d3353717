// Chooses the literal width per stretch of a block: 8-bit literals, or 7-bit literals plus a
// base byte wherever the literals of a stretch fit in 128 consecutive byte values (text).
#pragma once
#include <cstdint>
#include <vector>

#include "encoder/block_codes.h"

namespace pack {

// The cheapest sequence of literal-width codes for the literals of `tokens`, exactly costed:
// 9 or 8 bits per literal, 9 or 17 bits per switch. Bases are tried in steps of `base_step`
// (a power of two up to 128); 1 tries every base. Always holds a first switch at index 0.
std::vector<WidthSwitch> PlanLiteralWidths(const uint8_t* data, const std::vector<Token>& tokens, uint32_t base_step);

// What a literal at each position is expected to cost under `switches`, for a parser's next
// pass: the width plus the flag bit, more when the byte does not fit the stretch's width.
std::vector<uint8_t> LiteralCostsFromPlan(const uint8_t* data, uint32_t size, const std::vector<Token>& tokens,
                                          const std::vector<WidthSwitch>& switches);

// A first guess without a parse: 8 bits in pieces whose bytes all fit one 7-bit window, else 9.
std::vector<uint8_t> LiteralCostsFromBytes(const uint8_t* data, uint32_t size);

}  // namespace pack
