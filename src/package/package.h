// The package container: a data area and a directory, found from the end of any file through
// a 16-byte trailer ending in "Pack". The reader parses the directory; extraction reads the data.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "package/format.h"

namespace package {

using ProgressCallback = void (*)();

struct Package {
  std::string path;
  int32_t data_offset = 0;
  int64_t data_end = 0;  // first byte past the data area: where the stored directory begins
  int32_t directory_size = 0;  // 0 unless the last OpenPackage found and read a directory
  int32_t total_size = 0;  // sum of every entry's size, the range of the installation's progress bar
  ProgressCallback progress = nullptr;
  std::vector<PackageEntry> entries;
  size_t current = 0;  // index of the entry being extracted
};

// Reads the package at the end of the file at `path`. The previous entry list is discarded in
// every case. False, with an empty entry list, when the file holds no package or its trailer or
// directory is damaged; nothing outside the file or the decoded directory is ever read.
bool OpenPackage(Package& package, const std::string& path, ProgressCallback progress);
// Ends the use of the package. The entry list stays until the next OpenPackage.
void ClosePackage(Package& package);

// Parses a decoded directory, reading nothing outside directory[0, size). False when a record
// runs past its end, the count is larger than the records present, the count is negative, or a
// name lacks its zero byte; the list then holds only the records before the damage.
bool ParseDirectory(const uint8_t* directory, uint32_t size, std::vector<PackageEntry>& entries, int32_t& total_size);

}  // namespace package
