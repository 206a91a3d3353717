// Literal-width planning: a dynamic programme over the literals of a parse with one state per
// width and base, and the per-position literal costs the parsers work with.
#include "encoder/literal_width.h"

#include <algorithm>

namespace pack {
namespace {

constexpr uint32_t kUnreachable = 0x3FFFFFFFu;

// State 0 is width 8; state s >= 1 is width 7 with base (s - 1) * step.
LiteralWidth StateWidth(uint32_t state, uint32_t step) {
  if (state == 0) return {8, 0};
  return {7, uint8_t((state - 1) * step)};
}

// True when some base puts every byte marked in `present` into one window of 128 values.
bool FitsOneWindow(const bool present[256]) {
  // A window exists when a circular gap of at least 128 absent values exists.
  int longest = 0, run = 0;
  for (int i = 0; i < 512; ++i) {
    run = present[i & 255] ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  return longest >= 128;
}

}  // namespace

namespace {

// The cheapest way through the literals: for each literal the cheapest state before it, and for
// each state whether it is entered by a switch there (a bit per state). Returns the cheapest
// state after the last literal. kStates is the number of states where the compiler may count
// on it (the levels' steps), 0 otherwise.
template <uint32_t kStates>
uint32_t RunPlan(const std::vector<uint8_t>& literals, uint32_t base_step, std::vector<uint64_t>& switched,
                 std::vector<uint16_t>& best_state) {
  const uint32_t states = kStates ? kStates : 1 + 256 / base_step;
  const uint32_t words = (states + 63) / 64;
  constexpr uint32_t kMaxStates = 1 + 256;
  uint32_t cost[kMaxStates], next[kMaxStates], switch_bits[kMaxStates], literal_bits[kMaxStates];
  uint8_t base[kMaxStates];
  for (uint32_t s = 0; s < states; ++s) {
    const LiteralWidth w = StateWidth(s, base_step);
    switch_bits[s] = LiteralWidthCodeBits(w.width);
    literal_bits[s] = w.width + 1u;
    base[s] = w.base;
    cost[s] = kUnreachable;  // before the first literal every state is entered by a switch
  }

  uint32_t best = 0;  // the cheapest state before literal k, the first of equals
  for (size_t k = 0; k < literals.size(); ++k) {
    const uint8_t byte = literals[k];
    const uint32_t floor_cost = k > 0 ? cost[best] : 0;
    uint64_t entered[(kMaxStates + 63) / 64] = {};
    uint32_t next_best = 0;
    for (uint32_t s = 0; s < states; ++s) {
      uint32_t c;
      if (cost[s] <= floor_cost + switch_bits[s]) {
        c = cost[s] - floor_cost;
      } else {
        c = switch_bits[s];
        entered[s / 64] |= uint64_t(1) << (s % 64);
      }
      const bool fits = s == 0 || uint8_t(byte - base[s]) < 128;  // state 0 is width 8
      next[s] = fits ? std::min(c + literal_bits[s], kUnreachable) : kUnreachable;
      if (next[s] < next[next_best]) next_best = s;
    }
    std::copy(entered, entered + words, switched.begin() + k * words);
    if (k > 0) best_state[k - 1] = uint16_t(best);
    best = next_best;
    std::copy(next, next + states, cost);  // kept relative to the cheapest state: no overflow
  }
  return best;
}

}  // namespace

std::vector<WidthSwitch> PlanLiteralWidths(const uint8_t* data, const std::vector<Token>& tokens, uint32_t base_step) {
  size_t count = 0;
  for (const Token& t : tokens) count += t.kind == TokenKind::kLiteral ? t.length : 0;
  if (count == 0) return {{0, {8, 0}}};
  std::vector<uint8_t> literals;
  literals.reserve(count);
  uint32_t pos = 0;
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::kLiteral) literals.insert(literals.end(), data + pos, data + pos + t.length);
    pos += t.length;
  }

  const uint32_t words = (1 + 256 / base_step + 63) / 64;
  std::vector<uint64_t> switched(count * words);  // entered by a switch here
  std::vector<uint16_t> best_state(count);
  uint32_t state;
  switch (base_step) {
    case 128: state = RunPlan<3>(literals, base_step, switched, best_state); break;
    case 32: state = RunPlan<9>(literals, base_step, switched, best_state); break;
    case 16: state = RunPlan<17>(literals, base_step, switched, best_state); break;
    case 8: state = RunPlan<33>(literals, base_step, switched, best_state); break;
    default: state = RunPlan<0>(literals, base_step, switched, best_state); break;
  }

  std::vector<WidthSwitch> switches;
  for (size_t k = count; k-- > 0;) {
    bool entered_by_switch = k == 0 || (switched[k * words + state / 64] >> (state % 64) & 1);
    if (entered_by_switch) {
      switches.push_back({uint32_t(k), StateWidth(state, base_step)});
      if (k > 0) state = best_state[k - 1];
    }
  }
  std::reverse(switches.begin(), switches.end());
  return switches;
}

std::vector<uint8_t> LiteralCostsFromPlan(const uint8_t* data, uint32_t size, const std::vector<Token>& tokens,
                                          const std::vector<WidthSwitch>& switches) {
  std::vector<uint8_t> costs(size, 9);
  std::size_t next_switch = 0;
  LiteralWidth width = {8, 0};
  uint32_t pos = 0, literal_index = 0;
  for (const Token& t : tokens) {
    for (uint32_t i = pos; i < pos + t.length; ++i) {
      if (t.kind == TokenKind::kLiteral) {
        if (next_switch < switches.size() && switches[next_switch].literal_index == literal_index)
          width = switches[next_switch++].width;
        ++literal_index;
      }
      costs[i] = uint8_t(LiteralFits(width, data[i]) ? width.width + 1 : 9 + 9);
    }
    pos += t.length;
  }
  return costs;
}

std::vector<uint8_t> LiteralCostsFromBytes(const uint8_t* data, uint32_t size) {
  constexpr uint32_t kPiece = 4096;
  std::vector<uint8_t> costs(size, 9);
  for (uint32_t start = 0; start < size; start += kPiece) {
    uint32_t end = std::min(size, start + kPiece);
    bool present[256] = {false};
    for (uint32_t i = start; i < end; ++i) present[data[i]] = true;
    if (FitsOneWindow(present)) std::fill(costs.begin() + start, costs.begin() + end, 8);
  }
  return costs;
}

}  // namespace pack
