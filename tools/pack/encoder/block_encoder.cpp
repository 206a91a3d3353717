// EncodeBlock: the level table and the pipeline every level follows: a parse, the index widths
// (one per stretch of the input) and the literal widths chosen for that parse, then the codes
// and the header.
#include "encoder/block_encoder.h"

#include <algorithm>

#include "encoder/block_codes.h"
#include "encoder/fast_parser.h"
#include "encoder/literal_width.h"
#include "encoder/optimal_parser.h"
#include "package/block.h"
#include "package/format.h"

namespace pack {
namespace {

struct LevelSettings {
  FastParseOptions fast;        // the parse of levels 1 to 3, and the first guess of the others
  OptimalParseOptions optimal;  // arrivals 0: no optimal parse
  uint32_t literal_base_step;
  uint32_t index_width_stretch;  // bytes of input over which the index width is chosen anew
};

// Other distances only pay where the parse keeps enough ways to carry them (from 3 on).
const LevelSettings kLevels[] = {
    {{1, false, 32}, {0, 0, 0, 0, 0}, 128, 16384},
    {{4, true, 64}, {0, 0, 0, 0, 0}, 16, 8192},
    {{16, true, 128}, {0, 0, 0, 0, 0}, 16, 4096},
    {{2, true, 64}, {1, 8, 32, 8, 0}, 16, 2048},
    {{2, true, 64}, {2, 12, 48, 12, 0}, 16, 2048},
    {{2, true, 64}, {3, 16, 64, 16, 8}, 16, 2048},
    {{2, true, 64}, {4, 20, 96, 16, 8}, 8, 1024},
    {{2, true, 64}, {6, 24, 128, 24, 8}, 8, 1024},
    {{2, true, 64}, {8, 32, 128, 32, 8}, 8, 1024},
};

// Windows of this size that the fast parse cannot shrink are stored raw without an optimal
// parse: searching incompressible bytes is the match finder's slowest case.
constexpr uint32_t kIncompressibleWindow = 64 * kRawRunPiece;

// The literal widths planned from the fast parse only set the optimal parse's literal costs; for
// that, bases in steps of 128 serve as well as finer ones (measured), in a fraction of the time.
constexpr uint32_t kGuessedBaseStep = 128;

}  // namespace

std::vector<uint8_t> EncodeBlock(const uint8_t* data, size_t size, int level) {
  if (size > kMaxBlockInput) return {};
  level = std::clamp(level, kFastestLevel, kSmallestLevel);
  const LevelSettings& settings = kLevels[level - 1];
  const uint32_t n = uint32_t(size);

  std::vector<uint8_t> literal_costs = LiteralCostsFromBytes(data, n);
  std::vector<Token> tokens = FastParse(data, n, literal_costs.data(), kInitialIndexWidth, settings.fast);
  UseRawRuns(data, tokens);
  // Data the fast parse cannot shrink is left to it: it will be stored raw, and an optimal
  // parse of incompressible data is its slowest case (every tree walk goes to its depth).
  if (settings.optimal.arrivals > 0 &&
      TokenBits(tokens, literal_costs.data(), kInitialIndexWidth) < uint64_t(n) * 8 * 199 / 200) {
    // The fast parse tells which index width and literal widths the data wants; the optimal
    // parse then prices every code under them.
    const uint32_t guessed_width = BestIndexWidth(tokens);
    const std::vector<RawSpan> raw_spans =
        IncompressibleSpans(tokens, literal_costs.data(), n, guessed_width, kIncompressibleWindow);
    literal_costs = LiteralCostsFromPlan(data, n, tokens, PlanLiteralWidths(data, tokens, kGuessedBaseStep));
    tokens = OptimalParse(data, n, literal_costs.data(), guessed_width, settings.optimal, raw_spans);
  }

  const std::vector<IndexWidthSwitch> index_widths = PlanIndexWidths(tokens, settings.index_width_stretch);
  const std::vector<WidthSwitch> switches = PlanLiteralWidths(data, tokens, settings.literal_base_step);

  std::vector<uint8_t> block(package::kBlockHeaderSize, 0);
  block.reserve(size / 2 + 64);
  package::BlockHeader header;
  header.decoded_size = n;
  header.checksum = package::BlockChecksum(data, n);
  package::WriteBlockHeader(header, block.data());
  BitWriter out(block);
  WriteCodes(data, tokens, switches, index_widths, out);
  return block;
}

}  // namespace pack
