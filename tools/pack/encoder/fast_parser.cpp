// Hash-chain lazy parsing. Every candidate is judged by the bits it saves against literals, so
// the short and repeat codes are taken exactly where they pay.
#include "encoder/fast_parser.h"

#include <algorithm>

#include "encoder/match_length.h"

namespace pack {
namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;

struct Candidate {
  int32_t gain = 0;  // bits saved against literals; <= 0 means take a single byte
  uint32_t length = 0;
  uint32_t distance = 0;
  bool repeat = false;
};

// The chains reach back 4 MiB at most: a window, so that memory does not grow with the entry.
constexpr uint32_t kChainWindow = 1u << 22;

class HashChains {
 public:
  HashChains(const uint8_t* data, uint32_t size, uint32_t depth)
      : data_(data), size_(size), bits_(TableBits(size, 10, 17)), head_(size_t(1) << bits_, kNone) {
    if (depth > 1) prev_.resize(std::min(size, kChainWindow));
  }

  // Adds `pos` and returns the previous position with the same hash, or kNone.
  uint32_t Insert(uint32_t pos) {
    if (size_ - pos < 3) return kNone;
    uint32_t& slot = head_[Hash3(data_ + pos, bits_)];
    uint32_t before = slot;
    slot = pos;
    if (!prev_.empty()) prev_[pos % prev_.size()] = before;
    return before;
  }
  // The position before `candidate` on its chain, or kNone once the chain leaves the window
  // that ends at `pos`.
  uint32_t Older(uint32_t candidate, uint32_t pos) const {
    if (prev_.empty()) return kNone;
    uint32_t older = prev_[candidate % prev_.size()];
    return older != kNone && pos - older < prev_.size() ? older : kNone;
  }

 private:
  const uint8_t* data_;
  uint32_t size_;
  unsigned bits_;
  std::vector<uint32_t> head_;
  std::vector<uint32_t> prev_;
};

class LazyParser {
 public:
  LazyParser(const uint8_t* data, uint32_t size, const uint8_t* literal_costs, uint32_t index_width,
             const FastParseOptions& options)
      : data_(data), size_(size), costs_(literal_costs), index_width_(index_width), options_(options),
        chains_(data, size, options.chain_depth) {}

  std::vector<Token> Run() {
    std::vector<Token> tokens;
    tokens.reserve(size_ / 3 + 16);
    uint32_t pos = 0;
    Candidate current = Evaluate(pos);
    while (pos < size_) {
      if (current.gain > 0 && options_.lazy && current.length < options_.nice_length && pos + 1 < size_) {
        Candidate next = Evaluate(pos + 1);
        if (next.gain > current.gain) {
          AppendToken(tokens, OneByte(pos));
          ++pos;
          current = next;
          continue;
        }
        TakeMatch(current, pos, tokens, 2);
        if (pos < size_) current = Evaluate(pos);
        continue;
      }
      if (current.gain > 0) {
        TakeMatch(current, pos, tokens, 1);
      } else {
        AppendToken(tokens, OneByte(pos));
        ++pos;
      }
      if (pos < size_) current = Evaluate(pos);
    }
    return tokens;
  }

 private:
  // Emits the match at `pos`, whose first `inserted` positions are already in the chains.
  void TakeMatch(const Candidate& c, uint32_t& pos, std::vector<Token>& tokens, uint32_t inserted) {
    if (c.repeat) {
      tokens.push_back({TokenKind::kRepeatMatch, c.length, c.distance});
    } else {
      bool is_short = c.distance <= kMaxShortDistance && c.length <= 5;
      tokens.push_back({is_short ? TokenKind::kShortMatch : TokenKind::kLongMatch, c.length, c.distance});
      last_distance_ = c.distance;
    }
    for (uint32_t i = inserted; i < c.length; ++i) chains_.Insert(pos + i);
    pos += c.length;
  }

  Token OneByte(uint32_t pos) const {
    if (data_[pos] == 0) return {TokenKind::kZeroByte, 1, 0};
    uint32_t d = NearCopyDistance(data_, pos);
    if (d) return {TokenKind::kNearCopy, 1, d};
    return {TokenKind::kLiteral, 1, 0};
  }

  Candidate Evaluate(uint32_t pos) {
    Candidate best;
    const uint32_t limit = size_ - pos;
    const int32_t literal_bits = costs_[pos];
    if (last_distance_ <= pos) {
      uint32_t length = MatchLength(data_ + pos, data_ + pos - last_distance_, limit);
      if (length >= 2) {
        best = {int32_t(length) * literal_bits - int32_t(RepeatMatchBits(length)), length, last_distance_, true};
      }
    }
    uint32_t candidate = chains_.Insert(pos);
    if (best.length >= options_.nice_length) return best;
    for (uint32_t tries = 0; candidate != kNone && tries < options_.chain_depth; ++tries) {
      uint32_t distance = pos - candidate;
      uint32_t length = MatchLength(data_ + pos, data_ + candidate, limit);
      if (length > best.length && distance != last_distance_) {
        uint32_t bits = ExplicitMatchBits(distance, length, index_width_);
        int32_t gain = bits == kNoCode ? 0 : int32_t(length) * literal_bits - int32_t(bits);
        if (gain > best.gain) best = {gain, length, distance, false};
        if (length >= options_.nice_length) break;
      }
      candidate = chains_.Older(candidate, pos);
    }
    return best;
  }

