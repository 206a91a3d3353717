// Leaving a signed stub's certificate table out of its copy; see stub_signature.h.
#include "writer/stub_signature.h"

#include <algorithm>

#include "package/format.h"

namespace pack {

bool DropSignature(std::vector<uint8_t>& program) {
  const uint32_t head_size = uint32_t(std::min<size_t>(program.size(), package::kPeHeadersReadSize));
  const int64_t table = package::CertificateTableStart(program.data(), head_size, int64_t(program.size()));
  if (table < 0) return false;
  const uint32_t entry = package::SecurityDirectoryAt(program.data(), head_size);
  std::fill(program.begin() + entry, program.begin() + entry + package::kDataDirectorySize, uint8_t(0));
  program.resize(size_t(table));
  return true;
}

}  // namespace pack
