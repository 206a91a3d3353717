// libFuzzer target for the encoder: any bytes, at a level taken from the first byte, must come
// back unchanged through UnpackBlock and through the plain reference decoder.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "encoder/block_encoder.h"
#include "package/block.h"
#include "support/block_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1u << 18)) return 0;
  const int level = 1 + data[0] % 9;
  const std::vector<uint8_t> input(data + 1, data + size);
  const std::vector<uint8_t> block = pack::EncodeBlock(input.data(), input.size(), level);
  std::vector<uint8_t> out(input.size() + package::kBlockSlack);
  const uint32_t got = package::UnpackBlock(block.data(), uint32_t(block.size()), out.data(), uint32_t(out.size()));
  if (got != input.size() || !std::equal(input.begin(), input.end(), out.begin())) std::abort();
  std::vector<uint8_t> reference;
  if (testing_support::ReferenceUnpack(block.data(), block.size(), out.size(), reference) != input.size() ||
      reference != input)
    std::abort();
  return 0;
}