  const uint8_t* data_;
  uint32_t size_;
  const uint8_t* costs_;
  uint32_t index_width_;
  FastParseOptions options_;
  HashChains chains_;
  uint32_t last_distance_ = 1;
};

bool IsOneByte(const Token& t) {
  return t.kind == TokenKind::kLiteral || t.kind == TokenKind::kZeroByte || t.kind == TokenKind::kNearCopy;
}

// Walks the bytes of a stretch of one-byte tokens, a literal token giving one byte per literal.
class OneByteCursor {
 public:
  OneByteCursor(const std::vector<Token>& tokens, size_t first) : tokens_(tokens), index_(first) {}
  // The token for the next byte, as a one-byte token.
  Token Next() {
    Token t = tokens_[index_];
    if (t.kind != TokenKind::kLiteral || ++offset_ == t.length) {
      ++index_;
      offset_ = 0;
    }
    t.length = 1;
    return t;
  }

 private:
  const std::vector<Token>& tokens_;
  size_t index_;
  uint32_t offset_ = 0;
};

// Bits of 256 one-byte tokens as they are: 7 for zero bytes and near copies, 8 or 9 for
// literals depending on whether the literals fit one 7-bit window.
uint32_t OneByteBits(const uint8_t* data, const Token* piece) {
  bool present[256] = {false};
  uint32_t literals = 0;
  for (uint32_t i = 0; i < kRawRunPiece; ++i) {
    if (piece[i].kind != TokenKind::kLiteral) continue;
    present[data[i]] = true;
    ++literals;
  }
  int longest = 0, run = 0;
  for (int i = 0; i < 512; ++i) {
    run = present[i & 255] ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  return (kRawRunPiece - literals) * kOneByteCodeBits + literals * (longest >= 128 ? 8 : 9);
}

// Whether a raw piece is smaller than the 256 one-byte tokens of `piece` at data[0, 256).
bool RawPiecePays(const uint8_t* data, const Token* piece, bool continues_run) {
  const uint32_t raw_bits = continues_run ? kRawPieceMoreBits : kRawRunStartBits;
  uint32_t literals = 0;
  for (uint32_t i = 0; i < kRawRunPiece; ++i) literals += piece[i].kind == TokenKind::kLiteral;
  // Even 9-bit literals cannot lose against a raw piece when fewer than about half are literals.
  if ((kRawRunPiece - literals) * kOneByteCodeBits + literals * 9 <= raw_bits) return false;
  return raw_bits < OneByteBits(data, piece);
}

// Walks `tokens` (covering data from 0) in order, handing every whole 256-byte piece of a
// stretch of one-byte tokens to piece(pos, tokens of the piece), as one-byte tokens, and
// every other token to other(token). piece returns false to end the walk.
template <typename OnPiece, typename OnOther>
void WalkOneBytePieces(const std::vector<Token>& tokens, OnPiece piece, OnOther other) {
  Token buffer[kRawRunPiece];
  uint32_t pos = 0;
  size_t i = 0;
  while (i < tokens.size()) {
    if (!IsOneByte(tokens[i])) {
      other(tokens[i]);
      pos += tokens[i].length;
      ++i;
      continue;
    }
    size_t end = i;
    uint64_t bytes = 0;
    for (; end < tokens.size() && IsOneByte(tokens[end]); ++end) bytes += tokens[end].length;
    if (bytes < kRawRunPiece) {  // too short for a raw piece: as it is
      for (; i < end; ++i) other(tokens[i]);
      pos += uint32_t(bytes);
      continue;
    }
    OneByteCursor cursor(tokens, i);
    for (; bytes >= kRawRunPiece; bytes -= kRawRunPiece, pos += kRawRunPiece) {
      for (uint32_t k = 0; k < kRawRunPiece; ++k) buffer[k] = cursor.Next();
      if (!piece(pos, buffer)) return;
    }
    for (; bytes > 0; --bytes, ++pos) other(cursor.Next());
    i = end;
  }
}

}  // namespace

std::vector<Token> FastParse(const uint8_t* data, uint32_t size, const uint8_t* literal_costs, uint32_t index_width,
                             const FastParseOptions& options) {
  if (size == 0) return {};
  return LazyParser(data, size, literal_costs, index_width, options).Run();
}

void UseRawRuns(const uint8_t* data, std::vector<Token>& tokens) {
  // Most parses have no piece that pays even at the price of a continued run: they are left
  // as they are, without a copy.
  bool any = false;
  WalkOneBytePieces(
      tokens, [&](uint32_t pos, const Token* piece) { return !(any = RawPiecePays(data + pos, piece, true)); },
      [](const Token&) {});
  if (!any) return;

  std::vector<Token> out;
  out.reserve(tokens.size());
  WalkOneBytePieces(
      tokens,
      [&](uint32_t pos, const Token* piece) {
        const bool continues = !out.empty() && out.back().kind == TokenKind::kRawRun;
        if (RawPiecePays(data + pos, piece, continues)) {
          if (continues) {
            out.back().length += kRawRunPiece;
          } else {
            out.push_back({TokenKind::kRawRun, kRawRunPiece, 0});
          }
        } else {
          for (uint32_t k = 0; k < kRawRunPiece; ++k) AppendToken(out, piece[k]);
        }
        return true;
      },
      [&](const Token& t) { AppendToken(out, t); });
  tokens.swap(out);
}

}  // namespace pack
