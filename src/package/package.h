// The package container: a data area and a directory, found from the end of any file through
// a 16-byte trailer ending in "Pack". The reader parses the directory; extraction reads the data.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "package/format.h"

namespace package {


struct Package {
  std::string path;
  int32_t data_offset = 0;
  int64_t data_end = 0;  // first byte past the data area: where the stored directory begins
  // The decoded directory's length as the trailer gives it; 0 unless the last OpenPackage opened
  // the package. Information only: OpenPackage's result says whether it opened.
  int32_t directory_size = 0;
  int32_t total_size = 0;  // sum of every entry's size, the range of the installation's progress bar
  std::vector<PackageEntry> entries;
  size_t current = 0;  // index of the entry being extracted
};

// What OpenPackage found. Every result but kOpened leaves the entry list empty.
enum class OpenResult {
  // The directory was read; the entry list holds its records (there may be none).
  kOpened,
  // Nothing at the path is a file: it is missing or a folder.
  kNoFile,
  // The file is there but could not be opened or read.
  kUnreadable,
  // The file does not end in a package: it is shorter than the trailer, its last bytes are not
  // "Pack", or the trailer's numbers do not fit the file: a stored directory that would start
  // before the file, a data offset that is negative or past the directory's start, a directory
  // size or stored size too small for the count, or a directory size above kMaxDirectorySize.
  kNoPackage,
  // The trailer is sound but the directory is not: its block does not decode to exactly the
  // directory size with a matching checksum, or its count or records do not fit it.
  kDamagedDirectory,
  // The stored or the decoded directory could not be allocated.
  kNoMemory,
};

// Reads the package at the end of the file at `path`; in a signed program the package ends
// right before the certificate table (see CertificateTableStart), so signing does not hide it.
// The previous entry list is discarded in every case. Nothing outside the file or the decoded directory is ever read.
OpenResult OpenPackage(Package& package, const std::string& path);
// Ends the use of the package. The entry list stays until the next OpenPackage.
void ClosePackage(Package& package);

// Parses a decoded directory, reading nothing outside directory[0, size). False when a record
// runs past its end, the count is larger than the records present, the count is negative, or a
// name lacks its zero byte; the list then holds only the records before the damage.
bool ParseDirectory(const uint8_t* directory, uint32_t size, std::vector<PackageEntry>& entries, int32_t& total_size);

}  // namespace package
