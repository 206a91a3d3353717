// The fast parse of the low levels: a hash-chain search with lazy evaluation, deciding by the
// bit costs of the codes; and the turning of incompressible literal stretches into raw runs.
#pragma once
#include <cstdint>
#include <vector>

#include "encoder/block_codes.h"

namespace pack {

struct FastParseOptions {
  uint32_t chain_depth;  // candidates tried per position
  bool lazy;             // look one position ahead before taking a match
  uint32_t nice_length;  // a match this long is taken without looking further
};

// Tokens covering data[0, size) exactly. `literal_costs` gives the expected bits of a literal
// at each position; `index_width` the width the block will use.
std::vector<Token> FastParse(const uint8_t* data, uint32_t size, const uint8_t* literal_costs, uint32_t index_width,
                             const FastParseOptions& options);

// Replaces stretches of 256 single-byte codes by raw runs where that is smaller.
void UseRawRuns(const uint8_t* data, std::vector<Token>& tokens);

}  // namespace pack
