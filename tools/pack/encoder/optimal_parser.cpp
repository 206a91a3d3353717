// Forward optimal parsing in chunks. Each position holds up to `arrivals` ways of reaching it,
// cheapest first and each with a different last distance; every way is extended by one byte
// and by repeat matches at its own last distance, the cheapest also by every explicit match and
// by a raw piece. At a chunk's end (or before a match of nice length) the cheapest way is
// traced back into tokens.
#include "encoder/optimal_parser.h"

#include <algorithm>

#include "encoder/match_finder.h"
#include "encoder/match_length.h"

namespace pack {
namespace {

constexpr uint32_t kChunk = 1u << 15;
// A way is kept only while it costs no more than the cheapest way at its position plus the bits
// of naming its last distance, less this slack: beyond that, an explicit match from the cheapest
// way reaches what the way's repeat matches would for about as much. 3 gave the smallest output.
constexpr uint32_t kRepeatSlack = 3;

// One way of reaching a position, in two parts: what Insert compares, kept together so that a
// position's ways share a cache line, and how the way got there, read when tracing back.
struct Arrival {
  uint32_t cost;
  uint32_t last_distance;
};
struct Step {
  uint32_t length;    // of the token that arrives here
  uint32_t distance;  // of that token
  uint8_t from;       // arrival slot at the token's start
  TokenKind kind;
};

class Parser {
 public:
  Parser(const uint8_t* data, uint32_t size, const uint8_t* literal_costs, uint32_t index_width,
         const OptimalParseOptions& options, const std::vector<RawSpan>& raw_spans)
      : data_(data), size_(size), costs_(literal_costs), index_width_(index_width), raw_spans_(raw_spans),
        k_(std::clamp<uint32_t>(options.arrivals, 1, kMaxArrivals)), options_(options),
        finder_(data, size, options.depth, options.nice_length),
        arrivals_(size_t(std::min(size, kChunk) + 1) * k_), steps_(arrivals_.size()),
        counts_(std::min(size, kChunk) + 1) {}

  std::vector<Token> Run() {
    tokens_.reserve(size_ / 4 + 16);
    uint32_t pos = 0, last_distance = kInitialLastDistance;
    size_t span = 0;
    while (pos < size_) {
      if (span < raw_spans_.size() && raw_spans_[span].start == pos) {
        tokens_.push_back({TokenKind::kRawRun, raw_spans_[span].length, 0});
        pos += raw_spans_[span++].length;
        continue;
      }
      ParseChunk(pos, last_distance, span < raw_spans_.size() ? raw_spans_[span].start : size_);
    }
    return std::move(tokens_);
  }

 private:
  Arrival* At(uint32_t i) { return &arrivals_[size_t(i) * k_]; }
  Step* StepsAt(uint32_t i) { return &steps_[size_t(i) * k_]; }

  // The most a way with this last distance may cost above the cheapest way at its position.
  uint32_t Margin(uint32_t last_distance) const {
    return DistanceBits(last_distance, index_width_) - kRepeatSlack;
  }

  // Adds a way of reaching chunk position i unless it is dearer than the cheapest way there by
  // more than `margin`, or than a way with the same last distance.
  void Insert(uint32_t i, uint32_t cost, uint32_t last_distance, uint32_t margin, TokenKind kind, uint32_t length,
              uint32_t distance, uint32_t from) {
    Arrival* a = At(i);
    Step* steps = StepsAt(i);
    uint32_t n = counts_[i];
    if (n == k_ && cost >= a[n - 1].cost) return;
    if (n > 0 && cost > a[0].cost + margin) return;
    uint32_t at = n;  // where the new arrival goes unless one with its last distance is cheaper
    for (uint32_t s = 0; s < n; ++s) {
      if (a[s].last_distance != last_distance) continue;
      if (a[s].cost <= cost) return;
      at = s;  // replaced: remove it
      break;
    }
    if (at == n && n == k_) at = n - 1;  // drop the most expensive
    else if (at == n) counts_[i] = ++n;
    while (at > 0 && a[at - 1].cost > cost) {
      a[at] = a[at - 1];
      steps[at] = steps[at - 1];
      --at;
    }
    a[at] = {cost, last_distance};
    steps[at] = {length, distance, uint8_t(from), kind};
  }

