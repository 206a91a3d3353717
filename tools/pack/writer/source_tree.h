// What goes into a package: the files and folders below a folder on disk, named as the
// installer names them (relative, "\" between levels, folders ending in "\"), sorted by name.
#pragma once
#include <string>
#include <vector>

#include "platform/file.h"

namespace pack {

struct SourceEntry {
  std::string name;  // name in the package
  std::string path;  // file or folder on disk
  bool is_folder = false;
  int64_t size = 0;  // when collected; the writer reads the file again
  platform::FileTime created;
  platform::FileTime written;
  bool store_raw = false;  // never compressed (a package inside a package)
};

// Collects every file and folder below `folder`, sorted by name in byte order. False with
// `error` set (naming the path) when a folder cannot be read, a name could not be installed
// on Windows (package::IsSafeEntryName: a "\" or ":" in it, a part ending in a dot or blank, a
// device name such as NUL or aux.txt), or folders nest too deep.
bool CollectTree(const std::string& folder, std::vector<SourceEntry>& entries, std::string& error);

// Sorts entries by name, byte order; false with `error` when two names are equal, or equal but
// for case (Windows would keep one file of the two).
bool SortEntries(std::vector<SourceEntry>& entries, std::string& error);

}  // namespace pack
