// The "JC" block decoder. One set of code rules, instantiated twice: a fast loop that runs while
// the input and the output both have margin, and a fully checked loop for the ends of buffers.
// Every kind of damage leaves through the one failure exit and makes UnpackBlock return 0.
#include "package/block.h"

#include <cstddef>
#include <cstring>

// The fast loop is flattened: every helper is inlined into it, so that the decoder state lives
// in registers. The checked loop, which only handles the ends of buffers, stays compact.
#define KORRIVANT_FLATTEN __attribute__((flatten))
#define KORRIVANT_COLD __attribute__((noinline))

namespace package {
namespace {

// The fast loop runs while this many input bytes remain: a code loads at most four words
// unchecked (a long match: one before its code, one before each gamma number, one before its
// index); longer gamma numbers and raw runs check their own reads.
constexpr size_t kInputMargin = 16;
// ... and while this many output bytes remain: a code writes up to 8 literals unchecked, and a
// short match (at most 5 bytes) may copy a whole 8-byte group.
constexpr size_t kOutputMargin = 16;
// Match copies move whole 8-byte groups and may write up to this many bytes past their end.
constexpr size_t kCopyOvershoot = 7;
// A gamma number longer than this many pairs no longer fits 32 bits.
constexpr uint32_t kMaxGammaValue = 0x7FFFFFFFu;

enum Step { kNext, kEnd, kFail };

// The code stream as consumed so far: bits are taken from the top of `buffer`, which holds
// `count` valid bits followed by zeros; words are loaded from `next` up to `end`.
struct BitStream {
  uint64_t buffer;
  uint32_t count;
  const uint8_t* next;
  const uint8_t* end;  // end of the last whole word
};

struct DecoderState {
  BitStream in;
  uint8_t* start;
  uint8_t* out;
  uint8_t* out_end;
  uint32_t literal_width;   // 0 until the first literal-width code
  uint32_t literal_offset;  // the base, less the literal's leading 1 bit read along with it
  uint32_t index_width;
  uint32_t last_distance;
};

inline void LoadWord(BitStream& in) {
  in.buffer |= uint64_t(Load32(in.next)) << (32 - in.count);
  in.next += 4;
  in.count += 32;
}

// Makes n (at most 32) bits available. The unchecked form relies on the fast loop's input margin.
template <bool kChecked>
inline bool Need(BitStream& in, uint32_t n) {
  if (in.count >= n) return true;
  if (kChecked && in.end - in.next < 4) return false;
  LoadWord(in);
  return true;
}

// Takes n bits, 1 <= n <= count, most significant first.
inline uint32_t Take(BitStream& in, uint32_t n) {
  uint32_t v = uint32_t(in.buffer >> (64 - n));
  in.buffer <<= n;
  in.count -= n;
  return v;
}

template <bool kChecked>
inline bool Read(BitStream& in, uint32_t n, uint32_t& v) {
  if (!Need<kChecked>(in, n)) return false;
  v = Take(in, n);
  return true;
}

// Gamma number, pair by pair: start at 1, then (data bit, continuation bit) until a continuation
// of 0. Values that would pass 32 bits are damage; 0 stands for them and for an early end.
// Cold paths like this one take the stream by value: the hot loop's state never has its address
// taken, so that it stays in registers across the byte stores.
KORRIVANT_COLD BitStream ReadGammaByPairs(BitStream in, uint32_t& value) {
  value = 1;
  for (;;) {
    uint32_t pair;
    if (!Read<true>(in, 2, pair) || value > kMaxGammaValue) {
      value = 0;
      return in;
    }
    value = 2 * value + (pair >> 1);
    if ((pair & 1u) == 0) return in;
  }
}

// Gamma numbers of up to four pairs (values up to 31) by their first 8 bits: the value in the
// low 5 bits, the number of pairs above; 0 when the number goes on past these bits.
struct GammaTable {
  uint8_t entry[256];
  constexpr GammaTable() : entry() {
    for (uint32_t bits = 0; bits < 256; ++bits) {
      uint32_t value = 1;
      for (uint32_t pair = 1; pair <= 4; ++pair) {
        value = 2 * value + ((bits >> (9 - 2 * pair)) & 1u);
        if (((bits >> (8 - 2 * pair)) & 1u) == 0) {
          entry[bits] = uint8_t(value | pair << 5);
          break;
        }
      }
    }
  }
};
constexpr GammaTable kGammaTable;

// The fast form looks the number up by its first 8 bits, or reads it from the next 32 bits at
// once when it ends within them: the continuation bits are the odd bits of the window, and the
// first zero one ends the number. It loads a word only when the table cannot tell: asking for
// 32 bits up front would reload before nearly every number, a branch that is hard to predict.
template <bool kChecked>
inline bool ReadGamma(BitStream& in, uint32_t& value) {
  if (!kChecked) {
    Need<false>(in, 8);
    const uint32_t entry = kGammaTable.entry[in.buffer >> 56];
    if (entry != 0) {
      value = entry & 31u;
      in.buffer <<= 2 * (entry >> 5);
      in.count -= 2 * (entry >> 5);
      return true;
    }
    Need<false>(in, 32);
    const uint32_t window = uint32_t(in.buffer >> 32);
    const uint32_t stops = ~window & 0x55555555u;
    if (stops != 0) {
      const uint32_t pairs = (uint32_t(__builtin_clz(stops)) + 1) / 2;
      // Gather the data bits (the even bits, counted from the top) into the low half.
      uint32_t data = (window >> 1) & 0x55555555u;
      data = (data | data >> 1) & 0x33333333u;
      data = (data | data >> 2) & 0x0F0F0F0Fu;
      data = (data | data >> 4) & 0x00FF00FFu;
      data = (data | data >> 8) & 0x0000FFFFu;
      value = (1u << pairs) | (data >> (16 - pairs));
      in.buffer <<= 2 * pairs;
      in.count -= 2 * pairs;
      return true;
    }
  }
  in = ReadGammaByPairs(in, value);
  return value != 0;
}

// Copies `length` bytes from `distance` back, byte after byte in effect, so that a distance
// shorter than the length repeats the last `distance` bytes. The caller has checked that the
// source lies inside the output and the length fits the room left. With room for the overshoot
// the copy moves 8-byte groups; otherwise (near the end of the buffer) it goes byte by byte.
inline void CopyMatch(uint8_t* out, size_t distance, size_t length, size_t room) {
  const uint8_t* from = out - distance;
  if (room - length < kCopyOvershoot) {
    for (size_t i = 0; i < length; ++i) out[i] = from[i];
    return;
  }
  uint8_t* const end = out + length;
  if (distance >= 16 && room - length >= 15) {
    do {
      std::memcpy(out, from, 16);
      out += 16;
      from += 16;
    } while (out < end);
    return;
  }
  if (distance >= 8) {
    do {
      std::memcpy(out, from, 8);
      out += 8;
      from += 8;
    } while (out < end);
    return;
  }
  if (distance == 1 && length > 32) {
    std::memset(out, *from, length);
    return;
  }
  // 1 to 7: the first 8 bytes one by one lay down the pattern, which then repeats from steps of
  // the largest multiple of the distance that fits 8.
  for (size_t i = 0; i < 8; ++i) out[i] = from[i];
  if (length <= 8) return;
  uint8_t pattern[8];
  std::memcpy(pattern, out, 8);
  const size_t step = 8 - 8 % distance;
  for (out += step; out < end; out += step) std::memcpy(out, pattern, 8);
}

inline bool Copy(DecoderState& s, uint32_t distance, uint64_t length) {
  const size_t written = size_t(s.out - s.start);
  const size_t room = size_t(s.out_end - s.out);
  // distance - 1 wraps for distance 0, so one comparison refuses it and those past the start.
  if (size_t(distance - 1) >= written || length > room) return false;
  CopyMatch(s.out, distance, size_t(length), room);
  s.out += size_t(length);
  return true;
}

// A short match (2 to 5 bytes). In the fast loop the output margin covers a whole 8-byte group.
template <bool kChecked>
inline bool CopyShort(DecoderState& s, uint32_t distance, uint32_t length) {
  if (kChecked) return Copy(s, distance, length);
  if (distance > size_t(s.out - s.start)) return false;
  const uint8_t* from = s.out - distance;
  if (distance >= 8) {
    std::memcpy(s.out, from, 8);
  } else {
    for (uint32_t i = 0; i < length; ++i) s.out[i] = from[i];
  }
  s.out += length;
  return true;
}

template <bool kChecked>
inline bool Put(DecoderState& s, uint32_t byte) {
  if (kChecked && s.out == s.out_end) return false;
  *s.out++ = uint8_t(byte);
  return true;
}

// Raw runs: pieces of 256 bytes of 8 bits each, each piece followed by a bit that says whether
// another follows. A piece is checked as a whole, then moved 32 bits at a time. On damage the
// output pointer comes back null.
KORRIVANT_COLD DecoderState ReadRawRun(DecoderState s) {
  constexpr uint32_t kPieceBits = kRawRunPiece * 8 + 1;
  BitStream& in = s.in;
  for (;;) {
    const size_t words_needed = (kPieceBits - in.count + 31) / 32;
    if (size_t(in.end - in.next) / 4 < words_needed || size_t(s.out_end - s.out) < kRawRunPiece) {
      s.out = nullptr;
      return s;
    }
    for (uint32_t i = 0; i < kRawRunPiece / 4; ++i) {
      Need<false>(in, 32);
      const uint32_t v = Take(in, 32);
      s.out[0] = uint8_t(v >> 24);
      s.out[1] = uint8_t(v >> 16);
      s.out[2] = uint8_t(v >> 8);
      s.out[3] = uint8_t(v);
      s.out += 4;
    }
    Need<false>(in, 1);
    if (Take(in, 1) == 0) return s;
  }
}

template <bool kChecked>
inline bool ReadLiteralWidthOrRawRun(DecoderState& s) {
  uint32_t bit;
  if (!Read<kChecked>(s.in, 1, bit)) return false;
  if (bit) {
    s = ReadRawRun(s);
    return s.out != nullptr;
  }
  if (!Read<kChecked>(s.in, 1, bit)) return false;
  uint32_t base = 0;
  s.literal_width = 7 + bit;
  if (s.literal_width == 7 && !Read<kChecked>(s.in, 8, base)) return false;
  s.literal_offset = base - (1u << s.literal_width);
  return true;
}

// A long match: a gamma number of 2 repeats the last distance with a gamma length; any other
// number is the high part of a new distance, whose length gets a bonus by distance.
template <bool kChecked>
inline bool ReadLongMatch(DecoderState& s) {
  uint32_t g, length;
  if (!ReadGamma<kChecked>(s.in, g)) return false;
  uint32_t bonus = 0;
  if (g != 2) {
    uint32_t low;
    if (!Read<kChecked>(s.in, s.index_width, low)) return false;
    const uint32_t high = g - 3;
    if ((high >> (32 - s.index_width)) != 0) return false;  // distance past 32 bits
    s.last_distance = (high << s.index_width) | low;
    bonus = LengthBonus(s.last_distance);
  }
  return ReadGamma<kChecked>(s.in, length) && Copy(s, s.last_distance, uint64_t(length) + bonus);
}

// Every code is at least 7 bits long and a valid stream still needs the 12-bit end code after
// it, so asking for 12 bits before a code never rejects a valid stream. The fast loop asks for
// 32, which lets a run of literals go on without reloading.
template <bool kChecked>
inline Step DecodeOne(DecoderState& s) {
  BitStream& in = s.in;
  if (!Need<kChecked>(in, kChecked ? 12 : 32)) return kFail;
  const uint32_t prefix = uint32_t(in.buffer >> 61);
  if (prefix >= 4) {  // 1: literal, read together with its leading 1 bit
    if (s.literal_width == 0) return kFail;
    do {
      if (!Put<kChecked>(s, Take(in, s.literal_width + 1) + s.literal_offset)) return kFail;
    } while (!kChecked && (in.buffer >> 63) && in.count > s.literal_width);
    return kNext;
  }
  if (prefix >= 2) {  // 0 1: long match
    Take(in, 2);
    return ReadLongMatch<kChecked>(s) ? kNext : kFail;
  }
  Take(in, 3);
  if (prefix == 0) {  // 0 0 0: short match, end code or index-width code
    const uint32_t d = Take(in, 7);
    const uint32_t n = Take(in, 2);
    if (d != 0) {
      s.last_distance = d;
      return CopyShort<kChecked>(s, d, n + 2) ? kNext : kFail;
    }
    if (n == 0) return kEnd;
    uint32_t width;
    if (!Read<kChecked>(in, n + 3, width) || width == 0 || width > kMaxIndexWidth) return kFail;
    s.index_width = width;
    return kNext;
  }
  const uint32_t v = Take(in, 4);  // 0 0 1: single-byte code
  if (v >= 2) {
    if (v - 1 > size_t(s.out - s.start)) return kFail;
    return Put<kChecked>(s, s.out[-int(v - 1)]) ? kNext : kFail;
  }
  if (v == 1) return Put<kChecked>(s, 0) ? kNext : kFail;
  return ReadLiteralWidthOrRawRun<kChecked>(s) ? kNext : kFail;
}

// Decodes codes until the end code, damage or the end of the margin. Works on a copy of the
// state, whose address is never taken.
KORRIVANT_FLATTEN Step RunFast(DecoderState& state) {
  if (size_t(state.in.end - state.in.next) < kInputMargin || size_t(state.out_end - state.out) < kOutputMargin)
    return kNext;
  const uint8_t* const in_limit = state.in.end - kInputMargin;
  const uint8_t* const out_limit = state.out_end - kOutputMargin;
  DecoderState s = state;
  Step step = kNext;
  while (step == kNext && s.in.next <= in_limit && s.out <= out_limit) step = DecodeOne<false>(s);
  state = s;
  return step;
}

Step RunChecked(DecoderState& state) {
  Step step = kNext;
  while (step == kNext) step = DecodeOne<true>(state);
  return step;
}

}  // namespace

uint32_t UnpackBlock(const uint8_t* block, uint32_t block_size, uint8_t* dest, uint32_t dest_capacity) {
  BlockHeader header;
  if (!dest || !ParseBlockHeader(block, block_size, header)) return 0;

  DecoderState s;
  s.in.buffer = 0;
  s.in.count = 0;
  s.in.next = block + kBlockHeaderSize;
  s.in.end = s.in.next + (block_size - kBlockHeaderSize) / 4 * 4;
  s.start = dest;
  s.out = dest;
  s.out_end = dest + dest_capacity;
  s.literal_width = 0;
  s.literal_offset = 0;
  s.index_width = kInitialIndexWidth;
  s.last_distance = kInitialLastDistance;

  Step step = RunFast(s);
  if (step == kNext) step = RunChecked(s);
  if (step == kFail) return 0;

  const uint32_t produced = uint32_t(s.out - dest);
  // A checksum covers exactly the decoded size: a block that produced another number of bytes
  // would have it computed over bytes it never wrote.
  if (header.checksum != 0 &&
      (produced != header.decoded_size || BlockChecksum(dest, header.decoded_size) != header.checksum))
    return 0;
  return produced;
}

uint32_t BlockChecksum(const uint8_t* data, uint32_t n) {
  if (n < 4) return 0;
  uint32_t s = 0;
  auto fold = [&s](uint32_t w) {
    s += w;
    s ^= ((w << 1) | (w >> 31)) + 1u;
  };
  uint32_t i = 0;
  for (; n - i >= 4; i += 4) fold(Load32(data + i));
  if (i < n) fold(Load32(data + n - 4));
  return s;
}

}  // namespace package
