// Binary-tree match finding. Each window slot holds the two subtrees of the strings that start
// there, ordered by their bytes; inserting a position walks down from the newest string with
// the same three-byte hash, collecting longer matches and re-linking the tree around the new
// root. A two-byte table supplies the nearest match of length 2.
#include "encoder/match_finder.h"

#include <algorithm>

#include "encoder/match_length.h"

namespace pack {
namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;

inline uint32_t Hash2(const uint8_t* p, unsigned bits) {
  return ((uint32_t(p[0]) | uint32_t(p[1]) << 8) * 2654435761u) >> (32 - bits);
}

uint32_t WindowFor(uint32_t size) {
  uint32_t window = 256;
  while (window < size && window < BinaryTreeFinder::kMaxWindow) window <<= 1;
  return window;
}

}  // namespace

BinaryTreeFinder::BinaryTreeFinder(const uint8_t* data, uint32_t size, uint32_t depth, uint32_t nice_length)
    : data_(data), size_(size), depth_(depth), nice_length_(std::min<uint32_t>(nice_length, 273 * 4)),
      window_mask_(WindowFor(size) - 1), bits2_(TableBits(size, 8, 16)), bits3_(TableBits(size, 10, 20)),
      head2_(size_t(1) << bits2_, kNone), head3_(size_t(1) << bits3_, kNone),
      children_(2 * (size_t(window_mask_) + 1), kNone) {}

uint32_t BinaryTreeFinder::Find(uint32_t pos, Match* out, Match* others, uint32_t& other_count) {
  other_count = 0;
  const uint32_t left = size_ - pos;
  if (left < 2) return 0;
  uint32_t count = 0, best = 1;
  uint32_t& slot2 = head2_[Hash2(data_ + pos, bits2_)];
  uint32_t near = slot2;
  slot2 = pos;
  if (near != kNone && pos - near <= window_mask_) {
    uint32_t length = MatchLength(data_ + pos, data_ + near, std::min(left, nice_length_));
    if (length >= 2) {
      out[count++] = {length, pos - near};
      best = length;
    }
  }
  if (left < 3) return count;
  if (best >= nice_length_ || best == left) {
    Walk(pos, kNone, nullptr, 0, nullptr, other_count);  // keep the tree in step; nothing longer can be found
    return count;
  }
  return Walk(pos, best, out, count, others, other_count);
}

void BinaryTreeFinder::Skip(uint32_t pos) {
  const uint32_t left = size_ - pos;
  if (left < 2) return;
  head2_[Hash2(data_ + pos, bits2_)] = pos;
  uint32_t no_others = 0;
  if (left >= 3) Walk(pos, kNone, nullptr, 0, nullptr, no_others);
}

// Inserts `pos` as the root of its hash's tree. With `out`, records every match longer than
// `best_length`, after the `count` already recorded, and the others in `others`.
uint32_t BinaryTreeFinder::Walk(uint32_t pos, uint32_t best_length, Match* out, uint32_t count, Match* others,
                                uint32_t& other_count) {
  const uint8_t* cur = data_ + pos;
  const uint32_t limit = std::min(size_ - pos, nice_length_);
  uint32_t& head = head3_[Hash3(cur, bits3_)];
  uint32_t candidate = head;
  head = pos;
  uint32_t* smaller = &children_[2 * (pos & window_mask_)];
  uint32_t* greater = smaller + 1;
  uint32_t smaller_length = 0, greater_length = 0;
  for (uint32_t steps = depth_;; --steps) {
    uint32_t distance = pos - candidate;
    if (candidate == kNone || distance > window_mask_ || steps == 0) {
      *smaller = *greater = kNone;
      return count;
    }
    uint32_t* pair = &children_[2 * (candidate & window_mask_)];
    const uint8_t* other = data_ + candidate;
    uint32_t length = std::min(smaller_length, greater_length);
    length += MatchLength(cur + length, other + length, limit - length);
    if (out && length > best_length && length >= 2) {
      best_length = length;
      if (count < kMaxMatches) out[count++] = {length, distance};
    } else if (out && length >= kMinOtherLength && other_count < kMaxOthers) {
      others[other_count++] = {length, distance};
    }
    if (length == limit) {  // equal as far as we look: the candidate's subtrees become ours
      *smaller = pair[0];
      *greater = pair[1];
      return count;
    }
    if (other[length] < cur[length]) {
      *smaller = candidate;
      smaller = pair + 1;
      candidate = *smaller;
      smaller_length = length;
    } else {
      *greater = candidate;
      greater = pair;
      candidate = *greater;
      greater_length = length;
    }
  }
}

}  // namespace pack
