// Literal-width planning: a dynamic programme over the literals of a parse with one state per
// width and base, and the per-position literal costs the parsers work with.
#include "literal_width.h"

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

std::vector<WidthSwitch> PlanLiteralWidths(const uint8_t* data, const std::vector<Token>& tokens, uint32_t base_step) {
  std::vector<uint8_t> literals;
  uint32_t pos = 0;
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::kLiteral) literals.insert(literals.end(), data + pos, data + pos + t.length);
    pos += t.length;
  }
  if (literals.empty()) return {{0, {8, 0}}};

  const uint32_t states = 1 + 256 / base_step;
  const uint32_t words = (states + 63) / 64;
  std::vector<uint32_t> cost(states), next(states);
  std::vector<uint64_t> switched(literals.size() * words, 0);  // entered by a switch here
  std::vector<uint16_t> best_state(literals.size());
  std::vector<uint32_t> switch_bits(states);
  for (uint32_t s = 0; s < states; ++s) switch_bits[s] = LiteralWidthCodeBits(StateWidth(s, base_step).width);

  for (size_t k = 0; k < literals.size(); ++k) {
    uint32_t best = 0;
    if (k > 0) {
      for (uint32_t s = 1; s < states; ++s)
        if (cost[s] < cost[best]) best = s;
    }
    const uint32_t floor_cost = k > 0 ? cost[best] : 0;
    for (uint32_t s = 0; s < states; ++s) {
      LiteralWidth w = StateWidth(s, base_step);
      uint32_t via_switch = floor_cost + switch_bits[s];
      uint32_t c = via_switch;
      if (k > 0 && cost[s] <= via_switch) {
        c = cost[s] - floor_cost;
      } else {
        c -= floor_cost;
        switched[k * words + s / 64] |= uint64_t(1) << (s % 64);
      }
      next[s] = LiteralFits(w, literals[k]) ? std::min(c + w.width + 1, kUnreachable) : kUnreachable;
    }
    if (k > 0) best_state[k - 1] = uint16_t(best);
    cost.swap(next);  // costs are kept relative to the cheapest state, so they never overflow
  }

  uint32_t state = 0;
  for (uint32_t s = 1; s < states; ++s)
    if (cost[s] < cost[state]) state = s;
  std::vector<WidthSwitch> switches;
  for (size_t k = literals.size(); k-- > 0;) {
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
