// The package reader: trailer, directory (raw or as one "JC" block) and its entry records, with
// the reason a file could not be opened as a package.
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

namespace {

OpenResult ParseInto(Package& package, const uint8_t* directory) {
  return ParseDirectory(directory, uint32_t(package.directory_size), package.entries, package.total_size)
             ? OpenResult::kOpened
             : OpenResult::kDamagedDirectory;
}

// Where the package ends: the end of the file, or, in a signed program, the start of its
// certificate table less the zero bytes that align the table.
int64_t PackageEnd(platform::InputFile& file, int64_t file_size) {
  uint8_t head[kPeHeadersReadSize];
  const uint32_t head_size = uint32_t(file_size < int64_t(sizeof head) ? file_size : int64_t(sizeof head));
  if (!file.ReadAt(0, head, head_size)) return file_size;
  const int64_t table = CertificateTableStart(head, head_size, file_size);
  if (table < int64_t(kCertificateAlignment)) return file_size;
  uint8_t before[kCertificateAlignment];
  if (!file.ReadAt(table - kCertificateAlignment, before, kCertificateAlignment)) return file_size;
  int64_t end = table;
  // The trailer ends in "k", so the zero bytes before the table are the alignment.
  if (table % kCertificateAlignment == 0)
    while (table - end < kCertificateAlignment - 1 && before[kCertificateAlignment - 1 - (table - end)] == 0) --end;
  return end;
}

OpenResult ReadDirectory(Package& package, platform::InputFile& file, int64_t file_size) {
  uint8_t bytes[kTrailerSize];
  if (file_size < kTrailerSize) return OpenResult::kNoPackage;
  if (!file.ReadAt(file_size - kTrailerSize, bytes, kTrailerSize)) return OpenResult::kUnreadable;
  Trailer trailer;
  if (!ParseTrailer(bytes, trailer)) return OpenResult::kNoPackage;
  const int32_t directory_size = trailer.directory_size;
  const int32_t stored_size = trailer.directory_stored_size;
  const int64_t directory_start = file_size - kTrailerSize - stored_size;
  if (directory_size < int32_t(kDirectoryCountSize) || uint32_t(directory_size) > kMaxDirectorySize ||
      stored_size < int32_t(kDirectoryCountSize) || directory_start < 0 || trailer.data_offset < 0 ||
      trailer.data_offset > directory_start)
    return OpenResult::kNoPackage;
  package.directory_size = directory_size;
  package.data_offset = trailer.data_offset;
  package.data_end = directory_start;

  platform::Buffer stored;
  if (!stored.Allocate(uint32_t(stored_size))) return OpenResult::kNoMemory;
  if (!file.ReadAt(directory_start, stored.data(), uint32_t(stored_size))) return OpenResult::kUnreadable;
  if (IsStoredRaw(directory_size, stored_size)) return ParseInto(package, stored.data());

  // A compressed directory. A block that fails its checksum or cannot be decoded to exactly the
  // directory size leaves nothing trustworthy to parse, so the package is rejected as a whole.
  BlockHeader header;
  if (!ParseBlockHeader(stored.data(), uint32_t(stored_size), header) || header.decoded_size != uint32_t(directory_size))
    return OpenResult::kDamagedDirectory;
  platform::Buffer decoded;
  if (!decoded.Allocate(uint32_t(directory_size) + kBlockSlack)) return OpenResult::kNoMemory;
  uint32_t got = UnpackBlock(stored.data(), uint32_t(stored_size), decoded.data(), decoded.size());
  if (got != uint32_t(directory_size)) return OpenResult::kDamagedDirectory;
  return ParseInto(package, decoded.data());
}

}  // namespace

OpenResult OpenPackage(Package& package, const std::string& path) {
  package.entries.clear();
  package.path = path;
  package.total_size = 0;
  package.directory_size = 0;
  package.data_offset = 0;
  package.data_end = 0;
  package.current = 0;
  if (platform::GetPathKind(path) != platform::PathKind::File) return OpenResult::kNoFile;
  platform::InputFile file;
  if (!file.Open(path)) return OpenResult::kUnreadable;
  int64_t size = file.Size();
  if (size < 0) return OpenResult::kUnreadable;
  OpenResult result = ReadDirectory(package, file, PackageEnd(file, size));
  if (result != OpenResult::kOpened) {
    package.entries.clear();
    package.total_size = 0;
    package.directory_size = 0;
  }
  return result;
}

void ClosePackage(Package& package) { package.current = 0; }

}  // namespace package