  // An explicit match of `length` at `distance` from chunk position i's cheapest way (`base`).
  void InsertExplicit(uint32_t i, uint32_t base, uint32_t distance, uint32_t margin, uint32_t length) {
    const uint32_t bits = ExplicitMatchBits(distance, length, index_width_);
    if (bits == kNoCode) return;
    const bool is_short = distance <= kMaxShortDistance && length <= 5;
    Insert(i + length, base + bits, distance, margin, is_short ? TokenKind::kShortMatch : TokenKind::kLongMatch, length,
           distance, 0);
  }

  // Parses from `pos` up to `end` at most; a nice match may run past it.
  void ParseChunk(uint32_t& pos, uint32_t& last_distance, uint32_t end) {
    const uint32_t n = std::min(end - pos, kChunk);
    std::fill(counts_.begin(), counts_.begin() + n + 1, 0);
    At(0)[0] = {0, last_distance};
    StepsAt(0)[0] = {0, 0, 0, TokenKind::kLiteral};
    counts_[0] = 1;
    Match matches[BinaryTreeFinder::kMaxMatches];
    Match others[BinaryTreeFinder::kMaxOthers];
    uint32_t other_count = 0;

    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t abs = pos + i;
      const Arrival* a = At(i);
      const uint32_t count = counts_[i];
      const uint32_t found = finder_.Find(abs, matches, others, other_count);
      const uint32_t room = n - i;  // lengths are cut at the chunk's end

      // A match of nice length ends the chunk here: take it whole.
      const uint32_t limit = end - abs;  // no match runs into a raw span
      uint32_t rep_length = 0;
      if (a[0].last_distance <= abs)
        rep_length = MatchLength(data_ + abs, data_ + abs - a[0].last_distance, limit);
      uint32_t longest = found ? std::min(matches[found - 1].length, limit) : 0;
      if (rep_length >= options_.nice_length || longest >= options_.nice_length) {
        TraceBack(pos, i, 0);
        Token t;
        if (rep_length >= longest) {
          t = {TokenKind::kRepeatMatch, rep_length, a[0].last_distance};
        } else {
          uint32_t d = matches[found - 1].distance;
          uint32_t length = MatchLength(data_ + abs, data_ + abs - d, limit);
          t = {TokenKind::kLongMatch, length, d};
          if (d == a[0].last_distance) t.kind = TokenKind::kRepeatMatch;
        }
        Append(t);
        for (uint32_t k = 1; k < t.length; ++k) finder_.Skip(abs + k);
        last_distance = t.distance;
        pos = abs + t.length;
        return;
      }

      // One byte: a zero byte or a near copy when there is one (7 bits), else a literal.
      uint32_t one_bits = costs_[abs];
      TokenKind one_kind = TokenKind::kLiteral;
      uint32_t one_distance = 0;
      if (data_[abs] == 0) {
        one_bits = kOneByteCodeBits;
        one_kind = TokenKind::kZeroByte;
      } else if ((one_distance = NearCopyDistance(data_, abs)) != 0) {
        one_bits = kOneByteCodeBits;
        one_kind = TokenKind::kNearCopy;
      }
      uint32_t margins[kMaxArrivals];
      for (uint32_t s = 0; s < count; ++s) margins[s] = Margin(a[s].last_distance);
      if (counts_[i + 1] == 0) {  // nothing arrived there yet: the ways carry over in order
        Arrival* next = At(i + 1);
        Step* next_steps = StepsAt(i + 1);
        for (uint32_t s = 0; s < count; ++s) {
          next[s] = {a[s].cost + one_bits, a[s].last_distance};
          next_steps[s] = {1, one_distance, uint8_t(s), one_kind};
        }
        counts_[i + 1] = count;
      } else {
        for (uint32_t s = 0; s < count; ++s)
          Insert(i + 1, a[s].cost + one_bits, a[s].last_distance, margins[s], one_kind, 1, one_distance, s);
      }

      // Repeat matches, each way at its own last distance.
      for (uint32_t s = 0; s < count; ++s) {
        const uint32_t d = a[s].last_distance;
        if (d > abs) continue;
        uint32_t length = s == 0 ? std::min(rep_length, room)
                                 : MatchLength(data_ + abs, data_ + abs - d, std::min(room, options_.nice_length));
        if (length < 2) continue;
        uint32_t every_to = s == 0 ? options_.all_lengths_to : 3;
        for (uint32_t l = 2; l <= length; ++l) {
          if (l > every_to && l < length) l = length;
          Insert(i + l, a[s].cost + RepeatMatchBits(l), d, margins[s], TokenKind::kRepeatMatch, l, d, s);
        }
      }

      // Explicit matches from the cheapest way: each length with the nearest distance for it,
      // and the other distances met whole, which the ways may keep for their repeat matches.
      const uint32_t base = a[0].cost;
      uint32_t shorter = 1;
      for (uint32_t m = 0; m < found; ++m) {
        const uint32_t d = matches[m].distance;
        const uint32_t length = std::min(matches[m].length, room);
        const uint32_t margin = Margin(d);
        // At the cheapest way's last distance the repeat matches above cost less.
        for (uint32_t l = std::max(shorter + 1, 2u); l <= length && d != a[0].last_distance; ++l) {
          if (l > options_.all_lengths_to && l < length) l = length;
          InsertExplicit(i, base, d, margin, l);
        }
        shorter = std::max(shorter, length);
      }
      for (uint32_t m = 0; m < std::min(other_count, options_.other_distances); ++m) {
        const uint32_t d = others[m].distance;
        InsertExplicit(i, base, d, Margin(d), std::min(others[m].length, room));
      }

      // A raw piece, cheaper when it continues a raw run.
      if (room >= kRawRunPiece) {
        uint32_t bits = StepsAt(i)[0].kind == TokenKind::kRawRun ? kRawPieceMoreBits : kRawRunStartBits;
        Insert(i + kRawRunPiece, base + bits, a[0].last_distance, margins[0], TokenKind::kRawRun, kRawRunPiece, 0, 0);
      }
    }
    TraceBack(pos, n, 0);
    last_distance = At(n)[0].last_distance;
    pos += n;
  }

