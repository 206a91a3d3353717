// The match finder of the optimal parse: binary trees over the window (the whole entry up to
// kMaxWindow), giving at each position the matches of every useful length with the smallest
// distance found for it.
#pragma once
#include <cstdint>
#include <vector>

namespace pack {

struct Match {
  uint32_t length;
  uint32_t distance;
};

class BinaryTreeFinder {
 public:
  // Largest window: 64 MiB of history (16 MiB on 32-bit builds, whose address space is small).
  static constexpr uint32_t kMaxWindow = sizeof(void*) >= 8 ? (1u << 26) : (1u << 24);
  // Most matches Find reports; it needs room for this many.
  static constexpr uint32_t kMaxMatches = 64;
  // Most other matches Find reports, and their least length.
  static constexpr uint32_t kMaxOthers = 8;
  static constexpr uint32_t kMinOtherLength = 3;

  // `depth` limits the tree nodes visited per position; `nice_length` ends a search and is the
  // longest length reported.
  BinaryTreeFinder(const uint8_t* data, uint32_t size, uint32_t depth, uint32_t nice_length);

  // Positions are given in increasing order, each at most once, to Find or Skip; a position
  // never given is never found as the source of a match.
  // Find writes matches with strictly increasing lengths (>= 2) and returns their number; each
  // distance is the smallest the search met for any length up to its own. It also writes, to
  // `others`, up to kMaxOthers matches of kMinOtherLength or more that the search met at other
  // distances, each with its whole length, which is no longer than a nearer match's: a parser
  // may take one to set up a later repeat match at its distance.
  uint32_t Find(uint32_t pos, Match* out, Match* others, uint32_t& other_count);
  // Adds the position to the trees without reporting matches.
  void Skip(uint32_t pos);

 private:
  uint32_t Walk(uint32_t pos, uint32_t best_length, Match* out, uint32_t count, Match* others,
                uint32_t& other_count);

  const uint8_t* data_;
  uint32_t size_;
  uint32_t depth_;
  uint32_t nice_length_;
  uint32_t window_mask_;
  unsigned bits2_, bits3_;
  std::vector<uint32_t> head2_, head3_;
  std::vector<uint32_t> children_;  // two per window slot: smaller and greater subtree
};

}  // namespace pack
