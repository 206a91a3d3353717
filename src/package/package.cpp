// The package reader: trailer, directory (raw or as one "JC" block) and its entry records.
#include "package/package.h"

#include <cstring>

#include "package/block.h"
#include "platform/buffer.h"

namespace package {
namespace {

uint32_t Load32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

bool ParseDirectory(const uint8_t* directory, uint32_t size, std::vector<PackageEntry>& entries, int32_t& total_size) {
  entries.clear();
  total_size = 0;
  if (size < 4) return false;
  int32_t count = static_cast<int32_t>(Load32(directory));
  if (count < 0 || uint32_t(count) > (size - 4) / kEntryFixedSize) return false;
  entries.reserve(static_cast<size_t>(count));
  uint32_t at = 4;
  for (int32_t i = 0; i < count; ++i) {
    const void* zero = memchr(directory + at, 0, size - at);
    if (!zero) return false;
    uint32_t name_length = static_cast<uint32_t>(static_cast<const uint8_t*>(zero) - (directory + at));
    if (size - at - name_length < kEntryFixedSize) return false;
    PackageEntry e;
    e.name.assign(reinterpret_cast<const char*>(directory + at), name_length);
    const uint8_t* f = directory + at + name_length + 1;
    e.kind = static_cast<int32_t>(Load32(f));
    e.size = static_cast<int32_t>(Load32(f + 4));
    e.stored_size = static_cast<int32_t>(Load32(f + 8));
    e.data_offset = static_cast<int32_t>(Load32(f + 12));
    e.created = {Load32(f + 16), Load32(f + 20)};
    e.written = {Load32(f + 24), Load32(f + 28)};
    total_size = static_cast<int32_t>(uint32_t(total_size) + uint32_t(e.size));
    entries.push_back(e);
    at += name_length + kEntryFixedSize;
  }
  return true;
}

static bool ReadDirectory(Package& package, platform::InputFile& file, int64_t file_size) {
  uint8_t trailer[kTrailerSize];
  if (file_size < kTrailerSize || !file.ReadAt(file_size - kTrailerSize, trailer, kTrailerSize)) return false;
  if (memcmp(trailer + 12, "Pack", 4) != 0) return false;
  int32_t directory_size = static_cast<int32_t>(Load32(trailer));
  int32_t stored_size = static_cast<int32_t>(Load32(trailer + 4));
  int32_t data_offset = static_cast<int32_t>(Load32(trailer + 8));
  int64_t directory_start = file_size - kTrailerSize - stored_size;
  if (directory_size < 4 || uint32_t(directory_size) > kMaxDirectorySize || stored_size < 4 ||
      directory_start < 0 || data_offset < 0 || data_offset > directory_start)
    return false;
  package.directory_size = directory_size;
  package.data_offset = data_offset;
  package.data_end = directory_start;

  platform::Buffer stored;
  if (!stored.Allocate(uint32_t(stored_size)) || !file.ReadAt(directory_start, stored.data(), uint32_t(stored_size)))
    return false;
  if (stored_size == directory_size)
    return ParseDirectory(stored.data(), uint32_t(directory_size), package.entries, package.total_size);

  // A compressed directory. A block that fails its checksum or cannot be decoded to exactly the
  // directory size leaves nothing trustworthy to parse, so the package is rejected as a whole.
  uint32_t block_says;
  if (!BlockDecodedSize(stored.data(), uint32_t(stored_size), block_says) || block_says != uint32_t(directory_size))
    return false;
  platform::Buffer decoded;
  if (!decoded.Allocate(uint32_t(directory_size) + kBlockSlack)) return false;
  uint32_t got = UnpackBlock(stored.data(), uint32_t(stored_size), decoded.data(), decoded.size());
  if (got != uint32_t(directory_size)) return false;
  return ParseDirectory(decoded.data(), uint32_t(directory_size), package.entries, package.total_size);
}

bool OpenPackage(Package& package, const std::string& path, ProgressCallback progress) {
  package.entries.clear();
  package.path = path;
  package.progress = progress;
  package.total_size = 0;
  package.directory_size = 0;
  package.data_offset = 0;
  package.data_end = 0;
  package.current = 0;
  if (platform::GetPathKind(path) != platform::PathKind::File) return false;
  platform::InputFile file;
  if (!file.Open(path)) return false;
  int64_t size = file.Size();
  if (size <= 0) return false;
  if (!ReadDirectory(package, file, size)) {
    package.entries.clear();
    package.total_size = 0;
    package.directory_size = 0;
    return false;
  }
  return true;
}

void ClosePackage(Package& package) { package.current = 0; }

}  // namespace package
