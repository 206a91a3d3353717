// The package reader: trailer, directory (raw or as one "JC" block) and its entry records.
#include "package/package.h"

#include "package/block.h"
#include "platform/buffer.h"

namespace package {

bool ParseDirectory(const uint8_t* directory, uint32_t size, std::vector<PackageEntry>& entries, int32_t& total_size) {
  entries.clear();
  total_size = 0;
  if (size < kDirectoryCountSize) return false;
  int32_t count = static_cast<int32_t>(Load32(directory));
  if (count < 0 || uint32_t(count) > (size - kDirectoryCountSize) / kEntryFixedSize) return false;
  entries.reserve(static_cast<size_t>(count));
  uint32_t at = kDirectoryCountSize;
  for (int32_t i = 0; i < count; ++i) {
    PackageEntry e;
    if (!ReadEntryRecord(directory, size, at, e)) return false;
    total_size = static_cast<int32_t>(uint32_t(total_size) + uint32_t(e.size));
    entries.push_back(e);
  }
  return true;
}

static bool ReadDirectory(Package& package, platform::InputFile& file, int64_t file_size) {
  uint8_t bytes[kTrailerSize];
  if (file_size < kTrailerSize || !file.ReadAt(file_size - kTrailerSize, bytes, kTrailerSize)) return false;
  Trailer trailer;
  if (!ParseTrailer(bytes, trailer)) return false;
  const int32_t directory_size = trailer.directory_size;
  const int32_t stored_size = trailer.directory_stored_size;
  const int64_t directory_start = file_size - kTrailerSize - stored_size;
  if (directory_size < int32_t(kDirectoryCountSize) || uint32_t(directory_size) > kMaxDirectorySize ||
      stored_size < int32_t(kDirectoryCountSize) || directory_start < 0 || trailer.data_offset < 0 ||
      trailer.data_offset > directory_start)
    return false;
  package.directory_size = directory_size;
  package.data_offset = trailer.data_offset;
  package.data_end = directory_start;

  platform::Buffer stored;
  if (!stored.Allocate(uint32_t(stored_size)) || !file.ReadAt(directory_start, stored.data(), uint32_t(stored_size)))
    return false;
  if (IsStoredRaw(directory_size, stored_size))
    return ParseDirectory(stored.data(), uint32_t(directory_size), package.entries, package.total_size);

  // A compressed directory. A block that fails its checksum or cannot be decoded to exactly the
  // directory size leaves nothing trustworthy to parse, so the package is rejected as a whole.
  BlockHeader header;
  if (!ParseBlockHeader(stored.data(), uint32_t(stored_size), header) || header.decoded_size != uint32_t(directory_size))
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
