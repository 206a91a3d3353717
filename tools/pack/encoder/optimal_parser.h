// The optimal parse of the high levels: a forward dynamic programme over the match finder's
// candidates, priced with the exact bit cost of each code, keeping at each position several
// arrivals that differ in their last distance, so that repeat matches are found where they pay.
#pragma once
#include <cstdint>
#include <vector>

#include "encoder/block_codes.h"

namespace pack {

struct OptimalParseOptions {
  uint32_t arrivals;         // arrivals kept per position (1..kMaxArrivals)
  uint32_t depth;            // tree nodes visited per position
  uint32_t nice_length;      // a match this long is taken at once
  uint32_t all_lengths_to;   // every length up to this is tried; longer matches only whole
  uint32_t other_distances;  // the finder's other distances tried per position (0..kMaxOthers)
};

constexpr uint32_t kMaxArrivals = 16;

// A stretch that a first parse found incompressible: the optimal parse stores it raw without
// searching it (searching incompressible bytes is the slowest thing a match finder does).
struct RawSpan {
  uint32_t start;
  uint32_t length;  // a multiple of 256
};
// Stretches of whole windows of `window` bytes (a multiple of 256) in which `tokens`, a first
// parse of data[0, size), saves less than 1% against raw bytes.
std::vector<RawSpan> IncompressibleSpans(const std::vector<Token>& tokens, const uint8_t* literal_costs,
                                         uint32_t size, uint32_t index_width, uint32_t window);

// Tokens covering data[0, size) exactly, cheapest under `literal_costs` (expected bits of a
// literal at each position) and `index_width`, with `raw_spans` (in order) stored raw.
std::vector<Token> OptimalParse(const uint8_t* data, uint32_t size, const uint8_t* literal_costs,
                                uint32_t index_width, const OptimalParseOptions& options,
                                const std::vector<RawSpan>& raw_spans);

}  // namespace pack