  // Appends the tokens of the way that reaches chunk position `i` in arrival slot `slot`.
  void TraceBack(uint32_t pos, uint32_t i, uint32_t slot) {
    size_t first = tokens_.size();
    while (i > 0) {
      const Step& step = StepsAt(i)[slot];
      tokens_.push_back({step.kind, step.length, step.distance});
      i -= step.length;
      slot = step.from;
    }
    std::reverse(tokens_.begin() + first, tokens_.end());
    // Literals that follow each other form one token, and so do raw pieces.
    size_t out = first;
    for (size_t k = first; k < tokens_.size(); ++k) {
      const Token& t = tokens_[k];
      bool joins = t.kind == TokenKind::kRawRun || t.kind == TokenKind::kLiteral;
      if (joins && out > 0 && tokens_[out - 1].kind == t.kind) {
        tokens_[out - 1].length += t.length;
      } else {
        tokens_[out++] = t;
      }
    }
    tokens_.resize(out);
    (void)pos;
  }

  void Append(const Token& t) { tokens_.push_back(t); }

  const uint8_t* data_;
  uint32_t size_;
  const uint8_t* costs_;
  uint32_t index_width_;
  const std::vector<RawSpan>& raw_spans_;
  uint32_t k_;
  OptimalParseOptions options_;
  BinaryTreeFinder finder_;
  std::vector<Arrival> arrivals_;
  std::vector<Step> steps_;
  std::vector<uint32_t> counts_;
  std::vector<Token> tokens_;
};

}  // namespace

std::vector<RawSpan> IncompressibleSpans(const std::vector<Token>& tokens, const uint8_t* literal_costs,
                                         uint32_t size, uint32_t index_width, uint32_t window) {
  std::vector<uint64_t> bits(size / window + 1, 0);
  uint32_t pos = 0;
  for (const Token& t : tokens) {
    bits[pos / window] += TokenBits(t, literal_costs + pos, index_width);
    pos += t.length;
  }
  std::vector<RawSpan> spans;
  for (uint32_t w = 0; w < size / window; ++w) {
    if (bits[w] * 100 < uint64_t(window) * 8 * 99) continue;
    if (!spans.empty() && spans.back().start + spans.back().length == w * window) {
      spans.back().length += window;
    } else {
      spans.push_back({w * window, window});
    }
  }
  return spans;
}

std::vector<Token> OptimalParse(const uint8_t* data, uint32_t size, const uint8_t* literal_costs,
                                uint32_t index_width, const OptimalParseOptions& options,
                                const std::vector<RawSpan>& raw_spans) {
  if (size == 0) return {};
  return Parser(data, size, literal_costs, index_width, options, raw_spans).Run();
}

}  // namespace pack
