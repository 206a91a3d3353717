// libFuzzer target for UnpackBlock: any bytes as a block. Besides the sanitizers' checks, the
// fast decoder must agree with the plain reference decoder on the result and the bytes produced.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "package/block.h"
#include "support/block_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const uint32_t room = testing_support::FuzzRoom(data, size);
  std::vector<uint8_t> expected;
  const uint32_t want = testing_support::ReferenceUnpack(data, size, room, expected);
  std::unique_ptr<uint8_t[]> dest(new uint8_t[room]);
  const uint32_t got = package::UnpackBlock(data, uint32_t(size), dest.get(), room);
  if (got != want || (want != 0 && std::memcmp(dest.get(), expected.data(), want) != 0)) std::abort();
  return 0;
}
