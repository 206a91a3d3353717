// libFuzzer target: fuzz::SetupDescription (tests/fuzz/fuzz_targets.h).
#include "fuzz/fuzz_targets.h"

// Inputs above one mebibyte are skipped; smaller ones go to the shared body.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  fuzz::SetupDescription(data, size);
  return 0;
}
